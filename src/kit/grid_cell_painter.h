// The grid's cells painted as the style paints an item view's text, with the text laid out
// once instead of three times.
//
// The style lays a cell's text out to size it, again to find whether it must be cut short
// with an ellipsis, and again to draw it: on a screen of a journal (some two hundred cells)
// that is most of what a display costs. A cell of one line that fits its column is drawn
// here from one layout, at the place and with the pen the style would use, so it looks
// exactly as before; anything else (a text cut short, the cell with the focus frame, more
// than one line) is left to the style, and so is every cell under a style other than Fusion
// or Windows, whose own item drawing this painter does not know.
#pragma once

#include <QStyledItemDelegate>

namespace kit {

class GridCellPainter : public QStyledItemDelegate {
  Q_OBJECT
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace kit
