// Every store of a record is on the disk before the program goes on: the record is written,
// then its book is flushed (fdatasync), and only then does the step go on. A flush that
// fails is told once, as a failed write is, and the step stays where it was.
#include <gtest/gtest.h>

#include <QTest>
#include <algorithm>
#include <cerrno>
#include <functional>
#include <string>
#include <vector>

#include "invoices/invoice_page.h"
#include "ledger/ledger_page.h"
#include "receipts/receipts_page.h"
#include "support/window_fixture.h"

namespace {

namespace Tab = kit::Tab;
using records_test::Call;

// Runs each row of a table of storing steps twice on freshly written books: once with the disk
// well, once with fdatasync made to fail. A row holds the book it should change, a lambda that
// makes the user's moves and, for most rows, one that tells whether the step went through. The
// lambdas drive the window through the fixture's public forwarders. What the store did is read
// from the bytes of the book and from the journal of `sys`, where flushes of that book are
// counted.
class DurableStore;

struct Store {
  const char* name;
  int tab;
  const char* book;
  std::function<void(DurableStore&)> act;       // the user's edit and the step that stores it
  // Null where the step has no further place to reach, so the test asks before calling it; bytes,
  // flushes and messages are checked all the same.
  std::function<bool(DurableStore&)> wentOn;    // whether the step went on past the store
  // GoogleTest finds this by argument-dependent lookup and prints the row's name instead of its
  // raw bytes.
  friend void PrintTo(const Store& s, std::ostream* out) { *out << s.name; }
};

class DurableStore : public testing_support::WindowTest, public testing::WithParamInterface<Store> {
 public:
  // The user's moves, for the rows.
  using WindowTest::state;
  using WindowTest::window;
  // The row lambdas are not members of the fixture, so they reach the window's moves through these
  // forwarders.
  void typeIntoField(QLineEdit* field, const char* text) { typeInto(field, text); }
  void clickButton(QAbstractButton* button) { click(button); }
  void clickOnTab(int tab) { clickTab(tab); }
  void pressTabKey() { pressTab(); }
  invoices::InvoicePage& invoices() { return *window->invoicePage; }
  ledger::LedgerPage& ledger() { return *window->ledgerPage; }
  receipts::ReceiptsPage& receipts() { return *window->receiptsPage; }

 protected:
  // A new window on books of two records each, on the tab of the row.
  void restart() {
    // The old window must go before the books are rewritten; otherwise whatever it does while
    // closing could land in the new files.
    window.reset();
    std::vector<records::InvoiceRecord> invoices(2);
    std::vector<records::LedgerRecord> accounts(2);
    std::vector<records::CashReceiptRecord> receipts(2);
    for (int n = 0; n < 2; ++n) {
      invoices[n].InvoiceNumber.assign("INV-" + std::to_string(n + 1));
      accounts[n].AccountName.assign("Account " + std::to_string(n + 1));
      receipts[n].AccountCredited.assign("Payer " + std::to_string(n + 1));
    }
    testing_support::WriteInvoiceFile(dir.file("sales.iv"), invoices);
    testing_support::WriteLedgerFile(dir.file("customers.arl"), accounts);
    testing_support::WriteReceiptFile(dir.file("cash.cr"), receipts);
    // A fault left from before would hit the opening of the books, so the test sets its own only
    // after restart() has returned.
    sys.heal();
    ui.clearShown();
    window = std::make_unique<window::frmAR>(ui, money::MoneyLocale(moneyLocale), sys);
    window->show();
    window->activateWindow();
    // Typing and Tab depend on the focus, which needs an active window. ASSERT_TRUE requires this
    // function to return void.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    openBooks();
    clickTab(GetParam().tab);
    // Drops whatever opening the books and entering the tab showed, so messages() later holds only
    // what the step caused.
    ui.clearShown();
  }

  // std::count compares whole journal entries, so this must match one exactly: the call, a space,
  // the full path.
  std::string flushOf(const char* book) const { return "fdatasync " + dir.file(book); }
};

TEST_P(DurableStore, TheBookIsFlushedBeforeTheStepGoesOnAndAFailedFlushStopsItWithOneMessage) {
  const Store& store = GetParam();

  restart();
  const std::vector<unsigned char> before = testing_support::ReadBytes(dir.file(store.book));
  const auto flushes = [this, &store] {
    return std::count(sys.journal().begin(), sys.journal().end(), flushOf(store.book));
  };
  // The journal may already hold flushes from opening the books, so only the difference over the
  // step counts.
  const auto flushedBefore = flushes();
  store.act(*this);
  EXPECT_EQ(ui.messages(), QStringList());
  // Without this, a step that flushed but wrote nothing would pass.
  EXPECT_NE(testing_support::ReadBytes(dir.file(store.book)), before) << "nothing was stored";
  EXPECT_EQ(flushes() - flushedBefore, 1);
  if (store.wentOn) {
    EXPECT_TRUE(store.wentOn(*this));
  }

  // Starts over at record 1 with fresh books, so the same edit is a change again. The bytes are
  // not compared this time, since only the flush fails, not the write before it.
  restart();
  sys.fail(Call::Fdatasync, EIO);
  store.act(*this);
  EXPECT_EQ(ui.messages(), QStringList{"Device I/O Error"});
  if (store.wentOn) {
    EXPECT_FALSE(store.wentOn(*this));
  }
}

void Type(DurableStore& t, QLineEdit* field, const char* text) { t.typeIntoField(field, text); }

// Books start with two records, so New has gone on when the current record is 3; it needs no edit,
// as adding the record changes the book itself.
INSTANTIATE_TEST_SUITE_P(
    Stores, DurableStore,
    testing::Values(
        Store{"InvoiceNext", Tab::Invoices, "sales.iv",
              [](DurableStore& t) {
                Type(t, t.invoices().txtsiName, "Edited");
                t.clickButton(t.invoices().cmdNext);
              },
              [](DurableStore& t) { return t.state().InvoiceCurrentRecord == 2; }},
        Store{"InvoicePrevious", Tab::Invoices, "sales.iv",
              [](DurableStore& t) {
                // Record 1 has nothing before it, so the row first moves to record 2. That move
                // carries no edit and must not flush, or the count would be 2 instead of 1. With
                // the flush failing, Next still reaches 2 and Previous must stay there, which
                // makes wentOn false.
                t.clickButton(t.invoices().cmdNext);
                Type(t, t.invoices().txtsiName, "Edited");
                t.clickButton(t.invoices().cmdPrevious);
              },
              [](DurableStore& t) { return t.state().InvoiceCurrentRecord == 1; }},
        Store{"InvoiceNew", Tab::Invoices, "sales.iv", [](DurableStore& t) { t.clickButton(t.invoices().cmdNew); },
              [](DurableStore& t) { return t.state().InvoiceCurrentRecord == 3; }},
        Store{"InvoiceClose", Tab::Invoices, "sales.iv",
              [](DurableStore& t) {
                Type(t, t.invoices().txtsiName, "Edited");
                t.clickButton(t.invoices().cmdClose);
              },
              [](DurableStore& t) { return t.window->currentTab() == Tab::Title; }},
        Store{"InvoiceLeftByATab", Tab::Invoices, "sales.iv",
              [](DurableStore& t) {
                Type(t, t.invoices().txtsiName, "Edited");
                t.clickOnTab(Tab::Schedule);
              },
              [](DurableStore& t) { return t.window->currentTab() == Tab::Schedule; }},
        Store{"AccountLeavingACharge", Tab::Ledger, "customers.arl",
              [](DurableStore& t) {
                // Leaving the field stores the charge without any button, and the ledger tab stays
                // in front, so there is no wentOn.
                Type(t, t.ledger().txtarlDebit[0], "5");
                t.pressTabKey();
              },
              nullptr},
        Store{"AccountNext", Tab::Ledger, "customers.arl",
              [](DurableStore& t) {
                Type(t, t.ledger().txtarlName, "Edited");
                t.clickButton(t.ledger().cmdarNext);
              },
              [](DurableStore& t) { return t.state().LedgerCurrentRecord == 2; }},
        Store{"AccountNew", Tab::Ledger, "customers.arl", [](DurableStore& t) { t.clickButton(t.ledger().cmdarNew); },
              [](DurableStore& t) { return t.state().LedgerCurrentRecord == 3; }},
        Store{"ReceiptNext", Tab::Receipts, "cash.cr",
              [](DurableStore& t) {
                Type(t, t.receipts().txtcrDate, "05/01/2026");
                t.clickButton(t.receipts().cmdNextAccount);
              },
              [](DurableStore& t) { return t.state().ReceiptCurrentRecord == 2; }},
        Store{"ReceiptNew", Tab::Receipts, "cash.cr", [](DurableStore& t) { t.clickButton(t.receipts().cmdNewcr); },
              [](DurableStore& t) { return t.state().ReceiptCurrentRecord == 3; }},
        Store{"ReceiptQuit", Tab::Receipts, "cash.cr",
              [](DurableStore& t) {
                Type(t, t.receipts().txtcrDate, "05/01/2026");
                t.clickButton(t.receipts().cmdQuitCR);
              },
              [](DurableStore& t) { return t.window->currentTab() == Tab::Title; }},
        Store{"ReceiptDisplayFile", Tab::Receipts, "cash.cr",
              [](DurableStore& t) {
                // The listing is looked at for this same date in row 1, column 1; with the flush
                // failing it must not appear there.
                Type(t, t.receipts().txtcrDate, "05/01/2026");
                t.clickButton(t.receipts().cmdDisplay);
              },
              [](DurableStore& t) { return t.receipts().MSFlexGrid1->text(1, 1) == "05/01/2026"; }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
