// Quillmere Accounting: the receivables books of a small company in one window.
#include <QApplication>

#include "app/frm_ar.h"
#include "app/qt_ui.h"
#include "money/money_text.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setApplicationName(app::ProgramTitle);
  app::QtUi ui;
  app::frmAR window(ui, money::MoneyLocale::fromEnvironment());
  ui.setDialogParent(&window);
  window.show();
  return QApplication::exec();
}
