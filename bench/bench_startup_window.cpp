// Start-up to a shown window: builds the program's window exactly as main() does, shows
// it, waits until it is exposed and exits. Run it under `/usr/bin/time -v` beside
// bench_startup_minimal (a bare Qt window built the same way) to compare start-up time
// and resident memory:
//   for i in 1 2 3 4 5; do /usr/bin/time -f "%e s %M KiB" ./bench_startup_window; done
#include <QApplication>
#include <QTest>
#include <cstdlib>

#include "kit/program_style.h"
#include "kit/qt_ui.h"
#include "money/money_text.h"
#include "window/frm_ar.h"

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication application(argc, argv);
  kit::UseProgramStyle();
  kit::QtUi ui;
  window::frmAR window(ui, money::MoneyLocale::fromEnvironment());
  ui.setDialogParent(&window);
  window.show();
  return QTest::qWaitForWindowExposed(&window) ? 0 : 1;
}
