// The grid the journals and the schedule are written against.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <vector>

#include "kit/grid.h"
#include "support/grid_moves.h"

namespace {

TEST(Grid, ClearEmptiesEveryCellAndKeepsRowsAndColumns) {
  kit::Grid grid(10, 3);
  grid.setText(0, 1, "Name");
  grid.setText(9, 2, "last");
  grid.clear();
  EXPECT_EQ(grid.rows(), 10);
  EXPECT_EQ(grid.cols(), 3);
  EXPECT_EQ(grid.text(0, 1), "");
  EXPECT_EQ(grid.text(9, 2), "");
}

TEST(Grid, GrowsWhenACellBelowTheLastRowIsWritten) {
  kit::Grid grid(5, 3);
  grid.setText(7, 1, "beyond");
  EXPECT_EQ(grid.rows(), 8);
  EXPECT_EQ(grid.text(7, 1), "beyond");
  grid.setColumn(2, 1, {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"});
  EXPECT_EQ(grid.rows(), 11);
  EXPECT_EQ(grid.text(10, 2), "j");
  EXPECT_EQ(grid.text(1, 2), "a");
  EXPECT_EQ(grid.text(99, 2), "") << "reading outside the grid gives an empty text";
}

TEST(Grid, CurrentCellTextCanBeSetAndRead) {
  kit::Grid grid(5, 3);
  grid.setCurrentRow(3);
  grid.setCurrentCol(2);
  grid.setCurrentText("X");
  EXPECT_EQ(grid.text(3, 2), "X");
  EXPECT_EQ(grid.currentText(), "X");
}

TEST(Grid, ColumnWidthsAreInTwips) {
  kit::Grid grid(5, 3);
  grid.setColWidthTwips(1, 1440);  // one inch
  EXPECT_EQ(grid.columnWidth(1), grid.logicalDpiX());
  EXPECT_NEAR(grid.colWidthTwips(1), 1440, 1440.0 / grid.logicalDpiX());
}

// The room a cell's text needs, as the view's own item delegate measures it, and the grid
// line beside it.
int RoomNeeded(const kit::Grid& grid, int row, int col) {
  return grid.sizeHintForIndex(grid.model()->index(row, col)).width() + (grid.showGrid() ? 1 : 0);
}

TEST(Grid, FittingWidensAColumnToItsWidestTextAndKeepsTheWidthSetAsTheLeast) {
  kit::Grid grid(6, 4);
  grid.setColWidthTwips(1, 1000);
  grid.setColWidthTwips(2, 2000);
  const int date = grid.columnWidth(1);
  const int name = grid.columnWidth(2);
  grid.setText(0, 1, "Date");
  grid.setText(1, 1, "03/02/2026 and more");
  grid.setText(0, 2, "Account");
  grid.setText(1, 2, "Ann");
  // More letters, yet narrower than the capitals below.
  grid.setText(1, 3, "iiiiiiiiiiiiiiiiiiii");
  grid.setText(2, 3, "WWWWWWWWWWWWWW");
  grid.fitColumnsToContents();

  EXPECT_GE(grid.columnWidth(1), RoomNeeded(grid, 1, 1));
  EXPECT_GT(grid.columnWidth(1), date);
  EXPECT_EQ(grid.columnWidth(2), name) << "short texts keep the width set";
  EXPECT_GE(grid.columnWidth(3), RoomNeeded(grid, 2, 3));
  EXPECT_LE(grid.columnWidth(3), RoomNeeded(grid, 2, 3) + 2) << "no wider than the widest text needs";

  grid.setText(1, 1, "1/2");
  grid.fitColumnsToContents();
  EXPECT_EQ(grid.columnWidth(1), date) << "back to the width set once the long text is gone";
}

TEST(Grid, AMouseClickMakesTheClickedRowCurrentBeforeClickedIsEmitted) {
  kit::Grid grid(20, 4);
  for (int r = 1; r < 20; ++r) grid.setText(r, 1, QString::number(r));
  grid.resize(400, 600);
  grid.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
  int rowSeen = -1;
  QObject::connect(&grid, &kit::Grid::clicked, [&] { rowSeen = grid.currentRow(); });
  const QRect cell = grid.visualRect(grid.model()->index(4, 2));
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
  EXPECT_EQ(rowSeen, 4);
  EXPECT_EQ(grid.currentRow(), 4);

  // The heading row is no line: a click there changes nothing and emits nothing.
  rowSeen = -1;
  const QRect heading = grid.visualRect(grid.model()->index(0, 2));
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, heading.center());
  EXPECT_EQ(rowSeen, -1);
  EXPECT_EQ(grid.currentRow(), 4);
}

// The current row is the row chosen: every move of it tells, and Enter or Space tells
// again. The heading row is never current; Home and End reach the list's first and last
// line.
TEST(Grid, EveryMoveOfTheCurrentRowFromTheKeyboardChoosesIt) {
  kit::Grid grid(30, 4);
  for (int r = 1; r <= 6; ++r) grid.setText(r, 1, QString::number(r));  // a list of six lines
  grid.resize(400, 300);
  grid.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
  grid.clearCurrent();
  EXPECT_EQ(grid.currentRow(), 0);
  std::vector<int> chosen;
  QObject::connect(&grid, &kit::Grid::clicked, [&] { chosen.push_back(grid.currentRow()); });
  grid.setFocus();

  struct Step {
    Qt::Key key;
    std::vector<int> chosen;  // what the key told, in order
  } const steps[] = {
      {Qt::Key_Down, {1}},   // from no current row to the first line
      {Qt::Key_Down, {2}},   {Qt::Key_Return, {2}}, {Qt::Key_Space, {2}},
      {Qt::Key_End, {6}},    {Qt::Key_Up, {5}},     {Qt::Key_Home, {1}},
      {Qt::Key_Up, {}},      // the heading row is no line: the first line stays current
      {Qt::Key_Left, {}},    // nor is the heading column
      {Qt::Key_PageDown, {grid.currentRow()}},  // replaced below
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(QTest::toString(step.key));
    chosen.clear();
    QTest::keyClick(&grid, step.key);
    if (step.key == Qt::Key_PageDown) {
      EXPECT_GT(grid.currentRow(), 1);
      EXPECT_EQ(chosen, std::vector<int>{grid.currentRow()});
      continue;
    }
    EXPECT_EQ(chosen, step.chosen);
    if (!step.chosen.empty()) {
      EXPECT_EQ(grid.currentRow(), step.chosen.back());
    }
    EXPECT_GE(grid.currentCol(), 1);
  }
}

// Whoever moves the current row, the row chosen follows: the program, a drag, a clear.
TEST(Grid, TheRowChosenFollowsTheCurrentRowWhateverMovesIt) {
  kit::Grid grid(20, 4);
  for (int r = 1; r < 20; ++r) grid.setText(r, 1, QString::number(r));
  grid.resize(400, 600);
  grid.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
  std::vector<int> chosen;
  QObject::connect(&grid, &kit::Grid::clicked, [&] { chosen.push_back(grid.currentRow()); });

  grid.setCurrentRow(5);
  testing_support::DragCells(grid, 2, 1, 4, 2);
  grid.clearCurrent();
  grid.setCurrentRow(3);
  grid.clear();  // the rows stay, the current cell goes

  EXPECT_EQ(chosen, (std::vector<int>{5, 2, 4, 0, 3, 0}));
  EXPECT_EQ(grid.currentRow(), 0);
}

}  // namespace
