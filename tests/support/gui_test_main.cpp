// Test main for the window's tests: one QApplication for the whole program, offscreen
// unless the environment chose a platform.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>
#include <cstdlib>

#include "kit/program_style.h"

namespace {

QtMessageHandler defaultHandler = nullptr;

// The offscreen platform warns about window size hints on every window shown; nothing a
// test can act on.
void QuietOffscreenWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message.contains(QLatin1String("propagateSizeHints"))) return;
  if (defaultHandler) defaultHandler(type, context, message);
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  // Settings a test writes (the books chosen last) never reach the user's own: the
  // program's settings folder is one of the test program's, removed at the end.
  QTemporaryDir configHome;
  setenv("XDG_CONFIG_HOME", configHome.path().toLocal8Bit().constData(), 1);
  defaultHandler = qInstallMessageHandler(QuietOffscreenWarnings);
  QApplication application(argc, argv);
  kit::UseProgramStyle();  // the window is tested in the style the program uses
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
