#include "kit/grid_cell_painter.h"

#include <QApplication>
#include <QCommonStyle>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>
#include <QWidget>

namespace kit {
namespace {

// Layouts kept within one paint, at most.
constexpr qsizetype MaxLayouts = 1024;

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
  Key key{cell.text, width, static_cast<int>(cell.displayAlignment), static_cast<int>(cell.direction), wrap};
  std::shared_ptr<LaidOut>& kept = layouts_[key];
  if (kept && kept->font == cell.font) return *kept;
  // A screen holds a few hundred cells; a paint of many more (a long print) keeps no more.
  if (layouts_.size() > MaxLayouts) {
    layouts_.clear();
    return layoutOf(cell, width);
  }
  kept = std::make_shared<LaidOut>(cell.text, cell.font);
  QTextLayout& layout = kept->layout;
  // Keeps the glyphs shaped for the width through to the drawing: otherwise endLayout()
  // lets them go and draw() shapes the text all over again.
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
  kept->fits = !wrapped && line.naturalTextWidth() <= width;
  kept->size = layout.boundingRect().size().toSize();
  return *kept;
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

  painter->save();
  painter->setClipRect(cell.rect, painter->hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
  // Fusion and Windows leave the cell's panel to the common drawing; called straight, it
  // skips the colours Fusion works out first for every element it draws.
  if (const auto* common = dynamic_cast<const QCommonStyle*>(style))
    common->QCommonStyle::drawPrimitive(QStyle::PE_PanelItemViewItem, &cell, painter, widget);
  else
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &cell, painter, widget);
  if (text) {
    QPalette::ColorGroup group = cell.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
    if (group == QPalette::Normal && !(cell.state & QStyle::State_Active)) group = QPalette::Inactive;
    painter->setPen(cell.palette.color(group, cell.state & QStyle::State_Selected ? QPalette::HighlightedText
                                                                                  : QPalette::Text));
    // Aligned up and down within the cell by the laid-out line's height, across by the
    // layout's own alignment.
    const QRect aligned = QStyle::alignedRect(Qt::LayoutDirectionAuto, cell.displayAlignment, text->size, textRect);
    text->layout.draw(painter, QPointF(textRect.x(), aligned.top()));
  }
  painter->restore();
}

}  // namespace kit
