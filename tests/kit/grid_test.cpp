// The grid the journals and the schedule are written against.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <QHeaderView>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <random>
#include <vector>

#include "kit/grid.h"
#include "support/font_name.h"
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
  // Twenty narrow letters against fourteen wide ones: which is wider depends on the font
  // (in a monospaced one the i's are).
  grid.setText(1, 3, "iiiiiiiiiiiiiiiiiiii");
  grid.setText(2, 3, "WWWWWWWWWWWWWW");
  grid.fitColumnsToContents();
  const std::string font = testing_support::FontOf(grid);

  EXPECT_EQ(grid.columnWidth(1), RoomNeeded(grid, 1, 1)) << font;
  EXPECT_GT(grid.columnWidth(1), date) << font;
  EXPECT_EQ(grid.columnWidth(2), name) << "short texts keep the width set; " << font;
  EXPECT_EQ(grid.columnWidth(3), std::max(RoomNeeded(grid, 1, 3), RoomNeeded(grid, 2, 3)))
      << "as wide as the widest text needs and no wider; " << font;

  grid.setText(1, 1, "1/2");
  grid.fitColumnsToContents();
  EXPECT_EQ(grid.columnWidth(1), date) << "back to the width set once the long text is gone; " << font;
}

// Each column holds shuffles of the same letters, so that a sum of the letters' advances
// cannot tell its texts apart: what decides the widest is kerning, ligatures and the
// kerning beside them, a last glyph wider than its advance, spaces at the end, combining
// marks, other scripts, tabs and line breaks. In each font at hand, one after the other in
// the same grid, every column is exactly as wide as its widest text needs.
TEST(Grid, FittingGivesEachColumnTheRoomOfItsWidestTextInEveryFont) {
  const QString letters = QString::fromUtf8(
      "AVWTYLPrjtv\"'-ffffffiiilll.....,,,,   0123456789$()/\u00e9e\u0301\u00ad\u00a0\u03a9\u0416\u4e2d\u0627\u0644\t\n");
  std::vector<QFont> fonts{QApplication::font()};
  for (const char* family : {"DejaVu Sans", "DejaVu Serif", "Liberation Sans", "Liberation Mono", "Liberation Serif"}) {
    for (const int points : {8, 11}) fonts.emplace_back(family, points);
  }
  constexpr int columns = 400, textsInAColumn = 10;
  kit::Grid grid(textsInAColumn + 1, columns + 1);
  for (int col = 1; col <= columns; ++col) grid.setColWidthTwips(col, 15);  // a pixel: the texts decide
  std::mt19937 random(26);
  int fontsMeasured = 0;
  for (const QFont& font : fonts) {
    if (QFontInfo(font).family() != font.family()) continue;  // not installed
    grid.setFont(font);
    for (int col = 1; col <= columns; ++col) {
      QString text;
      for (int n = 2 + static_cast<int>(random() % 14); n > 0; --n) text += letters[static_cast<qsizetype>(random() % letters.size())];
      std::vector<QString> texts;
      for (int i = 0; i < textsInAColumn; ++i) {
        std::shuffle(text.begin(), text.end(), random);
        texts.push_back(text);
      }
      grid.setColumn(col, 1, texts);
    }
    grid.fitColumnsToContents();
    for (int col = 1; col <= columns; ++col) {
      int widest = grid.horizontalHeader()->minimumSectionSize();  // the view's own least
      for (int row = 0; row < grid.rows(); ++row) widest = std::max(widest, RoomNeeded(grid, row, col));
      EXPECT_EQ(grid.columnWidth(col), widest) << "column " << col << ", " << testing_support::FontOf(grid);
    }
    ++fontsMeasured;
  }
  EXPECT_GE(fontsMeasured, 1);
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
