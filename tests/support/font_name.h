// The font a widget measures its texts with, for the messages of tests whose figures
// depend on it.
#pragma once

#include <QFontInfo>
#include <QWidget>
#include <string>

namespace testing_support {

inline std::string FontOf(const QWidget& widget) {
  const QFontInfo font(widget.font());
  return "font: " + font.family().toStdString() + " " + QString::number(font.pointSizeF()).toStdString() + " pt";
}

}  // namespace testing_support
