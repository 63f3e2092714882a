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
//
// Within one paint of the grid, cells of the same text, font, width and alignment (a day's
// dates, an amount shown as credit and as debit) share one layout: laid out for the first,
// drawn again for the others. The grid lets them go when its paint ends (forgetLayouts).
#pragma once

#include <QFont>
#include <QHash>
#include <QSize>
#include <QString>
#include <QStyledItemDelegate>
#include <QTextLayout>
#include <memory>

namespace kit {

class GridCellPainter : public QStyledItemDelegate {
  Q_OBJECT
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  ~GridCellPainter() override;

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

  // Lets go of the layouts the cells painted since the last call shared.
  void forgetLayouts() const { layouts_.clear(); }

 private:
  struct Key {
    QString text;
    int width;
    int alignment;
    int direction;
    bool wrap;
    bool operator==(const Key&) const = default;
    friend size_t qHash(const Key& key, size_t seed) noexcept {
      return qHashMulti(seed, key.text, key.width, key.alignment, key.direction, key.wrap);
    }
  };
  struct LaidOut {
    LaidOut(const QString& text, const QFont& font) : font(font), layout(text, font) {}
    QFont font;
    QTextLayout layout;
    bool fits = false;  // one line, no wider than the width
    QSize size;         // of the laid-out line
  };
  // The layout of a cell's text (not empty) in `width`, kept for the rest of the paint.
  const LaidOut& layoutOf(const QStyleOptionViewItem& cell, int width) const;

  mutable QHash<Key, std::shared_ptr<LaidOut>> layouts_;
};

}  // namespace kit
