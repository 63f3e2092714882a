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
// Cells of the same text, font, width and alignment (a day's dates, an amount shown as
// credit and as debit) share one layout: laid out for the first, drawn again for the
// others. The layouts are kept from one paint to the next, since a grid painted again (a
// list shown anew, a row chosen, the window uncovered) mostly shows the texts it showed:
// in two generations of at most KeptLayouts each, a layout unused while the newer one
// fills is let go with the older.
#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QList>
#include <QSize>
#include <QString>
#include <QStyledItemDelegate>

namespace kit {

class GridCellPainter : public QStyledItemDelegate {
  Q_OBJECT
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  ~GridCellPainter() override;

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

  // Layouts kept in a generation: a few screens of cells.
  static constexpr qsizetype KeptLayouts = 512;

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
    QFont font;
    bool fits = false;      // one line, no wider than the width
    QSize size;             // of the laid-out line
    QList<QGlyphRun> runs;  // where it fits: its glyphs, placed from the layout's origin
  };
  using Layouts = QHash<Key, LaidOut>;
  // The layout of a cell's text (not empty) in `width`, kept (valid until the next call).
  const LaidOut& layoutOf(const QStyleOptionViewItem& cell, int width) const;
  // Keeps `laidOut` in the newer generation, the older let go when the newer is full.
  const LaidOut& keep(const Key& key, LaidOut laidOut) const;

  mutable Layouts layouts_;  // the newer generation
  mutable Layouts older_;
};

}  // namespace kit
