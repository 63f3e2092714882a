// The lines between the grid's cells.
//
// QTableView strokes each line with a one-pixel pen, pixel by pixel: on a screen of a
// journal that costs about a sixth of the paint. The same pixels filled as one-pixel
// rectangles cost a fraction of that. QTableView is left with no pen (Qt::NoPen, set in
// the constructor) and still keeps the line's pixel out of every cell; the lines are ruled
// here, over the same rectangles of the region and in the same colour as its pen would.
// Another grid style set later (a dotted line) is drawn by QTableView itself again. The
// grid joins no cells: the lines QTableView would draw around a span are not ruled here.
#include <QHeaderView>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <algorithm>
#include <utility>

#include "kit/grid.h"

namespace kit {

void Grid::paintEvent(QPaintEvent* event) {
  QTableView::paintEvent(event);
  if (showGrid() && gridStyle() == Qt::NoPen) paintRuling(event->region());
}

void Grid::paintRuling(const QRegion& region) {
  const QHeaderView* across = horizontalHeader();
  const QHeaderView* down = verticalHeader();
  if (across->count() == 0 || down->count() == 0 || !itemDelegate()) return;
  QStyleOptionViewItem option;
  initViewItemOption(&option);
  const QColor color =
      QColor::fromRgba(static_cast<QRgb>(style()->styleHint(QStyle::SH_Table_GridLineColor, &option, this)));
  const bool leftAndTopToo = style()->styleHint(QStyle::SH_Table_AlwaysDrawLeftTopGridLines, &option, this);
  const bool rightToLeft = isRightToLeft();
  // The last pixel of the cells across and down; nothing is ruled beyond them.
  const int lastX = across->length() - across->offset() - (rightToLeft ? 0 : 1);
  const int lastY = down->length() - down->offset() - 1;

  QPainter painter(viewport());
  const auto across_ = [&](int y, const QRect& area) { painter.fillRect(area.left(), y, area.width(), 1, color); };
  const auto down_ = [&](int x, const QRect& area) { painter.fillRect(x, area.top(), 1, area.height(), color); };
  for (QRect area : region) {
    area.setBottom(std::min(area.bottom(), lastY));
    if (rightToLeft)
      area.setLeft(std::max(area.left(), viewport()->width() - lastX));
    else
      area.setRight(std::min(area.right(), lastX));
    if (!area.isValid()) continue;

    int left = across->visualIndexAt(area.left());
    int right = across->visualIndexAt(area.right());
    if (rightToLeft) std::swap(left, right);
    if (left == -1) left = 0;
    if (right == -1) right = across->count() - 1;
    int bottom = down->visualIndexAt(area.bottom());
    if (bottom == -1) bottom = down->count() - 1;
    const int top = down->visualIndexAt(area.top());
    if (top == -1 || top > bottom) continue;
    while (bottom > top && down->isSectionHidden(down->logicalIndex(bottom))) --bottom;

    // Under each row, and after each column (before it, right to left).
    for (int visual = top; visual <= bottom; ++visual) {
      const int row = down->logicalIndex(visual);
      if (!down->isSectionHidden(row)) across_(rowViewportPosition(row) + rowHeight(row) - 1, area);
    }
    for (int visual = left; visual <= right; ++visual) {
      const int col = across->logicalIndex(visual);
      if (across->isSectionHidden(col)) continue;
      down_(columnViewportPosition(col) + (rightToLeft ? 0 : columnWidth(col) - 1), area);
    }
    // Where the style asks for them and no heading stands there: above the first row
    // and beside the first column, when the area starts there.
    if (leftAndTopToo && across->isHidden()) {
      const int row = down->logicalIndex(top);
      if (!down->isSectionHidden(row) && rowViewportPosition(row) == area.top()) across_(area.top(), area);
    }
    if (leftAndTopToo && down->isHidden()) {
      const int col = across->logicalIndex(left);
      if (!across->isSectionHidden(col)) {
        const int x = columnViewportPosition(col) + (rightToLeft ? columnWidth(left) - 1 : 0);
        if (x == (rightToLeft ? area.right() : area.left())) down_(x, area);
      }
    }
  }
}

}  // namespace kit
