// Quillmere Accounting: the receivables books of a small company in one window.
//
//   quillmere [sales.iv] [customers.arl] [cash.cr]   the window, with the books named chosen
//   quillmere --help | --version                     answered on the terminal
#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QSettings>
#include <QTimer>
#include <cstring>

#include "kit/accessible.h"
#include "kit/program_style.h"
#include "kit/qt_ui.h"
#include "money/money_text.h"
#include "window/frm_ar.h"

namespace {

void NameTheProgram() {
  QCoreApplication::setApplicationName(kit::ProgramTitle);
  QCoreApplication::setApplicationVersion(QStringLiteral(QUILLMERE_VERSION));
  QCoreApplication::setOrganizationName(QStringLiteral("Quillmere"));
  QCoreApplication::setOrganizationDomain(QStringLiteral("quillmere.org"));
  // The window belongs to the desktop entry of this name (Wayland's application id).
  QGuiApplication::setDesktopFileName(QStringLiteral("org.quillmere.Accounting"));
}

// The books named on the command line. --help, --version and an unknown option are
// answered here, on the terminal, and end the program.
QStringList BooksNamed(const QCoreApplication& application) {
  QCommandLineParser parser;
  parser.setApplicationDescription(QCoreApplication::translate(
      "main", "Keeps the receivables books of a small company: sales invoices, a customer ledger and cash receipts."));
  parser.addHelpOption();
  parser.addVersionOption();
  parser.addPositionalArgument(
      QStringLiteral("books"),
      QCoreApplication::translate("main", "The books to open, in any order, told apart by extension: an invoice "
                                          "book (.iv), a ledger (.arl) and a cash receipts book (.cr)."),
      QStringLiteral("[book.iv] [book.arl] [book.cr]"));
  parser.process(application);
  return parser.positionalArguments();
}

// Whether the command line asks only for text (help or the version), which needs no display.
bool AsksOnlyForText(int argc, char** argv) {
  for (int i = 1; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
    for (const char* option : {"-h", "-?", "--help", "--help-all", "-v", "--version"})
      if (std::strcmp(argv[i], option) == 0) return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  NameTheProgram();
  if (AsksOnlyForText(argc, argv)) {
    QCoreApplication terminal(argc, argv);
    BooksNamed(terminal);  // prints and ends the program
    return 0;
  }
  QApplication application(argc, argv);  // takes Qt's own options (-style, -platform)
  kit::UseProgramStyle();
  // Before the accessibility bus first asks for the program's place in the tree.
  kit::InstallAccessibleInterfaces();
  const QStringList books = BooksNamed(application);
  kit::QtUi ui;
  window::frmAR window(ui, money::MoneyLocale::fromEnvironment());
  ui.setDialogParent(&window);
  // ~/.config/Quillmere/Accounting.conf: the books chosen last.
  QSettings settings(QStringLiteral("Quillmere"), QStringLiteral("Accounting"));
  window.rememberBooksIn(settings);
  window.show();
  // The books are chosen once the window is up, so its questions and messages have a
  // window to belong to.
  if (!books.isEmpty())
    QTimer::singleShot(0, &window, [&] { window.chooseBooksNamed(books, QDir::currentPath()); });
  return QApplication::exec();
}
