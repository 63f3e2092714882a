// Posting a receipt from the journal into a ledger account as a payment: the mark, the
// question, the account shown on "AR Ledger" with the amount in its first free payment
// field; and every answer or state that must change nothing. (The steps the sale's posting
// shares that end before an account is reached, a ledger gone or refused by its tab, are
// tested once, with the sales journal.)
#include "receipts_tab_fixture.h"

namespace {

using receipts_testing::Account;
using receipts_testing::Accounts;
using receipts_testing::Receipt;
using receipts_testing::Receipts;
using receipts_testing::ReceiptsTab;
using records::LedgerRecord;
using testing_support::Shown;
namespace MsgStyle = kit::MsgStyle;
namespace Tab = kit::Tab;

class ReceiptPosting : public ReceiptsTab {
 protected:
  // Two receipts; the second, of 45.50 from Riraz Azevevir, is chosen.
  void displayAndChoose(const std::vector<LedgerRecord>& accounts) {
    display({Receipt("First", 10000, 10000), Receipt("Riraz Azevevir", 455000, 455000)}, accounts);
    clickRow(2);
    ASSERT_EQ(page().txtAmountToPostCR->text(), "45.5");
    receiptsBefore = receiptBytes();
    ui.clearShown();
  }

  void expectPostedTo(int account, int line, const QString& amount = "45.5") {
    EXPECT_EQ(window->currentTab(), Tab::Ledger);
    EXPECT_EQ(state().LedgerCurrentRecord, account);
    EXPECT_EQ(caption(), QString("Record  %1/ %2").arg(account).arg(state().LedgerLastRecord));
    EXPECT_EQ(ledgerPage().txtarlCredit[line - 1]->text(), amount);
    EXPECT_EQ(focused(), ledgerPage().txtarlCredit[line - 1]);
    EXPECT_EQ(grid().text(state().SelectedGridRow, 4), "X");
    EXPECT_EQ(receiptBytes(), receiptsBefore) << "posting never writes the receipts";
  }

  // What the user saw of a refused answer.
  void expectRefused(const std::vector<unsigned char>& ledgerBefore) {
    ASSERT_EQ(ui.shown.size(), 2u);
    EXPECT_EQ(ui.shown[0].kind, Shown::Input);
    EXPECT_EQ(ui.shown[0].text, "Post to which record number");
    EXPECT_EQ(ui.shown[1].text, "Incorrect Record Number");
    EXPECT_EQ(ui.shown[1].style, MsgStyle::OkOnly);
    EXPECT_EQ(window->currentTab(), Tab::Receipts);
    EXPECT_EQ(grid().text(2, 4), "X") << "the mark stays";
    EXPECT_EQ(ledgerBytes(), ledgerBefore);
    EXPECT_EQ(receiptBytes(), receiptsBefore);
  }

  std::vector<unsigned char> receiptsBefore;
};

struct AnswerCase {
  const char* name;
  std::optional<QString> answer;
  int account;  // 0: refused
  friend void PrintTo(const AnswerCase& c, std::ostream* out) { *out << c.name; }
};

class PostingAnswer : public ReceiptPosting, public ::testing::WithParamInterface<AnswerCase> {};

// Four accounts, each with a charge on line 1: the payment lands on line 2 of the
// account named, halves rounded to even; anything else names no account.
TEST_P(PostingAnswer, NamesTheAccountOrIsRefused) {
  const AnswerCase& c = GetParam();
  displayAndChoose(Accounts(4));
  const auto ledgerBefore = ledgerBytes();
  post(c.answer);
  if (c.account == 0) {
    expectRefused(ledgerBefore);
    return;
  }
  EXPECT_EQ(ui.shown.size(), 1u) << "only the question";
  EXPECT_EQ(state().PostingRecord, c.account);
  expectPostedTo(c.account, 2);
  EXPECT_EQ(ledgerBytes(), ledgerBefore) << "nothing is stored before the payment field is left";
}

INSTANTIATE_TEST_SUITE_P(Answers, PostingAnswer,
                         ::testing::Values(AnswerCase{"Four", QString("4"), 4}, AnswerCase{"One", QString("1"), 1},
                                           AnswerCase{"TwoAndAHalf", QString("2.5"), 2},
                                           AnswerCase{"ThreeAndAHalf", QString("3.5"), 4},
                                           AnswerCase{"Five", QString("5"), 0}, AnswerCase{"Zero", QString("0"), 0},
                                           AnswerCase{"Negative", QString("-1"), 0},
                                           AnswerCase{"Letters", QString("four"), 0},
                                           AnswerCase{"Empty", QString(""), 0},
                                           AnswerCase{"Cancelled", std::nullopt, 0},
                                           AnswerCase{"Beyond16Bits", QString("40000"), 0},
                                           AnswerCase{"BeyondAnyAmount", QString("1E400"), 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReceiptPosting, AnEmptyLedgerRefusesEveryNumber) {
  displayAndChoose({});
  post(QString("1"));
  expectRefused({});
  EXPECT_EQ(state().LedgerLastRecord, 0);
}

struct LineCase {
  const char* name;
  LedgerRecord account;
  int line;
  friend void PrintTo(const LineCase& c, std::ostream* out) { *out << c.name; }
};

class PostingLine : public ReceiptPosting, public ::testing::WithParamInterface<LineCase> {};

TEST_P(PostingLine, IsTheFirstWithNeitherChargeNorPayment) {
  const LineCase& c = GetParam();
  displayAndChoose({Account("One"), c.account, Account("Three")});
  post(QString("2"));
  expectPostedTo(2, c.line);
  for (int n = 1; n <= 5; ++n) {
    if (n != c.line) {
      EXPECT_NE(ledgerPage().txtarlCredit[n - 1]->text(), "45.5") << n;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Accounts, PostingLine,
    ::testing::Values(LineCase{"AfterAChargeOnLineOne", Account("Two", {{800000, 0}}), 2},
                      LineCase{"APaymentAloneTakesItsLine", Account("Two", {{0, 500000}}), 2},
                      LineCase{"ABlankAccount", Account("Two"), 1},
                      LineCase{"AGapBeforeLaterLines", Account("Two", {{10000, 0}, {0, 0}, {0, 20000}}), 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReceiptPosting, AnAccountWithEveryLineTakenIsShownUnchangedAndTheUserIsTold) {
  const LedgerRecord full = Account("Full", {{100, 0}, {0, 200}, {300, 300}, {-400, 0}, {500, 0}});
  displayAndChoose({Account("One"), Account("Two"), Account("Three"), full});
  const auto ledgerBefore = ledgerBytes();

  post(QString("4"));

  ASSERT_EQ(ui.shown.size(), 2u);
  EXPECT_EQ(ui.shown[1].text, "Account 4 has no free line: nothing was posted.");
  EXPECT_EQ(ui.shown[1].style, MsgStyle::Exclamation);
  EXPECT_EQ(window->currentTab(), Tab::Ledger);
  EXPECT_EQ(state().LedgerCurrentRecord, 4);
  EXPECT_EQ(ledgerPage().txtarlName->text(), "Full");
  const QStringList payments{"$0.00", "$0.02", "$0.03", "$0.00", "$0.00"};
  for (int n = 0; n < 5; ++n) EXPECT_EQ(ledgerPage().txtarlCredit[n]->text(), payments[n]) << n + 1;
  EXPECT_EQ(focused(), ledgerPage().txtarlName);
  pressTab();  // leaving the name stores nothing
  EXPECT_EQ(ledgerBytes(), ledgerBefore);
}

// Posting the same row twice marks it both times and enters the payment twice, each time
// in the next free line.
TEST_F(ReceiptPosting, TheSameRowPostedTwiceGoesIntoTheNextFreeLineEachTime) {
  displayAndChoose(Accounts(4));
  post(QString("3"));
  expectPostedTo(3, 2);
  pressTab();  // stores the payment
  ASSERT_EQ(ui.messages(), QStringList{});

  clickTab(Tab::Receipts);
  click(page().cmdDisplay);
  clickRow(2);
  ui.clearShown();
  post(QString("3"));
  expectPostedTo(3, 3);
  pressTab();

  const records::LedgerRecord stored = testing_support::ReadLedgerFile(ledgerBook()).at(2);
  EXPECT_EQ(stored.Entries[1].Credit.raw(), 455000);
  EXPECT_EQ(stored.Entries[2].Credit.raw(), 455000);
  EXPECT_EQ(stored.Entries[2].Balance.raw(), 30000 - 2 * 455000);
}

// With no receipt chosen (none clicked, the totals, the blank row, or a new display)
// there is nothing to post: nothing is marked or asked.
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

struct AmountCase {
  const char* name;
  const char* typed;
  const char* message;
  friend void PrintTo(const AmountCase& c, std::ostream* out) { *out << c.name; }
};

class PostingAmount : public ReceiptPosting, public ::testing::WithParamInterface<AmountCase> {};

// An amount field the user changed into something that is no amount: one message naming
// it, the focus back there, nothing marked, asked or posted.
TEST_P(PostingAmount, ThatIsNoAmountIsRefusedBeforeAnythingHappens) {
  const AmountCase& c = GetParam();
  displayAndChoose(Accounts(4));
  const auto ledgerBefore = ledgerBytes();
  typeInto(page().txtAmountToPostCR, c.typed);
  post(QString("1"));
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, c.message);
  EXPECT_EQ(ui.shown[0].style, MsgStyle::Exclamation);
  EXPECT_EQ(focused(), page().txtAmountToPostCR);
  EXPECT_EQ(grid().text(2, 4), "");
  EXPECT_EQ(window->currentTab(), Tab::Receipts);
  EXPECT_EQ(ledgerBytes(), ledgerBefore);
}

INSTANTIATE_TEST_SUITE_P(
    Typed, PostingAmount,
    ::testing::Values(AmountCase{"Letters", "forty", "Amount: this is not an amount. Type a number such as 125.50."},
                      AmountCase{"TrailingLetters", "12abc", "Amount: this is not an amount. Type a number such as 125.50."},
                      AmountCase{"BeyondTheMoneyRange", "1E400", "Amount: this amount is too large to be stored."},
                      AmountCase{"JustBeyond", "922337203685478", "Amount: this amount is too large to be stored."}),
    [](const auto& info) { return std::string(info.param.name); });

// Typed as the locale writes money, the amount posted is the amount meant.
TEST_F(ReceiptPosting, AnAmountTypedWithGroupingIsPostedInFull) {
  displayAndChoose(Accounts(4));
  typeInto(page().txtAmountToPostCR, "1,250.00");
  post(QString("1"));
  expectPostedTo(1, 2, "1250");
}

// Sixteen and more digits survive the posting: the amount never passes through a double.
TEST_F(ReceiptPosting, ALargeAmountIsPostedToTheCent) {
  display({Receipt("Big", 1234567890123456700, 0)}, Accounts(2));
  clickRow(1);
  ASSERT_EQ(grid().text(1, 5), "$123,456,789,012,345.67");
  ASSERT_EQ(page().txtAmountToPostCR->text(), "123456789012345.67");
  post(QString("2"));
  EXPECT_EQ(ledgerPage().txtarlCredit[1]->text(), "123456789012345.67");
  pressTab();
  EXPECT_EQ(testing_support::ReadLedgerFile(ledgerBook()).at(1).Entries[1].Credit.raw(), 1234567890123456700);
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
  post(QString("2"));
  EXPECT_EQ(ledgerPage().txtarlCredit[1]->text(), "1234,5");
  pressTab();
  EXPECT_EQ(testing_support::ReadLedgerFile(ledgerBook()).at(1).Entries[1].Credit.raw(), 12345000);
}

}  // namespace
