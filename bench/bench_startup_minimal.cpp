// The floor for bench_startup_window: a bare Qt main window with a menu bar, built and
// linked the same way, shown and waited for.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QTest>
#include <cstdlib>

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication application(argc, argv);
  QMainWindow window;
  window.menuBar()->addMenu(QStringLiteral("&Files"));
  window.resize(960, 720);
  window.show();
  return QTest::qWaitForWindowExposed(&window) ? 0 : 1;
}
