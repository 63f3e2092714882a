// The program's style reads the menu bar's icon for the menus that do not fit only when
// it is drawn; the user then sees the desktop style's own icon.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QProxyStyle>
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

}  // namespace
