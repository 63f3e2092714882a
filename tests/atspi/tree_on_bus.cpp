// The program as a screen reader meets it through the accessibility bus: the real window
// on the sample books, a journal grid's context menu opened from the keyboard, then a
// message box, while a reader (the script named on the command line) walks the bus's tree
// and says on its output how far it has got:
//   "listening"  it hears the bus's events: the menu is opened
//   "menu read"  it found the menu and its items: the menu closes, the message box opens
// The script's exit status, once it ends, is this program's.
//
//   tree_on_bus <books folder> <python> <script>
#include <QApplication>
#include <QMenu>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <cstdio>

#include "journal/journal_page.h"
#include "kit/accessible.h"
#include "kit/qt_ui.h"
#include "kit/shell.h"
#include "money/money_text.h"
#include "window/frm_ar.h"

namespace {

// What the reader is told to look for is what the steps below open.
constexpr const char* MessageText = "Post the unposted invoices now?";

// Far longer than the walk takes; a reader that hangs fails the check instead of blocking it.
constexpr int GiveUpAfterMs = 90'000;

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  kit::InstallAccessibleInterfaces();
  if (argc != 4) {
    std::fprintf(stderr, "usage: tree_on_bus <books folder> <python> <script>\n");
    return 2;
  }
  const QString books = QString::fromLocal8Bit(argv[1]);
  kit::QtUi ui;
  window::frmAR window(ui, money::MoneyLocale("en_US"));
  ui.setDialogParent(&window);
  window.show();
  window.chooseBooksNamed({"sales.iv", "customers.arl", "cash.cr"}, books);
  window.selectTab(kit::Tab::Journal);
  kit::Grid* grid = window.journalPage->grdTable;
  grid->setFocus();

  QProcess reader;
  reader.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  int status = 1;
  bool boxAsked = false;
  QObject::connect(&reader, &QProcess::readyReadStandardOutput, &window, [&] {
    while (reader.canReadLine()) {
      const QByteArray line = reader.readLine().trimmed();
      std::printf("reader: %s\n", line.constData());
      std::fflush(stdout);
      if (line == "listening") {
        // The bus tells the program of the new listener by a signal of its own: let it
        // arrive before the menu opens.
        QTimer::singleShot(1000, grid, [grid] { QTest::keyClick(grid, Qt::Key_F10, Qt::ShiftModifier); });
      } else if (line == "menu read" && !boxAsked) {
        boxAsked = true;
        QTimer::singleShot(0, &window, [&] {
          if (QWidget* menu = QApplication::activePopupWidget()) menu->close();
          ui.messageBox(QString::fromLatin1(MessageText), kit::MsgStyle::Question | kit::MsgStyle::YesNo);
        });
      }
    }
  });
  QObject::connect(&reader, &QProcess::finished, &window, [&](int exitCode, QProcess::ExitStatus how) {
    status = how == QProcess::NormalExit ? exitCode : 1;
    if (QWidget* box = QApplication::activeModalWidget()) box->close();
    QTimer::singleShot(0, &application, [&] { QApplication::exit(status); });
  });
  QObject::connect(&reader, &QProcess::errorOccurred, &window, [&](QProcess::ProcessError) {
    std::fprintf(stderr, "the reader did not run: %s\n", qPrintable(reader.errorString()));
    QApplication::exit(1);
  });
  QTimer::singleShot(GiveUpAfterMs, &application, [&] {
    std::fprintf(stderr, "the reader did not finish in time\n");
    reader.kill();
    QApplication::exit(1);
  });
  reader.start(QString::fromLocal8Bit(argv[2]),
               {QString::fromLocal8Bit(argv[3]), QString::number(QCoreApplication::applicationPid()),
                QString::fromLatin1(MessageText)});
  const int result = QApplication::exec();
  reader.waitForFinished(5000);
  return result;
}
