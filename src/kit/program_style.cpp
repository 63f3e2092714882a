#include "kit/program_style.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <algorithm>
#include <cmath>

namespace kit {
namespace {

// A standard icon of a style, read from it when it is first needed.
class IconReadLater : public QIconEngine {
 public:
  IconReadLater(QStyle* style, QStyle::StandardPixmap which) : style_(style), which_(which) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    icon().paint(painter, rect, Qt::AlignCenter, mode, state);
  }
  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return icon().actualSize(size, mode, state);
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return icon().pixmap(size, mode, state);
  }
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
    return icon().pixmap(size, scale, mode, state);
  }
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    return icon().availableSizes(mode, state);
  }
  QString key() const override { return QStringLiteral("IconReadLater"); }
  QIconEngine* clone() const override { return new IconReadLater(*this); }

 private:
  // Asks the style at most once: read_ is set even when the style is already gone, and the icon
  // then stays empty.
  const QIcon& icon() {
    if (!read_ && style_) icon_ = style_->standardIcon(which_);
    read_ = true;
    return icon_;
  }

  // Becomes null when the style is deleted, since an icon may outlive it.
  QPointer<QStyle> style_;
  QStyle::StandardPixmap which_;
  bool read_ = false;
  QIcon icon_;
};

// Qt's raster engine hands a stroke of 96 spans or more (a one-pixel line 96 pixels tall)
// to its thread pool in parts, waking a thread for each part (and starting them the first
// time). A band of 64 rows of device pixels stays under that.
constexpr int BandRows = 64;
constexpr int PoolSpans = 96;

// Calls `paint` (which draws within `rect`) once for each band of rows of `rect`, clipped
// to it. Each pixel lies in exactly one band, and one-pixel lines are drawn pixel by pixel
// whatever the clip, so the result is that of one paint. Under a scale they are stroked as
// outlines, which a clip may cut differently: there, and under any other transform than a
// move by whole pixels, it paints once.
template <class Paint>
void PaintInBands(QPainter& painter, const QRect& rect, const Paint& paint) {
  const QTransform transform = painter.deviceTransform();
  const bool wholePixels = transform.type() <= QTransform::TxTranslate &&
                           transform.dx() == std::floor(transform.dx()) && transform.dy() == std::floor(transform.dy());
  if (!wholePixels || rect.height() < PoolSpans) {
    paint();
    return;
  }
  for (int top = rect.top(); top <= rect.bottom(); top += BandRows) {
    painter.save();
    painter.setClipRect(QRect(rect.left(), top, rect.width(), std::min(BandRows, rect.bottom() + 1 - top)),
                        Qt::IntersectClip);
    paint();
    painter.restore();
  }
}

class ProgramStyle : public QProxyStyle {
 public:
  // Without a style given, QProxyStyle takes the one chosen with -style, else the desktop's.
  ProgramStyle() { setObjectName(baseStyle()->objectName()); }

  QIcon standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const override {
    // The engine gets the base style, not this one: icon() asks without an option, so asking this
    // style would return another unread icon, without end.
    if (which == SP_ToolBarHorizontalExtensionButton && !option)
      return QIcon(new IconReadLater(baseStyle(), which));
    return QProxyStyle::standardIcon(which, option, widget);
  }

  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
    const auto paint = [&] { QProxyStyle::drawPrimitive(element, option, painter, widget); };
    if (element == PE_FrameTabWidget && option && painter)
      PaintInBands(*painter, option->rect, paint);
    else
      paint();
  }
};

}  // namespace

// The application takes ownership of the style.
void UseProgramStyle() { QApplication::setStyle(new ProgramStyle); }

}  // namespace kit
