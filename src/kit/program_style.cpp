/*
 * Installs a proxy style that passes everything to its base style except one tool bar icon. For
 * that icon it returns an IconReadLater, which keeps the style and the icon's number, and whose
 * drawing and size methods go through icon() to fetch the real one on first use.
 */
#include "kit/program_style.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>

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
};

}  // namespace

// The application takes ownership of the style.
void UseProgramStyle() { QApplication::setStyle(new ProgramStyle); }

}  // namespace kit
