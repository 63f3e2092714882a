#include "kit/grid_cell_painter.h"

#include <QApplication>
#include <QCommonStyle>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>
#include <QWidget>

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
  QTextLayout layout(cell.text, cell.font);
  // Keeps the glyphs shaped for the width through to the drawing: otherwise endLayout()
  // lets them go and draw() shapes the text all over again.
  layout.setCacheEnabled(true);
  if (!cell.text.isEmpty()) {
    QTextOption textOption;
    textOption.setWrapMode(cell.features & QStyleOptionViewItem::WrapText ? QTextOption::WordWrap
                                                                          : QTextOption::ManualWrap);
    textOption.setTextDirection(cell.direction);
    textOption.setAlignment(QStyle::visualAlignment(cell.direction, cell.displayAlignment));
    layout.setTextOption(textOption);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(textRect.width());
    line.setPosition(QPointF(0, 0));
    const bool wrapped = layout.createLine().isValid();
    layout.endLayout();
    // Wrapped onto more lines, or too wide: the style shows what fits, with its ellipsis.
    if (wrapped || line.naturalTextWidth() > textRect.width()) return QStyledItemDelegate::paint(painter, option, index);
  }

  painter->save();
  painter->setClipRect(cell.rect, painter->hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
  // Fusion and Windows leave the cell's panel to the common drawing; called straight, it
  // skips the colours Fusion works out first for every element it draws.
  if (const auto* common = dynamic_cast<const QCommonStyle*>(style))
    common->QCommonStyle::drawPrimitive(QStyle::PE_PanelItemViewItem, &cell, painter, widget);
  else
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &cell, painter, widget);
  if (!cell.text.isEmpty()) {
    QPalette::ColorGroup group = cell.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
    if (group == QPalette::Normal && !(cell.state & QStyle::State_Active)) group = QPalette::Inactive;
    painter->setPen(cell.palette.color(group, cell.state & QStyle::State_Selected ? QPalette::HighlightedText
                                                                                  : QPalette::Text));
    // Aligned up and down within the cell by the laid-out line's height, across by the
    // layout's own alignment.
    const QRect aligned = QStyle::alignedRect(Qt::LayoutDirectionAuto, cell.displayAlignment,
                                              layout.boundingRect().size().toSize(), textRect);
    layout.draw(painter, QPointF(textRect.x(), aligned.top()));
  }
  painter->restore();
}

}  // namespace kit
