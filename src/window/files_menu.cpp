// The Files menu: choosing the three books, choosing the last books again, and Exit.
#include <QDir>
#include <QFileInfo>
#include <QTabBar>

#include "kit/file_errors.h"
#include "kit/handler_guard.h"
#include "records/file_error.h"
#include "records/file_table.h"
#include "window/frm_ar.h"
#include "window/last_books.h"
#include "window/tab_control.h"

namespace window {
namespace {

// What differs between the three open commands once their dialog has answered.
struct OpenCommand {
  QString& dialogFileName;
  bool closeAllFirst;
  records::OpenedFile (*open)(records::FileTable&, const std::string&);
  Book book;
};

// A name that does not exist would start a new, empty book, and a typo ("sale.iv") would
// split the books in two: the user is asked first, and No (the default) creates nothing.
// Where the folder is missing too there is nothing to start: the user is told so.
bool MayOpenBook(kit::Ui& ui, const QString& path, Book book) {
  const QFileInfo file(path);
  if (file.exists()) return true;
  if (!file.absoluteDir().exists()) {
    ui.messageBox(frmAR::tr("%1 cannot be opened: the folder %2 does not exist.")
                      .arg(file.fileName(), QDir::toNativeSeparators(file.absolutePath())),
                  kit::MsgStyle::Critical);
    return false;
  }
  const QString question =
      frmAR::tr("%1 does not exist. Start a new, empty %2 with this name?").arg(file.fileName(), BookWords(book));
  return ui.messageBox(question, kit::MsgStyle::YesNo | kit::MsgStyle::Question | kit::MsgStyle::SecondButtonDefault) ==
         kit::Answer::Yes;
}

}  // namespace

kit::FileDialogSpec frmAR::CommonDialog1() {
  return {tr("Open Invoice File"), 4,
          QStringLiteral("All Files (*.*)|*.*|Invoice File (*.iv)|*.iv|AR Ledger File (*.arl)|*.arl|"
                         "Cash Receipts (*.cr)|*.cr|"),
          2, false};
}

kit::FileDialogSpec frmAR::CommonDialog2() {
  return {tr("Open Accounts Receivable Ledger File"), 4,
          QStringLiteral("All Files (*.*)|*.*|AR Ledger File (*.arl)|*.arl|Invoice Files (*.iv)|*.iv*"), 2, false};
}

kit::FileDialogSpec frmAR::CommonDialog3() {
  return {tr("Open Cash Receipts File"), 4,
          QStringLiteral("All Files (*.*)|*.*|Invoice Files (*.iv)|*.iv*|AR Ledger File (*.arl)|*.arl|"
                         "Cash Receipts File (*.cr)|*.cr|"),
          4, false};
}

// Shared by the three open commands once the dialog has answered (a cancel keeps the name
// chosen before, which is then opened again): ask before a new book is started, close
// first where asked, open the file and remember its path; any failure ends the command
// there. Returns the path opened.
static std::optional<std::string> RunOpenCommand(frmAR& window, const OpenCommand& command) {
  kit::FormState& s = window.state();
  const std::string path = command.dialogFileName.toStdString();
  if (path.empty()) return std::nullopt;
  if (!MayOpenBook(window.ui(), command.dialogFileName, command.book)) return std::nullopt;
  // A tab showing a record would go on writing into whatever file was opened last: leave
  // it (its field handlers still store into its own file) before any file is closed.
  if (window.currentTab() != kit::Tab::Title && window.currentTab() != kit::Tab::Company) window.SelectFrontTab();
  if (command.closeAllFirst) s.Files.closeAll();
  try {
    const records::OpenedFile opened = command.open(s.Files, path);
    s.FileNumber = opened.number;
    return path;
  } catch (const records::BookInUse& e) {
    // Not silent: the user could not tell why the book does not open, and the other
    // window is where to go on with it.
    window.ui().messageBox(kit::BookInUseMessage(e.path()), kit::MsgStyle::Critical);
    return std::nullopt;
  } catch (const records::FileError&) {
    return std::nullopt;  // the command ends silently; the path is not remembered
  }
}

void frmAR::mnuOpen_Click() {
  askForBook(CommonDialog1(), CommonDialog1FileName);
  openBook(Book::Invoices);
}

void frmAR::mnuOpenARL_Click() {
  askForBook(CommonDialog2(), CommonDialog2FileName);
  openBook(Book::Ledger);
}

void frmAR::mnuCashReceipts_Click() {
  askForBook(CommonDialog3(), CommonDialog3FileName);
  openBook(Book::Receipts);
}

void frmAR::askForBook(const kit::FileDialogSpec& dialog, QString& dialogFileName) {
  // A dialog starts at the name chosen in it before; the first time, in the folder of the
  // book chosen last (in this run or an earlier one), where the other books usually are.
  const QString start = dialogFileName.isEmpty() && settings_ ? LastBookFolder(*settings_) : dialogFileName;
  if (auto chosen = ui_.fileDialog(dialog, start)) dialogFileName = *chosen;
}

void frmAR::openBook(Book book) {
  std::optional<std::string> path;
  switch (book) {
    case Book::Invoices:
      path = RunOpenCommand(*this, {CommonDialog1FileName, !state_.FileName.empty(), &records::OpenFile, book});
      if (!path) return;
      state_.InvoiceRecordLength = records::InvoiceRecord::Length;
      state_.InvoiceFileName = *path;
      break;
    case Book::Ledger:
      path = RunOpenCommand(*this, {CommonDialog2FileName, !state_.LedgerFileName.empty(), &records::OpenARLFile, book});
      if (!path) return;
      state_.LedgerRecordLength = records::LedgerRecord::Length;
      state_.LedgerFileName = *path;
      break;
    case Book::Receipts:
      path = RunOpenCommand(*this, {CommonDialog3FileName, false, &records::OpenCRFile, book});
      if (!path) return;
      state_.ReceiptRecordLength = records::CashReceiptRecord::Length;
      state_.ReceiptFileName = *path;
      break;
  }
  bookChosen(book, *path);
}

void frmAR::bookChosen(Book book, const std::string& path) {
  if (settings_) RememberBook(*settings_, book, QFileInfo(QString::fromStdString(path)).absoluteFilePath());
  showChosenBooks();
  enableTabsWhenAllBooksChosen();
}

void frmAR::chooseBooks(const BookPaths& books) {
  std::array<QString*, 3> dialogFileNames{&CommonDialog1FileName, &CommonDialog2FileName, &CommonDialog3FileName};
  for (Book book : AllBooks) {
    if (books[book].isEmpty()) continue;
    *dialogFileNames[static_cast<std::size_t>(book)] = books[book];
    openBook(book);
  }
}

void frmAR::chooseBooksNamed(const QStringList& arguments, const QString& workingFolder) {
  kit::Guarded(ui_, [&] {
    const BookArguments named = ParseBookArguments(arguments, workingFolder);
    for (const QString& problem : named.problems) ui_.messageBox(problem, kit::MsgStyle::Critical);
    chooseBooks(named.books);
  });
}

void frmAR::mnuOpenLast_Click() {
  const BookPaths last = settings_ ? LastBooks(*settings_) : BookPaths{};
  if (last == BookPaths{}) {
    ui_.messageBox(tr("No books have been chosen yet. Choose the invoice, ledger and cash receipts files from "
                      "the Files menu; the next time, Open Last Books chooses them again."),
                   kit::MsgStyle::Exclamation);
    return;
  }
  // A book that is gone is named, never started anew: the user moved or renamed it, and
  // an empty book in its place would hide that.
  BookPaths present;
  QStringList gone;
  for (Book book : AllBooks) {
    if (last[book].isEmpty()) continue;
    if (QFileInfo::exists(last[book]))
      present[book] = last[book];
    else
      gone << tr("The %1 chosen last, %2, is not there any more.").arg(BookWords(book), last[book]);
  }
  chooseBooks(present);
  if (!gone.isEmpty()) {
    gone << (gone.size() == 1 ? tr("Choose it from the Files menu.") : tr("Choose them from the Files menu."));
    ui_.messageBox(gone.join(QLatin1Char('\n')), kit::MsgStyle::Exclamation);
  }
}

void frmAR::enableTabsWhenAllBooksChosen() {
  if (state_.InvoiceFileName.empty() || state_.LedgerFileName.empty() || state_.ReceiptFileName.empty()) return;
  setTabsEnabled(true);
  // The title tab holds nothing to focus: the keyboard goes on from the tabs (Ctrl+Tab,
  // the arrow keys), never from the menu bar or nowhere.
  const QWidget* focused = focusWidget();
  if (!focused || !SSTab1->isAncestorOf(focused)) SSTab1->tabBar()->setFocus(Qt::OtherFocusReason);
}

void frmAR::mnuExit_Click() {
  if (!mayClose()) return;
  shutDown();
  ui_.endProgram();
}

}  // namespace window
