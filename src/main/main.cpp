// Quillmere Accounting: the receivables books of a small company in one window.
#include <QApplication>

#include "kit/qt_ui.h"
#include "money/money_text.h"
#include "window/frm_ar.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setApplicationName(kit::ProgramTitle);
  kit::QtUi ui;
  window::frmAR window(ui, money::MoneyLocale::fromEnvironment());
  ui.setDialogParent(&window);
  window.show();
  return QApplication::exec();
}
