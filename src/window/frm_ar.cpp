#include "window/frm_ar.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QMenuBar>
#include <QSignalBlocker>
#include <QTabBar>
#include <QVBoxLayout>

#include "company/company_page.h"
#include "invoices/invoice_page.h"
#include "journal/journal_page.h"
#include "kit/accessible.h"
#include "kit/button_keys.h"
#include "kit/field_problem.h"
#include "kit/handler_guard.h"
#include "kit/page.h"
#include "ledger/ledger_page.h"
#include "receipts/receipts_page.h"
#include "schedule/schedule_page.h"
#include "window/tab_control.h"

namespace window {
namespace {

// The books chosen, one row each, by full path; a path shown can be selected, to be copied
// (see showChosenBooks).
QWidget* MakeBookList(std::array<QLabel*, 3>& paths) {
  auto* list = new QWidget;
  auto* form = new QFormLayout(list);
  const struct {
    Book book;
    const char* name;
    const char* caption;
  } rows[] = {{Book::Invoices, "titleInvoiceBook", QT_TRANSLATE_NOOP("window::frmAR", "Invoices:")},
              {Book::Ledger, "titleLedgerBook", QT_TRANSLATE_NOOP("window::frmAR", "Ledger:")},
              {Book::Receipts, "titleReceiptsBook", QT_TRANSLATE_NOOP("window::frmAR", "Cash receipts:")}};
  for (const auto& row : rows) {
    auto* path = new QLabel(list);
    path->setObjectName(QString::fromLatin1(row.name));
    path->setTextFormat(Qt::PlainText);  // a path may hold any character, "<" too
    // No name of its own: a screen reader reads the path itself, labelled by its caption
    // (the row's label is its buddy).
    form->addRow(frmAR::tr(row.caption), path);
    paths[static_cast<std::size_t>(row.book)] = path;
  }
  return list;
}

QWidget* MakeTitlePage(QLabel*& hint, std::array<QLabel*, 3>& books) {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  auto* title = new QLabel(kit::ProgramTitle, page);
  QFont font = title->font();
  font.setPointSize(font.pointSize() * 2);
  font.setBold(true);
  title->setFont(font);
  hint = new QLabel(page);
  hint->setObjectName(QStringLiteral("titleHint"));
  hint->setAlignment(Qt::AlignCenter);
  hint->setWordWrap(true);
  layout->addStretch();
  layout->addWidget(title, 0, Qt::AlignHCenter);
  layout->addWidget(hint);
  layout->addWidget(MakeBookList(books), 0, Qt::AlignHCenter);
  layout->addStretch();
  return page;
}

}  // namespace

frmAR::frmAR(kit::Ui& ui, money::MoneyLocale locale, records::SysCalls& sys, QWidget* parent)
    : QMainWindow(parent), ui_(ui), state_(std::move(locale), sys) {
  kit::InstallAccessibleInterfaces();
  setObjectName(QStringLiteral("frmAR"));
  setWindowTitle(kit::ProgramTitle);
  buildMenu();
  buildTabs();
  buildReportsMenu();
  kit::PressButtonsFromTheKeyboard(*this);
  resize(960, 720);
  Form_Load();
}

frmAR::~frmAR() {
  // Closing stores nothing: switch the lost-focus handlers off before the pages go, while
  // the state they use still exists.
  focusGate_.close();
  delete takeCentralWidget();
}

void frmAR::buildMenu() {
  mnuFiles = menuBar()->addMenu(tr("&Files"));
  mnuFiles->setObjectName(QStringLiteral("mnuFiles"));
  const auto item = [this](const char* name, const QString& caption, void (frmAR::*handler)()) {
    QAction* action = mnuFiles->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    connect(action, &QAction::triggered, this, [this, handler] {
      frmAR* const window = this;
      kit::Guarded(ui_, [window, handler] { (window->*handler)(); });
    });
    return action;
  };
  // Opening a book leaves the field being edited first, as a click elsewhere would (the
  // menu's own focus change is no departure): its handler stores into its own book, and a
  // field that refuses keeps the focus and the command does not run. Then the record on
  // screen is stored, as leaving it by a tab would. The command's own focus moves
  // (dialogs, the page it hides) then run no field handler.
  const auto leavingItem = [this, item](const char* name, const QString& caption, void (frmAR::*handler)()) {
    QAction* action = mnuFiles->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    connect(action, &QAction::triggered, this, [this, handler] {
      frmAR* const window = this;
      runLeavingField([window, handler] { (window->*handler)(); });
    });
    return action;
  };
  mnuOpen = leavingItem("mnuOpen", tr("&Open Invoice Files"), &frmAR::mnuOpen_Click);
  mnuOpenARL = leavingItem("mnuOpenARL", tr("Open &Accounts Receivable Ledger File"), &frmAR::mnuOpenARL_Click);
  mnuCashReceipts = leavingItem("mnuCashReceipts", tr("Open Cash &Receipts File"), &frmAR::mnuCashReceipts_Click);
  mnuOpenLast = leavingItem("mnuOpenLast", tr("Open &Last Books"), &frmAR::mnuOpenLast_Click);
  // Exit leaves the field being edited itself (mayClose), reporting a refusal its own way.
  mnuExit = item("mnuExit", tr("&Exit"), &frmAR::mnuExit_Click);
}

void frmAR::runLeavingField(const std::function<void()>& command) {
  if (!focusGate_.leaveFocusedField(*this) || !leaveCurrentPage()) return;
  const kit::FocusGate::Suspend quiet(focusGate_);
  kit::Guarded(ui_, command);
}

void frmAR::buildTabs() {
  SSTab1 = new TabControl(this);
  SSTab1->setObjectName(QStringLiteral("SSTab1"));
  SSTab1->setFocusGate(focusGate_);
  SSTab1->addPageTab([this] { return new ledger::LedgerPage(*this); }, tr("AR Ledger"));
  SSTab1->addPageTab([this] { return new invoices::InvoicePage(*this); }, tr("Sales Invoices"));
  SSTab1->addPageTab([this] { return new journal::JournalPage(*this, *ledgerPage); }, tr("Sales Journal"));
  SSTab1->addPageTab([this] { return new receipts::ReceiptsPage(*this, *ledgerPage); }, tr("Cash Receipts"));
  SSTab1->addPageTab([this] { return new company::CompanyPage(*this); }, tr("Company /Customer Info."));
  SSTab1->addPageTab([this] { return new schedule::SchedulePage(*this); }, tr("Schedule of AR"));
  titlePage = MakeTitlePage(titleHint_, titleBooks_);
  SSTab1->addTab(titlePage, kit::ProgramTitle);
  ledgerPage = {*SSTab1, kit::Tab::Ledger};
  invoicePage = {*SSTab1, kit::Tab::Invoices};
  journalPage = {*SSTab1, kit::Tab::Journal};
  receiptsPage = {*SSTab1, kit::Tab::Receipts};
  companyPage = {*SSTab1, kit::Tab::Company};
  schedulePage = {*SSTab1, kit::Tab::Schedule};
  setCentralWidget(SSTab1);
  // The first tab's stand-in is current until Form_Load shows the title tab: no page yet.
  shownPage_ = nullptr;
  connect(SSTab1, &QTabWidget::currentChanged, this, [this](int index) {
    // Whatever moved the tab (a click, Ctrl+Tab, the keys of the tab bar, a button, a
    // posting), the record on the page left goes to its book first.
    if (!leaveShownPage(index)) return;
    shownPage_ = SSTab1->currentWidget();
    // The user's departure from a field has run its handler before the tab changed (see
    // TabControl). Focus moves while a tab is prepared are the program's own: Qt giving
    // the page back its last focused field, a page hidden again by a refused file.
    const kit::FocusGate::Suspend quiet(focusGate_);
    kit::Guarded(ui_, [this] { SSTab1_Click(); });
  });
}

kit::Page* frmAR::currentPage() const { return qobject_cast<kit::Page*>(SSTab1->currentWidget()); }

bool frmAR::leaveCurrentPage() {
  bool stored = false;
  kit::Guarded(ui_, [&] { stored = !currentPage() || currentPage()->storeBeforeLeaving(); });
  return stored;
}

bool frmAR::leaveShownPage(int index) {
  auto* left = qobject_cast<kit::Page*>(shownPage_.data());
  if (!left || left == SSTab1->widget(index) || !left->holdsEdits()) return true;
  {
    // Back on the record before anything is said about it, without preparing its tab anew.
    const QSignalBlocker quiet(SSTab1);
    SSTab1->setCurrentWidget(left);
  }
  bool stored = false;
  kit::Guarded(ui_, [&] { stored = left->storeBeforeLeaving(); });
  if (stored) SSTab1->setCurrentIndex(index);  // this handler again, with nothing left to store
  return false;
}

void frmAR::Form_Load() {
  setTabsEnabled(false);
  SelectFrontTab();
  showChosenBooks();
}

void frmAR::showChosenBooks() {
  const std::array<const std::string*, 3> paths{&state_.InvoiceFileName, &state_.LedgerFileName,
                                                &state_.ReceiptFileName};
  for (std::size_t i = 0; i < paths.size(); ++i) {
    const bool chosen = !paths[i]->empty();
    const QString path = QString::fromStdString(*paths[i]);
    titleBooks_[i]->setText(chosen ? QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()) : tr("(not chosen)"));
    // "(not chosen)" has nothing to copy; a label that can be selected holds a text
    // document of its own, which the window's first frame need not make.
    titleBooks_[i]->setTextInteractionFlags(chosen ? Qt::TextSelectableByMouse : Qt::NoTextInteraction);
  }
}

int frmAR::currentTab() const { return SSTab1->currentIndex(); }

void frmAR::selectTab(int index) {
  if (index == SSTab1->currentIndex()) return;
  {
    // A change of tab by program is no departure of the user's: the page it hides may
    // hold the focus, and Qt moving it away must run no field handler.
    const kit::FocusGate::Suspend quiet(focusGate_);
    SSTab1->setCurrentIndex(index);  // emits currentChanged, which runs SSTab1_Click now
  }
  keepFocusVisible();
}

void frmAR::keepFocusVisible() {
  // Keystrokes must never go to a field the user cannot see: while the window is not
  // active (a dialog just closed, under a window manager) Qt keeps a hidden page's field as
  // the window's focus.
  QWidget* focused = focusWidget();
  if (focused && !focused->isVisible()) {
    const kit::FocusGate::Suspend quiet(focusGate_);
    if (SSTab1->tabBar()->isEnabled())
      SSTab1->tabBar()->setFocus(Qt::OtherFocusReason);
    else
      focused->clearFocus();
  }
}

void frmAR::SelectFrontTab() { selectTab(kit::Tab::Title); }

void frmAR::setTabsEnabled(bool enabled) {
  SSTab1->setUserChangesEnabled(enabled);
  mnuReports->menuAction()->setEnabled(enabled);
  // The title tab says what to do next.
  titleHint_->setText(enabled ? tr("The books are open. Choose a tab above (Ctrl+Tab moves from tab to tab) to "
                                   "work on invoices, the ledger or cash receipts.")
                              : tr("Choose the invoice, ledger and cash receipts files from the Files menu "
                                   "(Alt+F) to open the books."));
}

bool frmAR::tabsEnabled() const { return SSTab1->userChangesEnabled(); }

void frmAR::wrongFile(const QString& message) {
  ui_.messageBox(message, kit::MsgStyle::Critical);
  setTabsEnabled(false);
  SelectFrontTab();
}

void frmAR::setCaption(const QString& caption) { setWindowTitle(caption); }

QString frmAR::caption() const { return windowTitle(); }

bool frmAR::mayClose() {
  std::optional<kit::Refusal> refusal;
  {
    kit::FocusGate::Collect collect(focusGate_);
    focusGate_.leaveFocusedField(*this);
    refusal = collect.take();
  }
  if (!refusal && currentPage()) {
    try {
      currentPage()->storeEdits();
    } catch (const kit::FieldProblem& problem) {
      refusal = kit::Refusal{problem.field(), problem.message()};
    } catch (...) {
      refusal = kit::Refusal{nullptr, kit::UnhandledErrorMessage(std::current_exception())};
    }
  }
  if (!refusal) return true;
  const QString question = tr("%1\n\nClose without storing this record?").arg(refusal->message);
  if (ui_.messageBox(question, kit::MsgStyle::Exclamation | kit::MsgStyle::YesNo | kit::MsgStyle::SecondButtonDefault) ==
      kit::Answer::Yes)
    return true;
  if (refusal->field) focusGate_.sendFocusBack(refusal->field);
  return false;
}

void frmAR::shutDown() {
  closing_ = true;
  focusGate_.close();
  state_.Files.closeAll();
}

void frmAR::closeEvent(QCloseEvent* event) {
  bool mayGo = closing_;  // Exit has asked already
  if (!mayGo) kit::Guarded(ui_, [&] { mayGo = mayClose(); });
  if (!mayGo) {
    event->ignore();
    return;
  }
  shutDown();
  event->accept();
}

}  // namespace window
