// The lines between the grid's cells fall on exactly the pixels QTableView's own pen puts
// them on, in its colour: for the whole grid, a grid scrolled, a paint of part of it, a
// selection, a grid switched off and one laid out right to left.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QItemSelectionModel>
#include <QPainter>
#include <QRegion>
#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <functional>
#include <ostream>
#include <string>

#include "kit/grid.h"
#include "support/font_name.h"

namespace {

// A grid on screen whose columns end short of its right edge and whose rows end short of
// its foot, so the lines stop where the cells do.
struct RuledGrid {
  kit::Grid grid{12, 5};
  RuledGrid() {
    grid.resize(640, 330);
    grid.setAmountColumns({3, 4});
    for (int row = 0; row < 12; ++row)
      for (int col = 0; col < 5; ++col)
        grid.setText(row, col, QString("r%1c%2 %3").arg(row).arg(col).arg(col >= 3 ? "$1,234.50" : "Text"));
    const int widths[] = {60, 110, 170, 90, 120};
    for (int col = 0; col < 5; ++col) grid.setColumnWidth(col, widths[col]);
    grid.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&grid));
  }
  // The viewport's pixels within `region` (all of it when empty), over a background no
  // paint would leave, with the grid's own lines and then with QTableView's pen.
  std::pair<QImage, QImage> paintedBothWays(const QRegion& region) {
    const auto painted = [&] {
      QWidget* viewport = grid.viewport();
      QImage image(viewport->size(), QImage::Format_ARGB32_Premultiplied);
      image.fill(Qt::magenta);
      viewport->render(&image, QPoint(), region.isEmpty() ? QRegion(viewport->rect()) : region,
                       QWidget::DrawWindowBackground);
      return image;
    };
    const QImage own = painted();
    grid.setGridStyle(Qt::SolidLine);
    const QImage pens = painted();
    grid.setGridStyle(Qt::NoPen);
    return {own, pens};
  }
};

struct RulingCase {
  std::string name;
  std::function<void(kit::Grid&)> arrange;
  // The part painted, in the viewport's coordinates; empty for all of it.
  std::function<QRegion(const kit::Grid&)> region = [](const kit::Grid&) { return QRegion(); };
};

void PrintTo(const RulingCase& c, std::ostream* out) { *out << c.name; }

class GridRulingTest : public ::testing::TestWithParam<RulingCase> {};

TEST_P(GridRulingTest, LinesWhereTheViewsPenPutsThem) {
  RuledGrid ruled;
  GetParam().arrange(ruled.grid);
  QApplication::processEvents();
  const auto [own, pens] = ruled.paintedBothWays(GetParam().region(ruled.grid));
  ASSERT_EQ(own.size(), pens.size());
  int differing = 0;
  std::string first;
  for (int y = 0; y < own.height(); ++y)
    for (int x = 0; x < own.width(); ++x)
      if (own.pixel(x, y) != pens.pixel(x, y) && differing++ == 0)
        first = " first at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
  EXPECT_EQ(differing, 0) << GetParam().name << first << ", " << testing_support::FontOf(ruled.grid);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, GridRulingTest,
    ::testing::Values(
        RulingCase{"the whole grid", [](kit::Grid&) {}},
        RulingCase{"scrolled down and across, more rows than fit",
             [](kit::Grid& grid) {
               grid.setRowCount(80);
               grid.setColumnWidth(4, 400);
               // By pixels, so the lines fall anywhere in the viewport.
               grid.setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
               grid.setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
               QApplication::processEvents();  // the scroll bars take their ranges
               grid.verticalScrollBar()->setValue(grid.verticalScrollBar()->maximum() / 2);
               grid.horizontalScrollBar()->setValue(37);
               EXPECT_GT(grid.verticalScrollBar()->value(), 0);
               EXPECT_EQ(grid.horizontalScrollBar()->value(), 37);
             }},
        RulingCase{"two parts painted, neither at a cell's edge", [](kit::Grid&) {},
             [](const kit::Grid&) { return QRegion(13, 7, 150, 61) + QRegion(201, 95, 377, 222); }},
        RulingCase{"a part starting at the first row and column", [](kit::Grid&) {},
             [](const kit::Grid&) { return QRegion(0, 0, 200, 100); }},
        RulingCase{"a range selected",
             [](kit::Grid& grid) {
               grid.selectionModel()->select(QItemSelection(grid.model()->index(1, 1), grid.model()->index(4, 3)),
                                             QItemSelectionModel::ClearAndSelect);
             }},
        RulingCase{"a grid switched off", [](kit::Grid& grid) { grid.setEnabled(false); }},
        RulingCase{"right to left", [](kit::Grid& grid) { grid.setLayoutDirection(Qt::RightToLeft); }},
        RulingCase{"right to left, scrolled, part painted",
             [](kit::Grid& grid) {
               grid.setLayoutDirection(Qt::RightToLeft);
               grid.setColumnWidth(4, 400);
               grid.setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
               QApplication::processEvents();
               grid.horizontalScrollBar()->setValue(51);
               EXPECT_EQ(grid.horizontalScrollBar()->value(), 51);
             },
             [](const kit::Grid&) { return QRegion(40, 20, 300, 150); }}),
    [](const ::testing::TestParamInfo<RulingCase>& info) { return "Case" + std::to_string(info.index); });

// The style's hints the ruling follows: the program's styles rule no line above the first
// row or beside the first column, so the cases above cover every line they draw.
TEST(GridRulingStyle, NoLinesAboveOrBesideTheFirstCell) {
  kit::Grid grid{3, 3};
  EXPECT_FALSE(grid.style()->styleHint(QStyle::SH_Table_AlwaysDrawLeftTopGridLines, nullptr, &grid));
}

}  // namespace
