// Posting a receipt from the journal into a ledger account as a payment: the account
// proposed, the payment written with its date and description and stored at once, the
// mark set once it is in the book; receipts that cannot be posted. (The steps the sale's
// posting shares, the refused answers, a ledger gone or refused, a full account, a write
// that fails, are tested with the sales journal.)
#include "receipts_tab_fixture.h"
#include "support/grid_moves.h"
#include "support/ledger_bytes.h"

namespace {

using receipts_testing::Account;
using receipts_testing::Accounts;
using receipts_testing::Receipt;
using receipts_testing::Receipts;
using receipts_testing::ReceiptsTab;
using records::CashReceiptRecord;
using records::LedgerRecord;
using testing_support::AccountBytes;
using testing_support::LedgerFileBytes;
using testing_support::Shown;
namespace MsgStyle = kit::MsgStyle;
namespace Tab = kit::Tab;

class ReceiptPosting : public ReceiptsTab {
 protected:
  // Two receipts; the second, of 45.50 from Riraz Azevevir for invoice 1042, is chosen.
  void displayAndChoose(const std::vector<LedgerRecord>& accounts, const std::string& invoice = "1042") {
    display({Receipt("First", 10000, 10000, "03/01/2026"), Receipt("Riraz Azevevir", 455000, 455000, "03/20/2026", invoice)},
            accounts);
    clickRow(2);
    ASSERT_EQ(page().txtAmountToPostCR->text(), "45.5");
    receiptsBefore = receiptBytes();
    ui.clearShown();
  }

  std::vector<unsigned char> receiptsBefore;
};

TEST_F(ReceiptPosting, ThePaymentGoesInWithItsDateAndDescriptionAndTheAccountIsStoredAtOnce) {
  struct Case {
    const char* invoice;
    const char* description;
  } const cases[] = {{"1042", "Payment, invoice 1042"},
                     {"", "Payment"},
                     {"123456789012345", "Payment, invoice 1234567890123"}};  // cut to 30
  for (const Case& c : cases) {
    SCOPED_TRACE(c.description);
    displayAndChoose({Account("Customer One", {{250000, 0}}), Account("Riraz Azevevir", {{800000, 0}})}, c.invoice);
    post(QString("2"));

    ASSERT_EQ(ui.shown.size(), 1u) << "only the question";
    EXPECT_EQ(ui.shown[0].proposed, "2");
    EXPECT_EQ(ledgerBytes(),
              LedgerFileBytes({AccountBytes("Customer One", {{"", "", 250000, 0, 250000}}),
                               AccountBytes("Riraz Azevevir", {{"", "", 800000, 0, 800000},
                                                               {"03/20/2026", c.description, 0, 455000, 345000}})}));
    EXPECT_EQ(receiptBytes(), receiptsBefore) << "posting never writes the receipts";
    EXPECT_EQ(window->currentTab(), Tab::Ledger);
    EXPECT_EQ(ledgerPage().txtarlCredit[1]->text(), "$45.50");
    EXPECT_EQ(ledgerPage().txtTotalDue->text(), "$34.50");
    EXPECT_EQ(focused(), ledgerPage().txtarlCredit[1]);
    EXPECT_EQ(grid().text(2, 4), "X");
    EXPECT_EQ(grid().text(1, 4), "");
  }
}

TEST_F(ReceiptPosting, AReceiptOfNothingOrLessIsNotPosted) {
  struct Case {
    std::int64_t amount;
    const char* message;
  } const cases[] = {
      {0, "The line's amount is $0.00: there is nothing to post."},
      {-200000, "The line's amount is ($20.00): only an amount above zero can be posted as a payment."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    display({Receipt("Riraz Azevevir", c.amount, c.amount)}, {Account("Riraz Azevevir")});
    const auto before = ledgerBytes();
    clickRow(1);
    ui.clearShown();
    post(QString("1"));
    EXPECT_EQ(ui.messages(), QStringList{c.message});
    EXPECT_EQ(ui.shown.size(), 1u) << "nothing is asked";
    EXPECT_EQ(ledgerBytes(), before);
    EXPECT_EQ(grid().text(1, 4), "");
    EXPECT_EQ(window->currentTab(), Tab::Receipts);
  }
}

// The receipts the ledger holds are marked on every display, and one posted again is
// posted only when the user says so.
TEST_F(ReceiptPosting, APostedReceiptIsMarkedOnTheNextDisplayAndAskedAboutBeforeAnotherPosting) {
  displayAndChoose({Account("Customer One"), Account("Riraz Azevevir")});
  post(QString("2"));
  const auto posted = ledgerBytes();

  clickTab(Tab::Receipts);
  click(page().cmdDisplay);
  EXPECT_EQ(grid().text(1, 4), "");
  EXPECT_EQ(grid().text(2, 4), "X");
  clickRow(2);
  ui.clearShown();
  post(QString("2"));  // answered No by default
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, "Payment, invoice 1042 is already posted to account 2. Post it again?");
  EXPECT_EQ(ui.shown[0].style, MsgStyle::YesNo | MsgStyle::SecondButtonDefault);
  EXPECT_EQ(ledgerBytes(), posted);
  EXPECT_EQ(window->currentTab(), Tab::Receipts);
}

// Two customers paying the same amount without an invoice number: each receipt is posted
// when its own customer's account holds it.
TEST_F(ReceiptPosting, EqualReceiptsOfTwoCustomersAreMarkedByTheirOwnAccounts) {
  LedgerRecord birch = Account("Birch Mill");
  birch.Entries[0].Description.assign("Payment");
  birch.Entries[0].Credit = money::Currency::fromRaw(500000);
  display({Receipt("Alder Farm", 500000, 500000), Receipt("Birch Mill", 500000, 500000)},
          {Account("Alder Farm"), birch});
  EXPECT_EQ(grid().text(1, 4), "");
  EXPECT_EQ(grid().text(2, 4), "X");
}

TEST_F(ReceiptPosting, AnswersNameTheAccountRoundedHalvesToEvenAfterTheNameIsConfirmed) {
  struct Case {
    const char* answer;
    int account;
  } const cases[] = {{"4", 4}, {"1", 1}, {"2.5", 2}, {"3.5", 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    displayAndChoose(Accounts(4));
    ui.answers.push_back(kit::Answer::Yes);
    post(QString(c.answer));
    EXPECT_EQ(ui.messages(),
              QStringList{QString("Account %1 is Customer %1, not Riraz Azevevir. Post to it anyway?").arg(c.account)});
    EXPECT_EQ(state().LedgerCurrentRecord, c.account);
    const LedgerRecord stored = testing_support::ReadLedgerFile(ledgerBook()).at(c.account - 1);
    EXPECT_EQ(stored.Entries[1].Credit.raw(), 455000);
    EXPECT_EQ(stored.Entries[1].Description.trimmed(), "Payment, invoice 1042");
    EXPECT_EQ(grid().text(2, 4), "X");
  }
}

// Sixteen and more digits survive the posting: the amount never passes through a double.
TEST_F(ReceiptPosting, ALargeAmountIsPostedToTheCent) {
  display({Receipt("Big", 1234567890123456700, 0)}, {Account("Small"), Account("Big")});
  clickRow(1);
  ASSERT_EQ(grid().text(1, 5), "$123,456,789,012,345.67");
  ASSERT_EQ(page().txtAmountToPostCR->text(), "123456789012345.67");
  post(QString("2"));
  EXPECT_EQ(ui.messages(), QStringList{});
  EXPECT_EQ(testing_support::ReadLedgerFile(ledgerBook()).at(1).Entries[0].Credit.raw(), 1234567890123456700);
}

// The receipt chosen is also the one on screen, and its amount was just changed there:
// Post stores the change first, lists the journal anew and posts the amount as stored.
TEST_F(ReceiptPosting, AnEditOfTheChosenReceiptIsStoredFirstAndPostedAsStored) {
  enter({Receipt("First", 10000, 10000, "03/01/2026"), Receipt("Riraz Azevevir", 455000, 455000, "03/20/2026", "1042")},
        {Account("Customer One"), Account("Riraz Azevevir")});
  click(page().cmdNextAccount);
  ASSERT_EQ(page().txtcrAccountCredited->text(), "Riraz Azevevir");
  click(page().cmdDisplay);
  clickRow(2);
  typeInto(page().txtcrArCredit, "50.25");
  ui.clearShown();

  post(QString("2"));

  EXPECT_EQ(ui.messages(), QStringList{});
  EXPECT_EQ(receiptBytes(),
            receipts_testing::Join({receipts_testing::ReceiptBytes("03/01/2026", "First", "", 10000, 10000),
                                    receipts_testing::ReceiptBytes("03/20/2026", "Riraz Azevevir", "1042", 502500, 455000)}));
  EXPECT_EQ(ledgerBytes(),
            LedgerFileBytes({AccountBytes("Customer One", {}),
                             AccountBytes("Riraz Azevevir", {{"03/20/2026", "Payment, invoice 1042", 0, 502500, -502500}})}));
  clickTab(Tab::Receipts);
  EXPECT_EQ(grid().text(2, 5), "$50.25");
  EXPECT_EQ(grid().text(2, 4), "X");
}

class GermanReceiptPosting : public ReceiptPosting {
 protected:
  GermanReceiptPosting() { moneyLocale = "de_DE"; }
};

// Where money is written with a decimal comma, the amount chosen, posted and stored is
// still the receipt's, cents and all.
TEST_F(GermanReceiptPosting, TheAmountKeepsItsCentsUnderADecimalComma) {
  display({Receipt("First", 10000, 10000), Receipt("Riraz Azevevir", 12345000, 0)}, Accounts(2));
  clickRow(2);
  ASSERT_EQ(grid().text(2, 5), QString::fromUtf8("1.234,50\u00a0€"));
  EXPECT_EQ(page().txtAmountToPostCR->text(), "1234,5");
  ui.answers.push_back(kit::Answer::Yes);
  post(QString("2"));
  EXPECT_EQ(testing_support::ReadLedgerFile(ledgerBook()).at(1).Entries[1].Credit.raw(), 12345000);
}

// "Post Unposted…" on the receipts journal: each receipt with one account of its name goes
// in as a payment, the others are listed.
TEST_F(ReceiptPosting, PostUnpostedPostsEveryReceiptOfAKnownCustomer) {
  display({Receipt("Harbor Bakery", 412500, 412500, "02/28/2026", "1038"), Receipt("Nobody", 50000, 50000, "03/01/2026"),
           Receipt("elm street cafe ", 100000, 100000, "03/05/2026"), CashReceiptRecord{}},
          {Account("Harbor Bakery", {{412500, 0}}), Account("Elm Street Cafe")});
  ui.answers.push_back(kit::Answer::Yes);

  testing_support::PostUnposted(grid());

  EXPECT_EQ(ui.messages(), (QStringList{"Post 2 unposted lines, $51.25 in all, to their accounts?",
                                        "Not posted:\n"
                                        "2. Payment, Nobody: no account has this name.\n"
                                        "4. Payment: the amount is $0.00."}));
  EXPECT_EQ(ledgerBytes(),
            LedgerFileBytes({AccountBytes("Harbor Bakery", {{"", "", 412500, 0, 412500},
                                                            {"02/28/2026", "Payment, invoice 1038", 0, 412500, 0}}),
                             AccountBytes("Elm Street Cafe", {{"03/05/2026", "Payment", 0, 100000, -100000}})}));
  EXPECT_EQ((QStringList{grid().text(1, 4), grid().text(2, 4), grid().text(3, 4), grid().text(4, 4)}),
            (QStringList{"X", "", "X", ""}));
  EXPECT_EQ(window->currentTab(), Tab::Receipts);
}

// With no receipt chosen (none since the display, the totals, the blank row) there is
// nothing to post: nothing is marked or asked.
TEST_F(ReceiptPosting, WithNothingChosenPostAsksToClickAReceiptAndChangesNothing) {
  display(Receipts(2));
  const auto ledgerBefore = ledgerBytes();
  for (int r : {0, 3, 4}) {
    SCOPED_TRACE(r);
    if (r > 0) clickRow(r);  // 0: no click since the display
    ui.clearShown();
    post(QString("1"));
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, "Click the journal line of the receipt to post first.");
    EXPECT_EQ(ui.shown[0].style, MsgStyle::OkOnly);
    for (int row = 1; row <= 5; ++row) EXPECT_EQ(grid().text(row, 4), "") << row;
    EXPECT_EQ(window->currentTab(), Tab::Receipts);
    ui.inputs.clear();
  }
  EXPECT_EQ(state().PostingRecord, 0);
  EXPECT_EQ(ledgerBytes(), ledgerBefore);
}

}  // namespace
