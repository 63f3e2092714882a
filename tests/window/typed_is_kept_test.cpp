// What the user typed reaches the book, and nothing changes it unasked: the faults a month
// of work with the sample company found, each through the real window, with the bytes on
// disk checked against bytes put together here from the record layouts' offsets.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "invoices/invoice_page.h"
#include "ledger/ledger_page.h"
#include "receipts/receipts_page.h"
#include "support/record_bytes.h"
#include "support/window_fixture.h"
#include "window/tab_control.h"

namespace {

namespace Tab = kit::Tab;
using money::Currency;
using Bytes = std::vector<unsigned char>;
using testing_support::ReadBytes;

// --- bytes as the layouts place them ------------------------------------------------------

using testing_support::PutMoney;
using testing_support::PutText;
// Writes the value low byte first, into two bytes that must already exist. The cast to an unsigned
// type makes the shift well defined for negative values: 3 gives 03 00, and -2 gives FE FF.
void PutInt16(Bytes& bytes, std::size_t offset, std::int16_t value) {
  bytes[offset] = static_cast<unsigned char>(static_cast<std::uint16_t>(value));
  bytes[offset + 1] = static_cast<unsigned char>(static_cast<std::uint16_t>(value) >> 8);
}

// Receipt: date 30 at 0, account 50 at 30, invoice 15 at 80, AR credit at 95, cash at 103.
constexpr std::size_t ReceiptLength = 111;
// Invoice: customer 30 at 40, address 40 at 70, line n from 152 + 78 (n - 1): units at +60,
// price at +62, line total at +70; subtotal at 542, tax at 550, total at 558.
constexpr std::size_t InvoiceLength = 566;
constexpr std::size_t InvoiceLine(int n) { return 152 + 78 * static_cast<std::size_t>(n - 1); }
// Ledger: address 40 at 48, line n from 130 + 74 (n - 1): date 20, description 30 at +20,
// charge at +50, payment at +58, balance at +66.
constexpr std::size_t LedgerLength = 500;
constexpr std::size_t LedgerLine(int n) { return 130 + 74 * static_cast<std::size_t>(n - 1); }

// Record n (from 1) of a book's bytes.
Bytes RecordOf(const Bytes& book, std::size_t length, int n) {
  // The number n must be at least 1, because 0 would wrap round in the unsigned arithmetic. Record
  // 2 of the receipts starts at byte 111.
  const std::size_t start = length * static_cast<std::size_t>(n - 1);
  // A book too short to hold the whole record gives an empty result, so a comparison with a full
  // record fails instead of reading past the end.
  if (book.size() < start + length) return {};
  return Bytes(book.begin() + static_cast<std::ptrdiff_t>(start), book.begin() + static_cast<std::ptrdiff_t>(start + length));
}

const QString NotAnAmount = "this is not an amount. Type a number such as 125.50.";
const QString TooLarge = "this amount is too large to be stored.";

// Gives each test the same three small books, already open in the window. Their amounts have more
// decimals than the fields show, so a value read back from the screen instead of kept from the
// record changes the bytes on disk.
class TypedIsKept : public testing_support::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    std::vector<records::InvoiceRecord> invoices(2);
    invoices[0].InvoiceNumber.assign("INV-1");
    invoices[0].CustomerName.assign("Harbor Bakery");
    invoices[0].Lines[0].Units = 2;
    // Raw amounts count ten-thousandths. Two units at 12.3456 make 24.6912, which the page shows
    // as 24.69, so the stored digits can't be recovered from the text.
    invoices[0].Lines[0].Price = Currency::fromRaw(123456);  // 12.3456
    invoices[0].Lines[0].LineTotal = Currency::fromRaw(246912);
    invoices[0].Subtotal = invoices[0].InvoiceTotal = Currency::fromRaw(246912);
    invoices[1].InvoiceNumber.assign("INV-2");
    std::vector<records::LedgerRecord> accounts(2);
    accounts[0].AccountName.assign("Customer 1");
    accounts[0].Address.assign("1 Old Road");
    // The single charge on the first line carries down through all five balances. The stored
    // balances therefore agree with the lines, and working them out again must give the same
    // bytes.
    for (records::LedgerEntry& entry : accounts[0].Entries) entry.Balance = Currency::fromRaw(455550);
    accounts[0].Entries[0].Debit = Currency::fromRaw(455550);  // 45.555
    accounts[1].AccountName.assign("Customer 2");
    std::vector<records::CashReceiptRecord> receipts(3);
    // The middle receipt has a third decimal. Tests step to it to see whether showing it, or
    // editing another of its fields, rounds it.
    const std::int64_t amounts[] = {100000, 455550, 300000};  // 10.00, 45.555, 30.00
    for (int n = 0; n < 3; ++n) {
      receipts[n].AccountCredited.assign("Payer " + std::to_string(n + 1));
      receipts[n].ARCredit = receipts[n].CashDebit = Currency::fromRaw(amounts[n]);
    }
    // The files must be on disk before openBooks, which opens them in the window.
    testing_support::WriteInvoiceFile(dir.file("sales.iv"), invoices);
    testing_support::WriteLedgerFile(dir.file("customers.arl"), accounts);
    testing_support::WriteReceiptFile(dir.file("cash.cr"), receipts);
    openBooks();
    // Forgets what opening the books put on record, so a test sees only what its own actions
    // cause.
    ui.clearShown();
  }

  // Reads the file again at each call, so a test compares what is on disk at that moment and not
  // what the window holds.
  Bytes book(const char* name) const { return ReadBytes(dir.file(name)); }
  receipts::ReceiptsPage& receipts() { return *window->receiptsPage; }
  invoices::InvoicePage& invoices() { return *window->invoicePage; }
  ledger::LedgerPage& ledger() { return *window->ledgerPage; }

  // A failed ASSERT here leaves only this helper, so the calling test still goes on. Whatever
  // entering the tab showed is dropped before the test acts.
  void enterTab(int tab) {
    clickTab(tab);
    ASSERT_EQ(window->currentTab(), tab);
    ui.clearShown();
  }
};

// --- 1. Receipt amounts are read as they show, or refused with one message ---------------

struct KeptAmountCase {
  const char* name;
  const char* typed;
  // Counted in ten-thousandths like the raw amounts, so 12500000 stands for 1250.00.
  std::int64_t stored;  // when no message
  // Left empty when the amount must be accepted. The test chooses between its two sets of checks
  // by this field alone.
  QString message;      // the one message, when the amount cannot be stored
};

class ReceiptAmount : public TypedIsKept, public testing::WithParamInterface<KeptAmountCase> {};

// Types an amount into the second receipt and steps back. The step needs the record stored first,
// so its outcome shows in the book, in the messages and in the current record number together.
TEST_P(ReceiptAmount, IsStoredAsItShowsOrRefusedWithOneMessage) {
  const KeptAmountCase& c = GetParam();
  enterTab(Tab::Receipts);
  // Moves to record 2, which leaves a record before it to step back to. An accepted amount then
  // ends on record 1 and a refused one stays on 2.
  click(receipts().cmdNextAccount);
  const Bytes before = book("cash.cr");

  typeInto(receipts().txtcrArCredit, c.typed);
  click(receipts().cmdPreciouscr);

  if (c.message.isEmpty()) {
    EXPECT_EQ(ui.messages(), QStringList());
    // Only the eight bytes of the credit are replaced. The cash amount at 103 was not typed, so it
    // must still hold 45.555.
    Bytes expected = RecordOf(before, ReceiptLength, 2);
    PutMoney(expected, 95, c.stored);
    EXPECT_EQ(RecordOf(book("cash.cr"), ReceiptLength, 2), expected);
    EXPECT_EQ(state().ReceiptCurrentRecord, 1);
  } else {
    EXPECT_EQ(ui.messages(), QStringList{"Amount Credited to Account: " + c.message});
    EXPECT_EQ(book("cash.cr"), before);
    EXPECT_EQ(state().ReceiptCurrentRecord, 2);
    // After a refusal the user is put back in the offending field with the text untouched, ready
    // to correct it.
    EXPECT_EQ(QApplication::focusWidget(), receipts().txtcrArCredit);
    EXPECT_EQ(receipts().txtcrArCredit->text(), c.typed);
  }
}

// The refused texts include a letter O in place of a zero and a number with a stray letter at its
// end, so reading only the leading digits would not pass. 1E400 is written as a number but lies
// beyond the range of a double, hence the other message.
INSTANTIATE_TEST_SUITE_P(
    Texts, ReceiptAmount,
    testing::Values(KeptAmountCase{"Grouped", "1,250.00", 12500000, {}},
                    KeptAmountCase{"Parenthesized", "($20.00)", -200000, {}},
                    KeptAmountCase{"WithDollarSign", "$75.50", 755000, {}},
                    KeptAmountCase{"FourDecimals", "45.5551", 455551, {}},
                    KeptAmountCase{"LetterO", "5O.00", 0, NotAnAmount},
                    KeptAmountCase{"TrailingLetter", "$75.5x", 0, NotAnAmount},
                    KeptAmountCase{"Empty", "", 0, NotAnAmount},
                    KeptAmountCase{"BeyondRange", "1E400", 0, TooLarge}),
    [](const auto& info) { return std::string(info.param.name); });

// --- 2 and 3. Every way of leaving an edited record stores it first ----------------------

enum class Route { ClickTab, CtrlTab, OpenInvoices, OpenLedger, OpenReceipts, Exit, CloseWindow, Display, EndDisplay, Post };

// The result becomes part of a test's name, so the texts differ from each other and are made of
// letters only, as GoogleTest requires of parameter names.
const char* RouteName(Route r) {
  switch (r) {
    case Route::ClickTab: return "ClickOnAnotherTab";
    case Route::CtrlTab: return "CtrlTab";
    case Route::OpenInvoices: return "FilesOpenInvoices";
    case Route::OpenLedger: return "FilesOpenLedger";
    case Route::OpenReceipts: return "FilesOpenReceipts";
    case Route::Exit: return "Exit";
    case Route::CloseWindow: return "CloseWindow";
    case Route::Display: return "DisplayFile";
    case Route::EndDisplay: return "EndDisplay";
    case Route::Post: return "Post";
  }
  return "?";
}

// The tab says which page is edited, and the route says how the user then leaves it.
struct WayOut {
  int tab;
  Route route;
};

// Splits each case in two: edit types into one page and returns the bytes the book must end with,
// and leave then takes the route. Neither checks anything, so the test compares the book after
// both.
class EveryWayOut : public TypedIsKept, public testing::WithParamInterface<WayOut> {
 protected:
  // The user's edit on the page, and the book's bytes it must give.
  Bytes edit(int tab) {
    // The tab picks the book. Here the expected bytes are put together after typing, while the
    // other two branches read their book before typing, so that nothing stored along the way can
    // slip into what is expected.
    if (tab == Tab::Receipts) {
      // A whole new receipt.
      click(receipts().cmdNewcr);
      typeInto(receipts().txtcrDate, "04/30/2026");
      typeInto(receipts().txtcrAccountCredited, "Harbor Bakery");
      typeInto(receipts().txtcrInvoiceNumber, "INV-7");
      typeInto(receipts().txtcrArCredit, "1,275.50");
      typeInto(receipts().txtcrCashDebit, "1275.5");
      Bytes expected = book("cash.cr");
      // A new record starts as 111 spaces, so text fields are padded with blanks and a field left
      // out would show up as blanks.
      Bytes four(ReceiptLength, ' ');
      PutText(four, 0, 30, "04/30/2026");
      PutText(four, 30, 50, "Harbor Bakery");
      PutText(four, 80, 15, "INV-7");
      // "1,275.50" and "1275.5" are the same amount, 12755000 ten-thousandths, so both fields must
      // get equal bytes.
      PutMoney(four, 95, 12755000);
      PutMoney(four, 103, 12755000);
      // Cuts off whatever the New button may already have added after the three original receipts,
      // so the fourth is the one built here.
      expected.resize(3 * ReceiptLength);
      expected.insert(expected.end(), four.begin(), four.end());
      return expected;
    }
    if (tab == Tab::Invoices) {
      Bytes expected = book("sales.iv");
      typeInto(invoices().txtsiName, "Harbor Bakery Ltd");
      typeInto(invoices().txtsiAddress, "12 Quay Street");
      PutText(expected, 40, 30, "Harbor Bakery Ltd");
      PutText(expected, 70, 40, "12 Quay Street");
      return expected;
    }
    Bytes expected = book("customers.arl");
    typeInto(ledger().txtarlAddress, "2 New Road");
    typeInto(ledger().txtarlDate[1], "05/02/2026");
    typeInto(ledger().txtarlDesc[1], "Returned crate");
    // No amount was typed, so the balances are expected to stay as they were and only three text
    // fields change.
    PutText(expected, 48, 40, "2 New Road");
    PutText(expected, LedgerLine(2), 20, "05/02/2026");
    PutText(expected, LedgerLine(2) + 20, 30, "Returned crate");
    return expected;
  }

  void leave(Route route) {
    // The path has to be queued before the menu command runs, because the file question is
    // answered from ui.files. The file named is the one already open, so an edit not stored first
    // would be lost when the book is read again.
    const auto menu = [this](QAction* command, const char* file) {
      ui.files.push_back(QString::fromStdString(dir.file(file)));
      chooseFromFilesMenu(command);
    };
    switch (route) {
      // No case starts on the Schedule tab, so this click really changes tabs.
      case Route::ClickTab: return clickTab(Tab::Schedule);
      case Route::CtrlTab: return pressCtrlTab();
      case Route::OpenInvoices: return menu(window->mnuOpen, "sales.iv");
      case Route::OpenLedger: return menu(window->mnuOpenARL, "customers.arl");
      case Route::OpenReceipts: return menu(window->mnuCashReceipts, "cash.cr");
      case Route::Exit: return chooseFromFilesMenu(window->mnuExit);
      // The result of close() says whether the window agreed to close. It is kept for the test,
      // which has no other sign of it.
      case Route::CloseWindow: closed_ = window->close(); return;
      case Route::Display: return click(receipts().cmdDisplay);
      case Route::EndDisplay: return click(receipts().cmdEnd);
      case Route::Post: return click(receipts().cmdPostCR);
    }
  }

  bool closed_ = false;
};

// The order matters: the book is compared only after leaving, and the messages are cleared between
// edit and leave so that those of the typing don't count.
TEST_P(EveryWayOut, StoresTheEditedRecordFirst) {
  const WayOut c = GetParam();
  enterTab(c.tab);
  const char* name = c.tab == Tab::Receipts ? "cash.cr" : c.tab == Tab::Invoices ? "sales.iv" : "customers.arl";
  const Bytes expected = edit(c.tab);
  ui.clearShown();

  leave(c.route);

  EXPECT_EQ(book(name), expected);
  QStringList messages = ui.messages();
  if (c.route == Route::Post) {
    // No receipt was chosen in the list, which Post says; the receipt was stored all the same.
    EXPECT_EQ(messages, QStringList{"Click the journal line of the receipt to post first."});
  } else {
    EXPECT_EQ(messages, QStringList());
  }
  if (c.route == Route::Exit) {
    // The program's end must be the last thing on record, after any storing.
    EXPECT_EQ(ui.shown.back().kind, testing_support::Shown::EndProgram);
  }
  if (c.route == Route::CloseWindow) {
    EXPECT_TRUE(closed_);
  }
  if (c.route == Route::Display) {
    // The list shows the receipt as typed.
    const kit::Grid& grid = *receipts().MSFlexGrid1;
    // The new receipt is the fourth record and appears in row 4 of the list.
    EXPECT_EQ(grid.text(4, 2), "Harbor Bakery");
    EXPECT_EQ(grid.text(4, 5), "$1,275.50");
  }
}

// Seven routes from each of three tabs make 21 cases. The last three routes are buttons on the
// receipts page, so they are paired with that tab alone, which gives 24.
std::vector<WayOut> WaysOut() {
  std::vector<WayOut> cases;
  for (int tab : {Tab::Receipts, Tab::Invoices, Tab::Ledger})
    for (Route route : {Route::ClickTab, Route::CtrlTab, Route::OpenInvoices, Route::OpenLedger, Route::OpenReceipts,
                        Route::Exit, Route::CloseWindow})
      cases.push_back({tab, route});
  for (Route route : {Route::Display, Route::EndDisplay, Route::Post}) cases.push_back({Tab::Receipts, route});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Routes, EveryWayOut, testing::ValuesIn(WaysOut()), [](const auto& info) {
  const int tab = info.param.tab;
  return std::string(tab == Tab::Receipts ? "Receipt" : tab == Tab::Invoices ? "Invoice" : "Account") +
         RouteName(info.param.route);
});

// Type a receipt, Display File, click its row, Post: the account gets the amount typed,
// stored at once.
TEST_F(TypedIsKept, AReceiptTypedDisplayedAndChosenIsPostedWithTheAmountTyped) {
  enterTab(Tab::Receipts);
  click(receipts().cmdNewcr);
  typeInto(receipts().txtcrAccountCredited, "Customer 2");
  typeInto(receipts().txtcrArCredit, "1,275.50");
  click(receipts().cmdDisplay);
  // Choosing the row is what fills the amount to post. It must come after Display File, which puts
  // the new receipt into the list.
  clickGridCell(*receipts().MSFlexGrid1, 4, 2);
  EXPECT_EQ(receipts().txtAmountToPostCR->text(), "1275.5");

  // Answers the question for the account number that Post asks, so it has to be queued before the
  // click.
  ui.inputs.push_back("2");
  click(receipts().cmdPostCR);
  ASSERT_EQ(window->currentTab(), Tab::Ledger);
  EXPECT_EQ(ledger().txtarlCredit[0]->text(), "$1,275.50");
  // The whole record is built from blanks. Money fields need their zeros written in, since a zero
  // amount is eight zero bytes and not eight spaces.
  Bytes two(LedgerLength, ' ');
  PutMoney(two, 0, 0);  // the balance forward
  PutText(two, 8, 40, "Customer 2");
  PutText(two, LedgerLine(1) + 20, 30, "Payment");
  for (int n = 1; n <= 5; ++n)
    for (const std::size_t money : {LedgerLine(n) + 50, LedgerLine(n) + 58, LedgerLine(n) + 66}) PutMoney(two, money, 0);
  PutMoney(two, LedgerLine(1) + 58, 12755000);
  for (int n = 1; n <= 5; ++n) PutMoney(two, LedgerLine(n) + 66, -12755000);  // the running balance
  EXPECT_EQ(RecordOf(book("customers.arl"), LedgerLength, 2), two);
  EXPECT_EQ(ui.messages(), QStringList());
}

// Exit and the close button with a field that cannot be stored: one message that names
// the field and asks; No (the default) keeps the window and the field, Yes closes without
// storing that record.
struct CloseCase {
  // True leaves by the Files menu's Exit, false by closing the window.
  bool exit;
  bool closeWithoutStoring;
};

class ClosingOverABadField : public TypedIsKept, public testing::WithParamInterface<CloseCase> {};

TEST_P(ClosingOverABadField, AsksOnceAndStoresNothing) {
  const CloseCase c = GetParam();
  enterTab(Tab::Receipts);
  const Bytes before = book("cash.cr");
  typeInto(receipts().txtcrAccountCredited, "Payer One");
  typeInto(receipts().txtcrArCredit, "5O.00");
  ui.clearShown();
  // Only Yes is queued. For the other answer the queue stays empty and the question falls to its
  // default.
  if (c.closeWithoutStoring) ui.answers.push_back(kit::Answer::Yes);

  bool closed = false;
  if (c.exit)
    chooseFromFilesMenu(window->mnuExit);
  else
    closed = window->close();

  ASSERT_EQ(ui.messages(), QStringList{"Amount Credited to Account: " + NotAnAmount +
                                       "\n\nClose without storing this record?"});
  // The mask keeps the part of the style that says which buttons are shown, so other flags don't
  // disturb the comparison.
  EXPECT_EQ(ui.shown.front().style & 0x0F, kit::MsgStyle::YesNo);
  EXPECT_EQ(book("cash.cr"), before);
  // The two ways out report differently: Exit leaves an end-of-program entry last on record, while
  // closing gives its answer through close().
  const bool ended = c.exit ? ui.shown.back().kind == testing_support::Shown::EndProgram : closed;
  EXPECT_EQ(ended, c.closeWithoutStoring);
  if (!c.closeWithoutStoring) {
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), receipts().txtcrArCredit);
    EXPECT_EQ(receipts().txtcrArCredit->text(), "5O.00");
  }
}

INSTANTIATE_TEST_SUITE_P(Answers, ClosingOverABadField,
                         testing::Values(CloseCase{true, false}, CloseCase{true, true}, CloseCase{false, false},
                                         CloseCase{false, true}),
                         [](const auto& info) {
                           return std::string(info.param.exit ? "Exit" : "CloseButton") +
                                  (info.param.closeWithoutStoring ? "AnsweredYes" : "AnsweredNo");
                         });

TEST_F(TypedIsKept, ExitWithNothingEditedIsSilentAndWritesNothing) {
  for (int tab : {Tab::Receipts, Tab::Invoices, Tab::Ledger}) enterTab(tab);
  // Leaves the cursor in the field holding 45.555, so Exit has to treat a field that merely has
  // focus as not edited.
  focusOn(ledger().txtarlDebit[0]);
  const Bytes invoiceBook = book("sales.iv"), ledgerBook = book("customers.arl"), cashBook = book("cash.cr");

  chooseFromFilesMenu(window->mnuExit);

  // Exactly one entry means no message or question came before the end. ASSERT is used because the
  // next line reads that entry.
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].kind, testing_support::Shown::EndProgram);
  EXPECT_EQ(book("sales.iv"), invoiceBook);
  EXPECT_EQ(book("customers.arl"), ledgerBook);
  EXPECT_EQ(book("cash.cr"), cashBook);
}

// --- 4. Showing is not editing -----------------------------------------------------------

// Stepping over every record of each book, and leaving every field of the ledger's lines
// unchanged, leaves each book's bytes as they were: 45.555 stays 45.555, 12.3456 stays.
TEST_F(TypedIsKept, BrowsingLeavesEveryBookByteForByte) {
  // Read before any tab is entered, so a write caused by merely entering one is caught too.
  const Bytes invoiceBook = book("sales.iv"), ledgerBook = book("customers.arl"), cashBook = book("cash.cr");

  enterTab(Tab::Receipts);
  for (QPushButton* step : {receipts().cmdNextAccount, receipts().cmdNextAccount, receipts().cmdPreciouscr,
                            receipts().cmdPreciouscr})
    click(step);
  enterTab(Tab::Invoices);
  for (int line = 1; line <= 5; ++line) {
    focusOn(invoices().lineUnits[line - 1]);
    pressTab();
    pressTab();  // over the price too
  }
  click(invoices().cmdNext);
  click(invoices().cmdPrevious);
  enterTab(Tab::Ledger);
  for (int line = 1; line <= 5; ++line) {
    focusOn(ledger().txtarlDebit[line - 1]);
    pressTab();
    pressTab();  // over the payment too
  }
  click(ledger().cmdarNext);
  click(ledger().cmdarPrevious);
  // Leaving the ledger tab is one more moment when a record wrongly taken as edited would be
  // stored.
  clickTab(Tab::Title);

  EXPECT_EQ(ui.messages(), QStringList());
  EXPECT_EQ(book("cash.cr"), cashBook);
  EXPECT_EQ(book("sales.iv"), invoiceBook);
  EXPECT_EQ(book("customers.arl"), ledgerBook);
}

// A field the user did not edit keeps its value to the last decimal place beside one the
// user did.
TEST_F(TypedIsKept, AnEditedRecordKeepsTheStoredValueOfEveryFieldNotEdited) {
  enterTab(Tab::Receipts);
  click(receipts().cmdNextAccount);
  // Taken before the edit, then patched with the one changed field, so every other byte has to
  // match the old record.
  Bytes receipt = RecordOf(book("cash.cr"), ReceiptLength, 2);
  typeInto(receipts().txtcrDate, "05/01/2026");
  click(receipts().cmdNextAccount);
  PutText(receipt, 0, 30, "05/01/2026");
  EXPECT_EQ(RecordOf(book("cash.cr"), ReceiptLength, 2), receipt);

  enterTab(Tab::Ledger);
  Bytes account = RecordOf(book("customers.arl"), LedgerLength, 1);
  typeInto(ledger().txtarlCredit[1], "5");
  pressTab();
  // The payment goes in; the charge of 45.555 counts whole in every balance.
  PutMoney(account, LedgerLine(2) + 58, 50000);
  for (int line = 2; line <= 5; ++line) PutMoney(account, LedgerLine(line) + 66, 405550);
  EXPECT_EQ(RecordOf(book("customers.arl"), LedgerLength, 1), account);
  EXPECT_EQ(ui.messages(), QStringList());
}

// --- 5. Computed fields are shown, not typed ---------------------------------------------

TEST_F(TypedIsKept, ComputedFieldsTakeNoTypingAndAreNoTabStops) {
  enterTab(Tab::Invoices);
  // The invoice fields must come before the ledger's. The loop switches to the ledger tab on
  // meeting a field of another page and has no way back.
  std::vector<QLineEdit*> computed(invoices().lineTotal.begin(), invoices().lineTotal.end());
  computed.insert(computed.end(), {invoices().txtsiSubtotal, invoices().txtsiTax, invoices().txtsiTotal});
  computed.insert(computed.end(), ledger().txtarlBalance.begin(), ledger().txtarlBalance.end());
  computed.push_back(ledger().txtTotalDue);
  const Bytes before = book("sales.iv");

  for (QLineEdit* field : computed) {
    if (field->parentWidget() != window->SSTab1->currentWidget()) enterTab(Tab::Ledger);
    SCOPED_TRACE(field->objectName().toStdString());
    const QString shown = field->text();
    // Clicks and types as a user would. The text must stay as shown, whatever the click did to the
    // focus.
    QTest::mouseClick(field, Qt::LeftButton);
    QTest::keyClicks(field, "999.99");
    EXPECT_EQ(field->text(), shown);
    EXPECT_FALSE(field->accessibleName().isEmpty());
    EXPECT_FALSE(field->focusPolicy() & Qt::TabFocus);
  }
  // Tab through the invoice tab from its first field: no computed field on the way.
  enterTab(Tab::Invoices);
  focusOn(invoices().txtsiInvoice);
  // Checks the focus after each of 60 presses, so a computed field reached by Tab fails at once
  // and is named.
  for (int i = 0; i < 60; ++i) {
    pressTab();
    QWidget* at = QApplication::focusWidget();
    ASSERT_TRUE(std::find(computed.begin(), computed.end(), at) == computed.end()) << at->objectName().toStdString();
  }
  EXPECT_EQ(ui.messages(), QStringList());
  EXPECT_EQ(book("sales.iv"), before);
}

TEST_F(TypedIsKept, ATypedTotalNeverReachesTheBook) {
  enterTab(Tab::Invoices);
  Bytes expected = RecordOf(book("sales.iv"), InvoiceLength, 1);
  // A real edit makes sure the record is stored on the next step. Without it the book could stay
  // the same simply because nothing was written.
  typeInto(invoices().txtsiName, "Harbor Bakery Ltd");
  QTest::mouseClick(invoices().txtsiTotal, Qt::LeftButton);
  // With the whole text selected, the keys would replace the total if the field took typing.
  invoices().txtsiTotal->selectAll();
  QTest::keyClicks(invoices().txtsiTotal, "999.99");
  click(invoices().cmdNext);
  PutText(expected, 40, 30, "Harbor Bakery Ltd");
  EXPECT_EQ(RecordOf(book("sales.iv"), InvoiceLength, 1), expected);
}

// --- 6. Units and prices that are not numbers ---------------------------------------------

struct LineCase {
  const char* name;
  bool units;  // typed into Units (else into Price) of line 1
  const char* typed;
  QString message;
};

class LineField : public TypedIsKept, public testing::WithParamInterface<LineCase> {};

// The refusal comes on leaving the field. The totals must then still rest on the last accepted
// values, and a second attempt to leave the record must fail as well.
TEST_P(LineField, ThatIsNoNumberIsRefusedWithOneMessageAndCountsNothing) {
  const LineCase& c = GetParam();
  enterTab(Tab::Invoices);
  const Bytes before = book("sales.iv");
  QLineEdit* field = c.units ? invoices().lineUnits[0] : invoices().linePrice[0];

  typeInto(field, c.typed);
  pressTab();

  EXPECT_EQ(ui.messages(), QStringList{c.message});
  EXPECT_EQ(QApplication::focusWidget(), field);
  // Two units at 12.3456 still make 24.6912, shown as 24.69, so the refused text counted neither
  // as zero nor by its leading digits.
  EXPECT_EQ(invoices().lineTotal[0]->text(), "24.69");
  EXPECT_EQ(invoices().txtsiSubtotal->text(), "24.69");
  click(invoices().cmdNext);  // refused again: the field stays as typed
  EXPECT_EQ(state().InvoiceCurrentRecord, 1);
  EXPECT_EQ(book("sales.iv"), before);
}

// The limits in the units message are those of the two-byte signed number in which units are
// stored.
INSTANTIATE_TEST_SUITE_P(
    Texts, LineField,
    testing::Values(LineCase{"UnitsInWords", true, "two", "Units, line 1: type a whole number from -32768 to 32767."},
                    LineCase{"UnitsWithALetter", true, "3x", "Units, line 1: type a whole number from -32768 to 32767."},
                    LineCase{"PriceWithALetter", false, "12a", "Price, line 1: " + NotAnAmount},
                    LineCase{"PriceInWords", false, "twelve", "Price, line 1: " + NotAnAmount},
                    LineCase{"PriceBeyondRange", false, "1E400", "Price, line 1: " + TooLarge}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TypedIsKept, UnitsAndPricesCountAsTheyShowAndAreStoredSo) {
  enterTab(Tab::Invoices);
  Bytes expected = RecordOf(book("sales.iv"), InvoiceLength, 1);
  typeInto(invoices().lineUnits[0], "3");
  pressTab();
  // 3 * 12.3456 = 37.0368 shows as 37.04, whereas a price rounded to 12.35 would give 37.05.
  EXPECT_EQ(invoices().lineTotal[0]->text(), "37.04");  // the price as stored, 12.3456, not as shown
  typeInto(invoices().linePrice[0], "1,250.00");
  pressTab();
  EXPECT_EQ(invoices().lineTotal[0]->text(), "3750.00");
  EXPECT_EQ(invoices().txtsiSubtotal->text(), "3750.00");
  click(invoices().cmdNext);

  // Four fields change: units, price, line total and subtotal. The rest of the record is compared
  // as it stood, so the invoice total at 558 is expected to keep its stored 24.6912.
  PutInt16(expected, InvoiceLine(1) + 60, 3);
  PutMoney(expected, InvoiceLine(1) + 62, 12500000);
  PutMoney(expected, InvoiceLine(1) + 70, 37500000);
  PutMoney(expected, 542, 37500000);
  EXPECT_EQ(RecordOf(book("sales.iv"), InvoiceLength, 1), expected);
  EXPECT_EQ(ui.messages(), QStringList());
}

}  // namespace
