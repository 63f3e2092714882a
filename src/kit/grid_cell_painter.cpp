#include "kit/grid_cell_painter.h"

#include <QApplication>
#include <QCommonStyle>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>
#include <QWidget>
#include <utility>

namespace kit {
namespace {

// Only a cell the style would draw as background and one line of text, in a view that
// selects whole cells (its text then takes the cell's whole rectangle).
bool PlainTextCell(const QStyleOptionViewItem& cell) {
  constexpr auto others = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDecoration;
  return !(cell.features & others) && !(cell.state & (QStyle::State_HasFocus | QStyle::State_Editing)) &&
         cell.showDecorationSelected && !cell.text.contains(QChar::LineSeparator);
}

// Fusion and Windows draw an item view's cell with Qt's common drawing, the one this painter
// repeats; another style (a desktop's own) may place or colour the text otherwise, and
// paints every cell itself.
bool StyleDrawsCellsTheCommonWay(const QStyle* style) {
  const QString name = style->objectName();
  return name.compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0 ||
         name.compare(QLatin1String("windows"), Qt::CaseInsensitive) == 0;
}

}  // namespace

GridCellPainter::~GridCellPainter() = default;

const GridCellPainter::LaidOut& GridCellPainter::layoutOf(const QStyleOptionViewItem& cell, int width) const {
  const bool wrap = cell.features & QStyleOptionViewItem::WrapText;
  const Key key{cell.text, width, static_cast<int>(cell.displayAlignment), static_cast<int>(cell.direction), wrap};
  if (const auto newer = layouts_.constFind(key); newer != layouts_.cend() && newer->font == cell.font) return *newer;
  if (const auto older = older_.constFind(key); older != older_.cend() && older->font == cell.font)
    return keep(key, *older);
  LaidOut laidOut;
  laidOut.font = cell.font;
  QTextLayout layout(cell.text, cell.font);
  // Keeps the glyphs shaped for the width through to glyphRuns(): otherwise endLayout()
  // lets them go and they are shaped all over again.
  layout.setCacheEnabled(true);
  QTextOption textOption;
  textOption.setWrapMode(wrap ? QTextOption::WordWrap : QTextOption::ManualWrap);
  textOption.setTextDirection(cell.direction);
  textOption.setAlignment(QStyle::visualAlignment(cell.direction, cell.displayAlignment));
  layout.setTextOption(textOption);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  line.setLineWidth(width);
  line.setPosition(QPointF(0, 0));
  const bool wrapped = layout.createLine().isValid();
  layout.endLayout();
  laidOut.fits = !wrapped && line.naturalTextWidth() <= width;
  laidOut.size = layout.boundingRect().size().toSize();
  // Kept as its glyphs: they hold less than the layout and its engine, and drawing them
  // costs a twelfth less than drawing the layout, which takes its line apart again each time.
  if (laidOut.fits) laidOut.runs = layout.glyphRuns();
  return keep(key, std::move(laidOut));
}

const GridCellPainter::LaidOut& GridCellPainter::keep(const Key& key, LaidOut laidOut) const {
  if (layouts_.size() >= KeptLayouts) older_ = std::exchange(layouts_, {});
  return *layouts_.insert(key, std::move(laidOut));
}

void GridCellPainter::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  QStyleOptionViewItem cell = option;
  initStyleOption(&cell, index);
  if (!PlainTextCell(cell)) return QStyledItemDelegate::paint(painter, option, index);
  const QWidget* widget = cell.widget;
  const QStyle* style = widget ? widget->style() : QApplication::style();
  if (!StyleDrawsCellsTheCommonWay(style)) return QStyledItemDelegate::paint(painter, option, index);

  // The text where the style puts it: the cell less the focus frame's margin on each side.
  const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
  const QRect textRect = cell.rect.adjusted(margin, 0, -margin, 0);
  const LaidOut* const text = cell.text.isEmpty() ? nullptr : &layoutOf(cell, textRect.width());
  // Wrapped onto more lines, or too wide: the style shows what fits, with its ellipsis.
  if (text && !text->fits) return QStyledItemDelegate::paint(painter, option, index);

  // Fusion and Windows leave the cell's panel to the common drawing, which fills it only for
  // a selected cell or one with a background of its own.
  const bool panel = (cell.state & QStyle::State_Selected) || cell.backgroundBrush.style() != Qt::NoBrush;
  if (!text && !panel) return;  // an empty cell the style leaves as it is
  painter->save();
  painter->setClipRect(cell.rect, painter->hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
  if (panel) {
    // Called straight, it skips the colours Fusion works out first for every element.
    if (const auto* common = dynamic_cast<const QCommonStyle*>(style))
      common->QCommonStyle::drawPrimitive(QStyle::PE_PanelItemViewItem, &cell, painter, widget);
    else
      style->drawPrimitive(QStyle::PE_PanelItemViewItem, &cell, painter, widget);
  }
  if (text) {
    QPalette::ColorGroup group = cell.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
    if (group == QPalette::Normal && !(cell.state & QStyle::State_Active)) group = QPalette::Inactive;
    painter->setPen(cell.palette.color(group, cell.state & QStyle::State_Selected ? QPalette::HighlightedText
                                                                                  : QPalette::Text));
    // Aligned up and down within the cell by the laid-out line's height, across by the
    // layout's own alignment.
    const QRect aligned = QStyle::alignedRect(Qt::LayoutDirectionAuto, cell.displayAlignment, text->size, textRect);
    for (const QGlyphRun& run : text->runs) painter->drawGlyphRun(QPointF(textRect.x(), aligned.top()), run);
  }
  painter->restore();
}

}  // namespace kit
