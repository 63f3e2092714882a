// Two copies of the program on one book: the second is told which book is open in the
// other window and cannot open it, at the Files menu or on entering a tab, until the
// other copy lets it go (or is killed).
#include <QPushButton>

#include "invoices/invoice_page.h"
#include "ledger/ledger_page.h"
#include "receipts/receipts_page.h"
#include "support/window_fixture.h"
#include "support/worker_process.h"

namespace {

namespace Tab = kit::Tab;
using kit::Answer;
using testing_support::WindowTest;
using testing_support::WorkerProcess;

class TwoCopiesTest : public WindowTest {
 protected:
  // The message a user meets for a book another copy has open, written out here.
  QString inUse(const std::string& name) {
    return QString::fromStdString(dir.file(name)) + " is open in another Quillmere Accounting window.";
  }
  // The styles of the message boxes shown, in order.
  std::vector<int> messageStyles() const {
    std::vector<int> styles;
    for (const testing_support::Shown& shown : ui.shown)
      if (shown.kind == testing_support::Shown::Message) styles.push_back(shown.style);
    return styles;
  }
  // Another copy of the program, holding `name` open.
  std::unique_ptr<WorkerProcess> otherCopyHolding(const std::string& name) {
    auto other = std::make_unique<WorkerProcess>(std::vector<std::string>{"hold", dir.file(name)});
    EXPECT_EQ(other->readLine(), "ready");
    return other;
  }
};

TEST_F(TwoCopiesTest, TheFilesMenuRefusesABookOpenInAnotherWindowWithOneMessage) {
  auto other = otherCopyHolding("sales.iv");
  openBooks();
  EXPECT_EQ(ui.messages(), QStringList{inUse("sales.iv")});
  EXPECT_EQ(messageStyles(), std::vector<int>{kit::MsgStyle::Critical});
  EXPECT_TRUE(state().InvoiceFileName.empty());
  EXPECT_FALSE(window->tabsEnabled());

  other->kill();
  ui.clearShown();
  ui.files.push_back(QString::fromStdString(dir.file("sales.iv")));
  chooseFromFilesMenu(window->mnuOpen);
  EXPECT_TRUE(ui.messages().isEmpty());
  EXPECT_EQ(state().InvoiceFileName, dir.file("sales.iv"));
  EXPECT_TRUE(window->tabsEnabled());
}

TEST_F(TwoCopiesTest, ABookOnTheCommandLineOpenInAnotherWindowGetsTheSameMessage) {
  for (const char* book : {"sales.iv", "customers.arl", "cash.cr"}) testing_support::WriteBytes(dir.file(book), {});
  auto other = otherCopyHolding("customers.arl");
  window->chooseBooksNamed({"sales.iv", "customers.arl", "cash.cr"}, QString::fromStdString(dir.path().string()));
  EXPECT_EQ(ui.messages(), QStringList{inUse("customers.arl")});
  EXPECT_EQ(messageStyles(), std::vector<int>{kit::MsgStyle::Critical});
  EXPECT_EQ(state().InvoiceFileName, dir.file("sales.iv"));
  EXPECT_TRUE(state().LedgerFileName.empty());
  EXPECT_EQ(state().ReceiptFileName, dir.file("cash.cr"));
  EXPECT_FALSE(window->tabsEnabled());
}

TEST_F(TwoCopiesTest, TheLedgerTabRefusesALedgerOpenedElsewhereMeanwhileAndShowsTheTitleTab) {
  openBooks();
  clickTab(Tab::Invoices);
  // Choosing the invoices again closes every book first; the ledger is then open nowhere.
  ui.files.push_back(QString::fromStdString(dir.file("sales.iv")));
  chooseFromFilesMenu(window->mnuOpen);
  auto other = otherCopyHolding("customers.arl");
  ui.clearShown();

  clickTab(Tab::Ledger);
  EXPECT_EQ(ui.messages(), QStringList{inUse("customers.arl")});
  EXPECT_EQ(messageStyles(), std::vector<int>{kit::MsgStyle::Critical});
  EXPECT_EQ(window->currentTab(), Tab::Title);
  EXPECT_FALSE(window->ledgerPage->cmdarNext->isEnabled());

  other->kill();
  ui.clearShown();
  clickTab(Tab::Ledger);
  EXPECT_TRUE(ui.messages().isEmpty());
  EXPECT_EQ(window->currentTab(), Tab::Ledger);
  EXPECT_TRUE(window->ledgerPage->cmdarNext->isEnabled());
}

TEST_F(TwoCopiesTest, TheInvoiceTabOffersRetryWhichOpensTheBookOnceTheOtherWindowLetsItGo) {
  openBooks();
  clickTab(Tab::Invoices);
  click(window->invoicePage->cmdClose);  // the invoice book is closed: open nowhere now
  auto other = otherCopyHolding("sales.iv");
  ui.clearShown();
  ui.answers.push_back(Answer::Retry);
  ui.onMessage = [&](const QString&) { other->finish(); };  // the user closes the other window

  clickTab(Tab::Invoices);
  EXPECT_EQ(ui.messages(), QStringList{inUse("sales.iv")});
  EXPECT_EQ(messageStyles(), std::vector<int>{kit::MsgStyle::Critical | kit::MsgStyle::RetryCancel});
  EXPECT_EQ(window->currentTab(), Tab::Invoices);
  EXPECT_TRUE(window->invoicePage->cmdNext->isEnabled());
  EXPECT_EQ(caption(), "Record  1/ 1");
}

TEST_F(TwoCopiesTest, TheReceiptsTabRefusesABookOpenedElsewhereAndStoresNothing) {
  openBooks();
  clickTab(Tab::Receipts);
  click(window->receiptsPage->cmdQuitCR);  // the receipts book is closed: open nowhere now
  auto other = otherCopyHolding("cash.cr");
  ui.clearShown();

  clickTab(Tab::Receipts);
  EXPECT_EQ(ui.messages(), QStringList{inUse("cash.cr")});
  EXPECT_EQ(messageStyles(), std::vector<int>{kit::MsgStyle::Critical});
  for (QPushButton* button : {window->receiptsPage->cmdNextAccount, window->receiptsPage->cmdNewcr,
                              window->receiptsPage->cmdDeletecr, window->receiptsPage->cmdQuitCR})
    EXPECT_FALSE(button->isEnabled()) << button->objectName().toStdString();

  other->kill();
  ui.clearShown();
  window->SelectFrontTab();
  clickTab(Tab::Receipts);
  EXPECT_TRUE(ui.messages().isEmpty());
  EXPECT_TRUE(window->receiptsPage->cmdNextAccount->isEnabled());
  EXPECT_EQ(caption(), "Record  1/ 1");
}

TEST_F(TwoCopiesTest, AnotherCopyCannotOpenTheBooksThisWindowHasOpen) {
  openBooks();
  clickTab(Tab::Invoices);
  for (const char* name : {"sales.iv", "customers.arl", "cash.cr"}) {
    WorkerProcess probe({"probe", dir.file(name)});
    EXPECT_EQ(probe.readLine(), "in use") << name;
  }
}

}  // namespace
