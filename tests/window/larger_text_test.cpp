// With larger text (a bigger application font, or the whole window scaled up as
// QT_SCALE_FACTOR does in a process of its own), no caption, button text or field text
// of any tab is cut: every one has at least the room its text asks for.
#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QTabBar>
#include <QTabWidget>
#include <cstdlib>

#include "support/helper_programs.h"
#include "support/window_fixture.h"
#include "window/tab_control.h"

namespace {

using testing_support::WindowTest;

// The application font the window is built with, in points; 0 keeps the desktop's.
class LargerText : public WindowTest, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    original_ = QApplication::font();
    if (GetParam() > 0) {
      QFont larger = original_;
      larger.setPointSize(GetParam());
      QApplication::setFont(larger);
    }
    // The sample books: every tab shows a record, its fields filled as a user's are.
    const std::string command = testing_support::SampleBooksMakerPath() + " '" + dir.path().string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    WindowTest::SetUp();
  }
  void TearDown() override {
    WindowTest::TearDown();
    QApplication::setFont(original_);
  }

 private:
  QFont original_;
};

// Where `widget` has less room than its text asks for; empty when it has enough. A
// caption that wraps needs its height for its width; any other caption, a button and a
// field's line need their whole size hint.
std::string Cut(QWidget* widget) {
  QSize needed;
  if (auto* label = qobject_cast<QLabel*>(widget)) {
    if (label->text().isEmpty()) return {};
    needed = label->wordWrap() ? QSize(0, label->heightForWidth(label->width())) : label->sizeHint();
  } else if (qobject_cast<QAbstractButton*>(widget)) {
    needed = widget->sizeHint();
  } else if (auto* field = qobject_cast<QLineEdit*>(widget)) {
    needed = QSize(0, field->minimumSizeHint().height());
    if (!field->text().isEmpty()) needed.setWidth(field->fontMetrics().horizontalAdvance(field->text()));
  } else {
    return {};
  }
  if (widget->width() >= needed.width() && widget->height() >= needed.height()) return {};
  return widget->objectName().toStdString() + " (" + widget->metaObject()->className() + ") is " +
         std::to_string(widget->width()) + "x" + std::to_string(widget->height()) + ", needs " +
         std::to_string(needed.width()) + "x" + std::to_string(needed.height());
}

// The bars above the tabs show every title whole: no title elided, no scroll arrows.
std::string BarCut(QWidget* bar) {
  if (bar->width() >= bar->sizeHint().width()) return {};
  return std::string(bar->metaObject()->className()) + " is " + std::to_string(bar->width()) + " wide, needs " +
         std::to_string(bar->sizeHint().width());
}

TEST_P(LargerText, NoCaptionButtonOrFieldTextIsCutOnAnyTab) {
  openBooks();
  if (GetParam() > 0) {
    ASSERT_EQ(window->SSTab1->widget(0)->font().pointSize(), GetParam());
  }
  // Run scaled (its own ctest), the window is drawn at that scale.
  if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR")) {
    ASSERT_DOUBLE_EQ(window->devicePixelRatioF(), qEnvironmentVariable("QT_SCALE_FACTOR").toDouble());
  }
  EXPECT_EQ(BarCut(window->SSTab1->tabBar()), "");
  EXPECT_EQ(BarCut(window->menuBar()), "");
  int checked = 0;
  for (int tab = 0; tab < window->SSTab1->count(); ++tab) {
    window->selectTab(tab);
    QApplication::processEvents();
    const std::string where = window->SSTab1->tabText(tab).toStdString();
    for (QWidget* widget : window->SSTab1->widget(tab)->findChildren<QWidget*>()) {
      if (!widget->isVisible()) continue;
      const std::string cut = Cut(widget);
      EXPECT_TRUE(cut.empty()) << where << ": " << cut;
      ++checked;
    }
  }
  EXPECT_GT(checked, 100);
}

INSTANTIATE_TEST_SUITE_P(Fonts, LargerText, ::testing::Values(0, 14),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return info.param == 0 ? std::string("DesktopFont") : std::to_string(info.param) + "pt";
                         });

}  // namespace
