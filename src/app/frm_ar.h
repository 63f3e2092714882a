// frmAR: the one window of the program.
//
// It owns FormState, the Ui it was given, the menu, the tab control SSTab1 and the seven
// pages, and it dispatches every change of tab (SSTab1_Click) to the page being entered.
// Pages reach each other only through the window.
#pragma once

#include <QMainWindow>
#include <QString>
#include <memory>

#include "app/form_state.h"
#include "app/lost_focus.h"
#include "app/ui.h"

class QAction;
class QLabel;
class QMenu;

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

namespace app {

class CompanyPage;
class TabControl;

namespace Tab {
inline constexpr int Ledger = 0;
inline constexpr int Invoices = 1;
inline constexpr int Journal = 2;
inline constexpr int Receipts = 3;
inline constexpr int Company = 4;
inline constexpr int Schedule = 5;
inline constexpr int Title = 6;
}  // namespace Tab

class frmAR : public QMainWindow {
  Q_OBJECT
 public:
  // `sys` carries every system call of the books (tests inject faults through it).
  frmAR(Ui& ui, money::MoneyLocale locale, records::SysCalls& sys = records::RealSysCalls(),
        QWidget* parent = nullptr);
  ~frmAR() override;

  FormState& state() noexcept { return state_; }
  Ui& ui() noexcept { return ui_; }
  const FocusGate& focusGate() const noexcept { return focusGate_; }

  // The tab control.
  int currentTab() const;
  // Selects a tab by program: runs SSTab1_Click for it at once, nested, before returning.
  // Selecting the tab already shown does nothing, as a click on it would not.
  void selectTab(int index);
  void SelectFrontTab();
  void setTabsEnabled(bool enabled);
  bool tabsEnabled() const;
  // The wrong-file handling of the record tabs: the message, the tab control disabled,
  // the title tab shown. The path stays; the Files menu enables the tabs again.
  void wrongFile(const QString& message);

  // The window caption (the record counter while a record tab shows a record).
  void setCaption(const QString& caption);
  QString caption() const;

  // Handlers of the window.
  void Form_Load();
  void mnuOpen_Click();
  void mnuOpenARL_Click();
  void mnuCashReceipts_Click();
  void mnuExit_Click();
  void SSTab1_Click();

  // The controls, named as in the rest of the program.
  TabControl* SSTab1 = nullptr;
  QMenu* mnuFiles = nullptr;
  QAction* mnuOpen = nullptr;
  QAction* mnuOpenARL = nullptr;
  QAction* mnuCashReceipts = nullptr;
  QAction* mnuExit = nullptr;

  ledger::LedgerPage* ledgerPage = nullptr;
  invoices::InvoicePage* invoicePage = nullptr;
  journal::JournalPage* journalPage = nullptr;
  receipts::ReceiptsPage* receiptsPage = nullptr;
  CompanyPage* companyPage = nullptr;
  schedule::SchedulePage* schedulePage = nullptr;
  QWidget* titlePage = nullptr;

  // The Files menu's dialogs: their setup, and the name each returned last.
  static FileDialogSpec CommonDialog1();
  static FileDialogSpec CommonDialog2();
  static FileDialogSpec CommonDialog3();
  QString CommonDialog1FileName;
  QString CommonDialog2FileName;
  QString CommonDialog3FileName;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void buildMenu();
  void buildTabs();
  void enableTabsWhenAllBooksChosen();
  // Moves the focus out of a hidden page, should it be left there.
  void keepFocusVisible();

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
  Ui& ui_;
  FormState state_;
  FocusGate focusGate_;
};

}  // namespace app
