// The program's style reads the menu bar's icon for the menus that do not fit only when
// it is drawn; the user then sees the desktop style's own icon. It draws a tab widget's
// frame pixel for pixel as the desktop style does, without starting Qt's painting threads.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOptionTabWidgetFrame>
#include <QTabBar>
#include <QToolButton>

namespace {

QImage ImageOf(const QIcon& icon, int side) { return icon.pixmap(QSize(side, side)).toImage(); }

TEST(ProgramStyle, TheMenuBarButtonForMenusThatDoNotFitShowsTheDesktopStylesIcon) {
  ASSERT_TRUE(QApplication::style()->inherits("QProxyStyle")) << "the tests run in the program's style";
  // The desktop's style, as it gives the icon without the program's style in between.
  QProxyStyle desktop;
  const QIcon expected = desktop.standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton);
  ASSERT_FALSE(ImageOf(expected, 16).isNull());

  QMainWindow window;
  for (const char* title : {"&Files", "&Reports", "A very long menu title", "Another long menu title"})
    window.menuBar()->addMenu(QString::fromLatin1(title));
  window.resize(120, 200);  // too narrow for the menus
  window.show();
  QApplication::processEvents();
  auto* button = window.menuBar()->findChild<QToolButton*>(QStringLiteral("qt_menubar_ext_button"));
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(button->isVisible());
  for (const int side : {16, 32}) {
    EXPECT_EQ(ImageOf(button->icon(), side), ImageOf(expected, side)) << side << " pixels";
    EXPECT_EQ(button->icon().actualSize(QSize(side, side)), expected.actualSize(QSize(side, side))) << side;
  }
  // Drawn at the button's size as the desktop style draws it.
  QImage drawn(button->iconSize(), QImage::Format_ARGB32_Premultiplied), wanted = drawn;
  drawn.fill(Qt::transparent);
  wanted.fill(Qt::transparent);
  {
    QPainter painter(&drawn);
    button->icon().paint(&painter, drawn.rect());
  }
  {
    QPainter painter(&wanted);
    expected.paint(&painter, wanted.rect());
  }
  EXPECT_EQ(drawn, wanted);
}

struct FrameCase {
  QSize size;  // of the frame, in the painter's (logical) pixels
  qreal scale;  // device pixels to a logical one
  QTabBar::Shape shape;
  bool enabled;
  QPoint moved = {};  // the painter's translation, as a widget's within its window
  bool clipped = true;  // by a clip of the painter's own, as well as the image's edges
};

// The frame drawn by `style` at (3, 5) of an opaque image (so its translucent lines show
// what they blend with), under a clip that cuts it across at an odd row unless not
// `clipped`.
QImage TabFrame(const QStyle& style, const FrameCase& frame) {
  const QSize logical = frame.size + QSize(6, 10);
  QImage image((QSizeF(logical) * frame.scale).toSize(), QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(frame.scale);
  image.fill(QColor(200, 120, 40));
  QStyleOptionTabWidgetFrame option;
  option.rect = QRect(QPoint(3, 5), frame.size);
  option.shape = frame.shape;
  option.palette = QApplication::palette();
  option.state = frame.enabled ? QStyle::State_Enabled : QStyle::State_None;
  if (!frame.enabled) option.palette.setCurrentColorGroup(QPalette::Disabled);
  QPainter painter(&image);
  painter.translate(frame.moved);
  if (frame.clipped)
    painter.setClipRegion(QRegion(0, 0, logical.width(), 77) + QRegion(0, 80, logical.width() / 2, logical.height()));
  style.drawPrimitive(QStyle::PE_FrameTabWidget, &option, &painter);
  return image;
}

TEST(TabFrame, IsDrawnPixelForPixelAsTheDesktopStyleDrawsIt) {
  ASSERT_TRUE(QApplication::style()->inherits("QProxyStyle")) << "the tests run in the program's style";
  const QProxyStyle desktop;
  const FrameCase cases[] = {
      {{960, 690}, 1, QTabBar::RoundedNorth, true},  {{960, 690}, 1, QTabBar::RoundedSouth, true},
      {{400, 300}, 1, QTabBar::RoundedWest, false},  {{400, 300}, 1, QTabBar::TriangularEast, true},
      {{200, 95}, 1, QTabBar::RoundedNorth, true},   {{200, 96}, 1, QTabBar::RoundedNorth, true},
      {{200, 129}, 1, QTabBar::RoundedSouth, true},  {{30, 2}, 1, QTabBar::RoundedNorth, true},
      {{300, 250}, 1, QTabBar::RoundedNorth, true, {7, -11}},
      {{960, 690}, 1, QTabBar::RoundedNorth, true, {}, false},
      {{300, 250}, 1, QTabBar::RoundedSouth, true, {0, 9}, false},
      {{500, 333}, 1.25, QTabBar::RoundedNorth, true}, {{500, 333}, 1.5, QTabBar::RoundedSouth, true},
      {{500, 333}, 1.75, QTabBar::RoundedNorth, false}, {{500, 333}, 2, QTabBar::RoundedNorth, true},
      {{500, 333}, 3, QTabBar::RoundedSouth, true},   {{500, 333}, 1.3, QTabBar::RoundedNorth, true},
      {{500, 333}, 1.1, QTabBar::RoundedSouth, true},  {{300, 96}, 2, QTabBar::RoundedNorth, true},
      {{300, 119}, 1.5, QTabBar::RoundedNorth, true},
  };
  for (const FrameCase& frame : cases) {
    const QImage drawn = TabFrame(*QApplication::style(), frame);
    EXPECT_EQ(drawn, TabFrame(desktop, frame))
        << frame.size.width() << "x" << frame.size.height() << " at " << frame.scale << ", shape " << frame.shape;
  }
}

int ThreadsOfThisProcess() {
  return static_cast<int>(
      QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

// A suite of its own, so that no other test has started Qt's painting threads in the same
// process before it counts.
TEST(TabFrameThreads, DrawingATallFrameStartsNoThread) {
  const int before = ThreadsOfThisProcess();
  ASSERT_GT(before, 0);
  const FrameCase frame{{960, 690}, 1, QTabBar::RoundedNorth, true};
  TabFrame(*QApplication::style(), frame);
  EXPECT_EQ(ThreadsOfThisProcess(), before);
}

}  // namespace
