// frmAR: the one window of the program.
//
// It owns FormState, the Ui it was given, the menu, the tab control SSTab1 and the seven
// pages, and it dispatches every change of tab (SSTab1_Click) to the page being entered.
// A record page is built when its tab is first entered or the page is first used, so the
// window starts with the title page alone.
// Pages reach the window only through kit::Shell.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <array>
#include <functional>
#include <memory>

#include "kit/shell.h"
#include "window/book_arguments.h"
#include "window/tab_control.h"

class QAction;
class QLabel;
class QMenu;
class QSettings;

namespace invoices {
class InvoicePage;
}
namespace journal {
class JournalPage;
}
namespace ledger {
class LedgerPage;
}
namespace receipts {
class ReceiptsPage;
}
namespace schedule {
class SchedulePage;
}

namespace company {
class CompanyPage;
}
namespace kit {
class Page;
}
namespace reports {
class MonthEnd;
}

namespace window {

class frmAR : public QMainWindow, public kit::Shell {
  Q_OBJECT
 public:
  // `sys` carries every system call of the books (tests inject faults through it).
  frmAR(kit::Ui& ui, money::MoneyLocale locale, records::SysCalls& sys = records::RealSysCalls(),
        QWidget* parent = nullptr);
  ~frmAR() override;

  // What the pages reach through kit::Shell.
  kit::FormState& state() noexcept override { return state_; }
  kit::Ui& ui() noexcept override { return ui_; }
  const kit::FocusGate& focusGate() const noexcept override { return focusGate_; }
  QWidget& widget() noexcept override { return *this; }
  int currentTab() const override;
  // Runs SSTab1_Click for the tab selected, nested, before returning.
  void selectTab(int index) override;
  void SelectFrontTab() override;
  void setCaption(const QString& caption) override;

  void setTabsEnabled(bool enabled);
  bool tabsEnabled() const;
  // The wrong-file handling of the record tabs: the message, the tab control disabled,
  // the title tab shown. The path stays; the Files menu enables the tabs again.
  void wrongFile(const QString& message);

  QString caption() const;

  // Handlers of the window.
  void Form_Load();
  void mnuOpen_Click();
  void mnuOpenARL_Click();
  void mnuCashReceipts_Click();
  void mnuOpenLast_Click();
  void mnuExit_Click();

  // Keeps the books chosen last, and the folder the book dialogs start in, in `settings`
  // (which outlives the window). Without it the window remembers nothing between runs.
  void rememberBooksIn(QSettings& settings) { settings_ = &settings; }
  // Chooses the books named, each exactly as if it had been chosen in its Files menu
  // dialog: same checks, same messages, the same question before a new book is started.
  void chooseBooks(const BookPaths& books);
  // The books named on the command line, relative to `workingFolder`: one message for each
  // argument that names no single book, then the others are chosen.
  void chooseBooksNamed(const QStringList& arguments, const QString& workingFolder);
  void SSTab1_Click();

  // The controls, named as in the rest of the program.
  TabControl* SSTab1 = nullptr;
  QMenu* mnuFiles = nullptr;
  QAction* mnuOpen = nullptr;
  QAction* mnuOpenARL = nullptr;
  QAction* mnuCashReceipts = nullptr;
  QAction* mnuOpenLast = nullptr;
  QAction* mnuExit = nullptr;
  // The Reports menu, enabled with the tabs.
  QMenu* mnuReports = nullptr;
  QAction* mnuCustomerStatement = nullptr;
  QAction* mnuAllStatements = nullptr;
  QAction* mnuAgedReceivables = nullptr;
  reports::MonthEnd* monthEnd = nullptr;

  TabPage<ledger::LedgerPage> ledgerPage;
  TabPage<invoices::InvoicePage> invoicePage;
  TabPage<journal::JournalPage> journalPage;
  TabPage<receipts::ReceiptsPage> receiptsPage;
  TabPage<company::CompanyPage> companyPage;
  TabPage<schedule::SchedulePage> schedulePage;
  QWidget* titlePage = nullptr;

  // The Files menu's dialogs: their setup, and the name each returned last.
  static kit::FileDialogSpec CommonDialog1();
  static kit::FileDialogSpec CommonDialog2();
  static kit::FileDialogSpec CommonDialog3();
  QString CommonDialog1FileName;
  QString CommonDialog2FileName;
  QString CommonDialog3FileName;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void buildMenu();
  void buildTabs();
  void buildReportsMenu();
  // Runs a menu command that may store or read what is on screen: the field being edited
  // is left first (its handler stores into its own book; a field that refuses keeps the
  // focus and the command does not run) and the record shown is stored as leaving it
  // would, then the command runs guarded, its own focus
  // moves (dialogs, a page it hides) running no field handler.
  void runLeavingField(const std::function<void()>& command);
  void enableTabsWhenAllBooksChosen();
  // The dialog of an open command; a cancel keeps the name chosen in it before.
  void askForBook(const kit::FileDialogSpec& dialog, QString& dialogFileName);
  // The steps of an open command after its dialog, on the name the dialog holds.
  void openBook(Book book);
  // What follows a book being opened: remembered, listed on the title tab, and the tabs
  // enabled once all three are chosen.
  void bookChosen(Book book, const std::string& path);
  // Lists the three books chosen, by full path, on the title tab.
  void showChosenBooks();
  // Moves the focus out of a hidden page, should it be left there.
  void keepFocusVisible();

  // The page of the current tab, when it is one that may show a record.
  kit::Page* currentPage() const;
  // The record on the current page goes to its book before a Files menu command; false
  // when a field refused (and was reported): the command does not run.
  bool leaveCurrentPage();
  // Run as the tab control has moved to tab `index`: the page shown until now is left as
  // a user leaves a record, storing it first. When it holds edits, the tab goes back to it
  // while they are stored, and on only once they are (false either way: the move to
  // `index` has been dealt with here).
  bool leaveShownPage(int index);
  // Exit and the window's close button: the field being edited is left and the record on
  // screen stored, as Next would store it. When that is refused, one message says why and
  // asks whether to close without storing it (No, the default, keeps the window open).
  bool mayClose();
  // Closes every book; from now on nothing is stored.
  void shutDown();

  // The cases of SSTab1_Click.
  void enterLedgerTab();
  void enterInvoiceTab();
  void enterJournalTab();
  void enterReceiptsTab();
  void enterCompanyTab();
  void enterScheduleTab();

  // Runs one step of the invoice tab's entry; a file error shows its message and the step
  // is tried again until it succeeds (true) or the user gives up (false).
  template <class Step>
  bool retryFileStep(Step&& step);

  QLabel* titleHint_ = nullptr;
  QPointer<QWidget> shownPage_;  // the page on screen, for the tab change that leaves it
  bool closing_ = false;
  std::array<QLabel*, 3> titleBooks_{};  // by Book
  QSettings* settings_ = nullptr;
  kit::Ui& ui_;
  kit::FormState state_;
  kit::FocusGate focusGate_;
};

}  // namespace window
