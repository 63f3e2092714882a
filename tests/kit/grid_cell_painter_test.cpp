// The grid paints its cells exactly as the style's own item painting does: every pixel the
// same, for texts that fit, texts cut short, amounts aligned right, selected cells, the cell
// with the focus frame, and a grid that is switched off.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QItemSelectionModel>
#include <QStyledItemDelegate>
#include <QTest>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "kit/grid.h"
#include "kit/grid_cell_painter.h"
#include "support/font_name.h"

namespace {

// The grid as the user sees it, painted by its own painter, then by the style's.
std::pair<QImage, QImage> PaintedBothWays(kit::Grid& grid) {
  const QImage own = grid.grab().toImage();
  QAbstractItemDelegate* painter = grid.itemDelegate();
  QStyledItemDelegate style;
  grid.setItemDelegate(&style);
  const QImage styles = grid.grab().toImage();
  grid.setItemDelegate(painter);
  return {own, styles};
}

// A grid on screen with headings, names, amounts (one column aligned right) and texts of
// every kind the books hold.
struct ShownGrid {
  kit::Grid grid{12, 5};
  ShownGrid() {
    grid.resize(640, 330);
    grid.setAmountColumns({3, 4});
    const char* const rows[][5] = {
        {"", "Date", "Account", "AR/Credit", "Cash"},
        {"1", "2024-04-15", "Customer Number 1", "$12,345.00", "$1.00"},
        {"2", "04/15/2024", "Caf\u00E9 Supply Company", "($5.25)", "-$1,234,567.89"},
        {"3", "", "office of the file clerk", "$0.00", ""},
        {"4", "2024-12-31", "A name far too long for the narrow column it stands in", "$999,999,999.99", "$7"},
        {"Totals", "", "\u05E9\u05DC\u05D5\u05DD Shalom", "$1,006,339.74", "$1,234,575.89"},
    };
    int row = 0;
    for (const auto& texts : rows) {
      for (int col = 0; col < 5; ++col) grid.setText(row, col, QString::fromUtf8(texts[col]));
      ++row;
    }
    grid.setColumnWidth(0, 60);
    grid.setColumnWidth(1, 110);
    grid.setColumnWidth(2, 170);
    grid.setColumnWidth(3, 90);  // "$999,999,999.99" is cut short
    grid.setColumnWidth(4, 120);
    grid.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&grid));
  }
  std::pair<QImage, QImage> paintedBothWays() { return PaintedBothWays(grid); }
};

struct Case {
  std::string name;
  std::function<void(kit::Grid&)> arrange;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class GridCellPainterTest : public ::testing::TestWithParam<Case> {};

TEST_P(GridCellPainterTest, PaintsAsTheStyleDoes) {
  ShownGrid shown;
  // The grid's own drawing serves Fusion and Windows only; under another style both ways
  // are the style's and the comparison would prove nothing.
  const QString style = shown.grid.style()->objectName().toLower();
  ASSERT_TRUE(style == "fusion" || style == "windows") << style.toStdString();
  GetParam().arrange(shown.grid);
  const auto [own, styles] = shown.paintedBothWays();
  ASSERT_EQ(own.size(), styles.size());
  int differing = 0;
  for (int y = 0; y < own.height(); ++y)
    for (int x = 0; x < own.width(); ++x) differing += own.pixel(x, y) != styles.pixel(x, y);
  EXPECT_EQ(differing, 0) << GetParam().name << ", " << testing_support::FontOf(shown.grid);
}

INSTANTIATE_TEST_SUITE_P(
    Cells, GridCellPainterTest,
    ::testing::Values(
        Case{"nothing chosen", [](kit::Grid& grid) { grid.clearCurrent(); }},
        Case{"a range selected, the focus elsewhere",
             [](kit::Grid& grid) {
               grid.setCurrentRow(2);
               grid.selectionModel()->select(QItemSelection(grid.model()->index(1, 1), grid.model()->index(4, 4)),
                                             QItemSelectionModel::ClearAndSelect);
             }},
        Case{"the current cell in a grid with the focus",
             [](kit::Grid& grid) {
               grid.activateWindow();
               grid.setFocus();
               grid.setCurrentRow(4);
               grid.setCurrentCol(2);
             }},
        Case{"a grid switched off",
             [](kit::Grid& grid) {
               grid.setCurrentRow(1);
               grid.setEnabled(false);
             }}),
    [](const ::testing::TestParamInfo<Case>& info) { return "Case" + std::to_string(info.index); });

// Cells of one text share one layout within a paint: a day's dates, an amount shown as
// credit and as debit in columns as wide, the same amount in a wider column and in the
// heading row (aligned left there), selected or not. Each is drawn where the style draws it.
TEST(GridCellPainterShared, CellsOfOneTextPaintAsTheStyleDoes) {
  kit::Grid grid(14, 5);
  grid.resize(560, 400);
  grid.setAmountColumns({2, 3, 4});
  grid.setText(0, 1, "Date");
  for (int col = 2; col <= 4; ++col) grid.setText(0, col, "$1,234.50");
  for (int row = 1; row < 14; ++row) {
    grid.setText(row, 0, QString::number(row % 3));
    grid.setText(row, 1, row % 4 ? "2024-04-15" : "2024-04-16");
    const QString amount = row % 2 ? "$1,234.50" : "($7.25)";
    for (int col = 2; col <= 4; ++col) grid.setText(row, col, amount);
  }
  grid.setColumnWidth(0, 40);
  grid.setColumnWidth(1, 110);
  grid.setColumnWidth(2, 100);
  grid.setColumnWidth(3, 100);
  grid.setColumnWidth(4, 151);
  grid.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
  grid.setCurrentRow(3);
  grid.selectionModel()->select(QItemSelection(grid.model()->index(5, 1), grid.model()->index(7, 4)),
                                QItemSelectionModel::ClearAndSelect);
  const auto [own, styles] = PaintedBothWays(grid);
  ASSERT_EQ(own.size(), styles.size());
  int differing = 0;
  for (int y = 0; y < own.height(); ++y)
    for (int x = 0; x < own.width(); ++x) differing += own.pixel(x, y) != styles.pixel(x, y);
  EXPECT_EQ(differing, 0) << testing_support::FontOf(grid);
  // A second paint, from the layouts the first kept, is the same again.
  EXPECT_EQ(grid.grab().toImage(), own);
}

int DifferingPixels(kit::Grid& grid) {
  const auto [own, styles] = PaintedBothWays(grid);
  if (own.size() != styles.size()) return -1;
  int differing = 0;
  for (int y = 0; y < own.height(); ++y)
    for (int x = 0; x < own.width(); ++x) differing += own.pixel(x, y) != styles.pixel(x, y);
  return differing;
}

// The layouts kept from one paint to the next never show a cell as it was: a cell whose
// text, column width, alignment or font changed since, and a screen painted again after
// many screens of other texts, paint as the style does.
TEST(GridCellPainterKept, CellsChangedSinceTheLastPaintPaintAsTheStyleDoes) {
  ShownGrid shown;
  kit::Grid& grid = shown.grid;
  const auto paintOwn = [&] { (void)grid.grab(); };
  paintOwn();
  struct Change {
    const char* name;
    std::function<void()> make;
  };
  const std::vector<Change> changes = {
      {"a text changed", [&] { grid.setText(1, 2, "Customer Number 2"); }},
      {"a column made narrower", [&] { grid.setColumnWidth(2, 95); }},  // its names now cut short
      {"a column made wider", [&] { grid.setColumnWidth(3, 140); }},    // its widest amount fits now
      {"a column aligned right", [&] { grid.setAmountColumns({1, 3, 4}); }},
      {"a larger font", [&] {
         QFont font = grid.font();
         font.setPointSizeF(font.pointSizeF() * 1.5);
         grid.setFont(font);
       }},
      {"a bold font", [&] {
         QFont font = grid.font();
         font.setBold(true);
         grid.setFont(font);
       }},
  };
  for (const Change& change : changes) {
    change.make();
    EXPECT_EQ(DifferingPixels(grid), 0) << change.name << ", " << testing_support::FontOf(grid);
    paintOwn();
  }
  // Screens of texts never shown before, more than the painter keeps, then the first
  // screen's texts again.
  const QString first = grid.text(1, 2);
  for (int screen = 0; screen < 3 * kit::GridCellPainter::KeptLayouts / 10 + 1; ++screen) {
    for (int row = 1; row < 11; ++row) grid.setText(row, 2, "Account " + QString::number(screen * 100 + row));
    paintOwn();
  }
  for (int row = 1; row < 11; ++row) grid.setText(row, 2, row == 1 ? first : QString());
  EXPECT_EQ(DifferingPixels(grid), 0) << "after many screens, " << testing_support::FontOf(grid);
}

}  // namespace
