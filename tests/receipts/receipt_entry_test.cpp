// One receipt at a time on "Cash Receipts": showing, storing, stepping, adding, deleting
// and quitting, checked on screen and in the receipts file's bytes.
#include <array>
#include <cerrno>

#include "kit/file_errors.h"

#include "receipts_tab_fixture.h"

namespace {

using receipts_testing::Join;
using receipts_testing::ReadReceiptFile;
using receipts_testing::ReceiptBytes;
using receipts_testing::Receipt;
using receipts_testing::Receipts;
using receipts_testing::ReceiptsTab;
using records::CashReceiptRecord;
using testing_support::Shown;
namespace MsgStyle = kit::MsgStyle;
namespace Tab = kit::Tab;

TEST_F(ReceiptsTab, EnteringShowsTheFirstReceiptTrimmedWithItsAmountsInTwoDecimals) {
  enter({Receipt("  Riraz Azevevir ", 12345000, -32500, " 2024-04-02 ", " INV-7 "), Receipt("Two", 0, 0)});
  EXPECT_EQ(shownReceipt(), (QStringList{"2024-04-02", "Riraz Azevevir", "INV-7", "1234.50", "-3.25"}));
  EXPECT_EQ(caption(), "Record  1/ 2");
  EXPECT_EQ(focused(), page().txtcrDate);
  EXPECT_TRUE(ui.shown.empty());
}

// A receipts book never stays at zero records once the tab is entered: the blank receipt is in the
// file straight away, before any button is clicked, so the caption's 1/ 1 matches the file.
TEST_F(ReceiptsTab, EnteringAnEmptyBookShowsABlankReceiptAndWritesItAsRecordOne) {
  enter({});
  EXPECT_EQ(shownReceipt(), (QStringList{"", "", "", "0.00", "0.00"}));
  EXPECT_EQ(caption(), "Record  1/ 1");
  EXPECT_EQ(receiptBytes(), ReceiptBytes("", "", "", 0, 0));
}

// Entry shows receipt 1, so two Next clicks lead to 3 of 5. The name is checked too, because a
// caption that counts correctly could still stand above the wrong record.
TEST_F(ReceiptsTab, TheCaptionCountsTheShownReceiptOfTheLast) {
  enter(Receipts(5));
  click(page().cmdNextAccount);
  click(page().cmdNextAccount);
  EXPECT_EQ(caption(), "Record  3/ 5");
  EXPECT_EQ(page().txtcrAccountCredited->text(), "Customer 3");
}

// New appends at the end and does not insert after the shown receipt: from 1 of 3 it goes to 4 of
// 4. The edit of receipt 1 is stored on the way.
TEST_F(ReceiptsTab, NewAfterThreeStoresTheShownReceiptAndShowsABlankFourOfFour) {
  enter(Receipts(3));
  typeInto(page().txtcrAccountCredited, "Changed");
  click(page().cmdNewcr);
  EXPECT_EQ(caption(), "Record  4/ 4");
  EXPECT_EQ(shownReceipt(), (QStringList{"", "", "", "0.00", "0.00"}));
  EXPECT_EQ(focused(), page().txtcrDate);
  // The file is read back while the tab is still open, so both the edit and the blank fourth
  // record must be written by the click itself, not by a later move or Quit.
  const std::vector<CashReceiptRecord> stored = ReadReceiptFile(receiptsBook());
  ASSERT_EQ(stored.size(), 4u);
  EXPECT_EQ(stored[0].AccountCredited.trimmed(), "Changed");
  EXPECT_EQ(stored[3], CashReceiptRecord{});
}

// A full receipt typed and stored, against the layout's bytes; the texts are cut to their
// widths and shown trimmed when the receipt comes back.
TEST_F(ReceiptsTab, ATypedReceiptIsStoredByteForByteCutToItsWidths) {
  enter({Receipt("First", 0, 0)});
  // The three texts are 35, 60 and 20 characters long, each beyond its field's width of 30, 50 and
  // 15, so a store that overran a width would shift the bytes of the fields after it.
  const std::string date35 = "2024-04-02 received at the counters";
  const std::string account60 = "Riraz Azevevir and Sons Wholesale Grocers of the North Coast";
  const std::string invoice20 = "INV-2024-0001-REPEAT";
  typeInto(page().txtcrDate, QString::fromStdString(date35));
  typeInto(page().txtcrAccountCredited, QString::fromStdString(account60));
  typeInto(page().txtcrInvoiceNumber, QString::fromStdString(invoice20));
  typeInto(page().txtcrArCredit, "45.5");
  typeInto(page().txtcrCashDebit, "-3.25");
  click(page().cmdNewcr);

  const std::vector<unsigned char> first =
      ReceiptBytes(date35.substr(0, 30), account60.substr(0, 50), invoice20.substr(0, 15), 455000, -32500);
  // The whole file is compared: the cut receipt followed directly by the blank one that New added.
  // Typed amounts become ten-thousandths, 45.5 giving 455000 and -3.25 giving -32500.
  EXPECT_EQ(receiptBytes(), Join({first, ReceiptBytes("", "", "", 0, 0)}));

  // New left the blank second receipt on screen, so going back reads the first one from the file.
  // This shows the cut texts, and 45.5 now appears with two decimals.
  click(page().cmdPreciouscr);
  EXPECT_EQ(shownReceipt(), (QStringList{QString::fromStdString(date35.substr(0, 30)),
                                         QString::fromStdString(account60.substr(0, 50)).trimmed(),
                                         QString::fromStdString(invoice20.substr(0, 15)), "45.50", "-3.25"}));
}

struct ReceiptAmountCase {
  const char* name;
  const char* typed;
  std::int64_t stored;  // ten-thousandths
  const char* shown;    // after the next show
  // GoogleTest finds this friend by argument-dependent lookup and prints the case's name in its
  // messages, where it would otherwise dump the struct's raw bytes.
  friend void PrintTo(const ReceiptAmountCase& c, std::ostream* out) { *out << c.name; }
};

class TypedAmount : public ReceiptsTab, public ::testing::WithParamInterface<ReceiptAmountCase> {};

// Amounts are read as the field shows them, as the ledger reads its amounts: grouping, a
// currency sign and parentheses count; the exact decimal is kept to four places.
TEST_P(TypedAmount, IsStoredAsItShows) {
  const ReceiptAmountCase& c = GetParam();
  // The second receipt gives Next somewhere to go. On the last receipt Next would only report the
  // end of the file and store nothing.
  enter({Receipt("First", 0, 0), Receipt("Second", 0, 0)});
  typeInto(page().txtcrArCredit, c.typed);
  typeInto(page().txtcrCashDebit, c.typed);
  click(page().cmdNextAccount);
  // An accepted amount is stored silently. An empty list here also separates a wrong value from a
  // refused one when a case fails.
  EXPECT_EQ(ui.messages(), QStringList{});
  const std::vector<CashReceiptRecord> stored = ReadReceiptFile(receiptsBook());
  ASSERT_EQ(stored.size(), 2u);
  EXPECT_EQ(stored[0].ARCredit.raw(), c.stored);
  EXPECT_EQ(stored[0].CashDebit.raw(), c.stored);
  // Going back shows the receipt as read from the file, so the typed text is replaced by the
  // stored value: "1,250.00" comes back as "1250.00", without its grouping.
  click(page().cmdPreciouscr);
  EXPECT_EQ(page().txtcrArCredit->text(), c.shown);
  EXPECT_EQ(page().txtcrCashDebit->text(), c.shown);
}

// Values are scaled by 10000. "0.00015" is 1.5 ten-thousandths, is stored as 2 and still shows as
// 0.00. "922337203685477" becomes 9223372036854770000, just under the 64-bit limit of
// 9223372036854775807; one whole unit more would not fit.
INSTANTIATE_TEST_SUITE_P(Texts, TypedAmount,
                         ::testing::Values(ReceiptAmountCase{"Decimal", "45.5", 455000, "45.50"},
                                           ReceiptAmountCase{"Grouped", "1,250.00", 12500000, "1250.00"},
                                           ReceiptAmountCase{"DollarSign", "$20.00", 200000, "20.00"},
                                           ReceiptAmountCase{"Parentheses", "($20.00)", -200000, "-20.00"},
                                           ReceiptAmountCase{"Negative", "-20.5", -205000, "-20.50"},
                                           ReceiptAmountCase{"FourPlaces", "0.00015", 2, "0.00"},
                                           ReceiptAmountCase{"Exponent", "1.5E3", 15000000, "1500.00"},
                                           ReceiptAmountCase{"Largest", "922337203685477", 9223372036854770000, "922337203685477.00"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The field keeps the blanks as typed until the receipt is shown again, so the test steps away and
// back before it looks. Trailing blanks go as well.
TEST_F(ReceiptsTab, LeadingBlanksAreGoneAfterTheNextShow) {
  enter(Receipts(2));
  typeInto(page().txtcrAccountCredited, "   Padded  ");
  click(page().cmdNextAccount);
  click(page().cmdPreciouscr);
  EXPECT_EQ(page().txtcrAccountCredited->text(), "Padded");
}

struct EndCase {
  const char* name;
  int steps;  // Next clicks before the edit: 0 stays on the first of two
  // This is the button's objectName, looked up at run time, because the table of cases is built
  // before any page exists.
  const char* button;
  const char* message;
  const char* caption;
  friend void PrintTo(const EndCase& c, std::ostream* out) { *out << c.name; }
};

class AtTheEnd : public ReceiptsTab, public ::testing::WithParamInterface<EndCase> {};

// Stepping past either end beeps, says so and stores nothing; the edits stay on screen.
TEST_P(AtTheEnd, BeepsSaysSoAndStoresNothing) {
  const EndCase& c = GetParam();
  enter(Receipts(2));
  for (int i = 0; i < c.steps; ++i) click(page().cmdNextAccount);
  // The bytes are taken after the steps, since each successful Next stores the receipt it leaves.
  // Only the refused click is being measured.
  const auto before = receiptBytes();
  typeInto(page().txtcrAccountCredited, "Not stored");
  ui.clearShown();
  click(page().findChild<QPushButton*>(c.button));
  // The beep and the message are recorded as two entries, in that order. The assertion stops the
  // test before the indexing below could run past the end.
  ASSERT_EQ(ui.shown.size(), 2u);
  EXPECT_EQ(ui.shown[0].kind, Shown::Beep);
  EXPECT_EQ(ui.shown[1].text, c.message);
  EXPECT_EQ(ui.shown[1].style, MsgStyle::Exclamation);
  EXPECT_EQ(receiptBytes(), before);
  EXPECT_EQ(caption(), c.caption);
  EXPECT_EQ(page().txtcrAccountCredited->text(), "Not stored");
  EXPECT_EQ(focused(), page().txtcrDate);
}

// With two receipts, one step reaches the last and no step stays on the first. Messages are
// compared exactly, so the blank that ends the "Beginning of file" text is part of the expected
// value.
INSTANTIATE_TEST_SUITE_P(
    Ends, AtTheEnd,
    ::testing::Values(EndCase{"NextOnTheLast", 1, "cmdNextAccount", "End of File Encountered!", "Record  2/ 2"},
                      EndCase{"PreviousOnTheFirst", 0, "cmdPreciouscr", "Beginning of file encountered! ",
                              "Record  1/ 2"}),
    [](const auto& info) { return std::string(info.param.name); });

struct ReceiptDeleteCase {
  const char* name;
  int shownBefore;  // 1-based, of five
  // These are 1-based numbers of the original five receipts that must remain, in file order.
  std::vector<int> left;
  QString shownAfter;
  friend void PrintTo(const ReceiptDeleteCase& c, std::ostream* out) { *out << c.name; }
};

class DeleteOfFive : public ReceiptsTab, public ::testing::WithParamInterface<ReceiptDeleteCase> {};

TEST_P(DeleteOfFive, RemovesTheShownReceiptAndShowsTheOneInItsPlace) {
  const ReceiptDeleteCase& c = GetParam();
  const std::vector<CashReceiptRecord> five = Receipts(5);
  enter(five);
  for (int n = 1; n < c.shownBefore; ++n) click(page().cmdNextAccount);
  // The edit must vanish with its receipt. Delete does not store the fields first, and the text
  // must not end up in the neighbour that moves into the freed place.
  typeInto(page().txtcrAccountCredited, "Edited, then deleted");
  // The answer is queued before the click, because the question is asked and answered while the
  // click is being handled.
  ui.answers.push_back(kit::Answer::Yes);
  ui.clearShown();

  click(page().cmdDeletecr);

  EXPECT_EQ(ui.messages(), QStringList{"Delete This Record?"});
  EXPECT_EQ(ui.shown[0].style, MsgStyle::YesNo);
  std::vector<CashReceiptRecord> expected;
  for (int n : c.left) expected.push_back(five[n - 1]);
  // Whole records are compared against the untouched originals, so this fails if the edit was
  // stored anywhere, if the order changed, or if the file kept a fifth record.
  EXPECT_EQ(ReadReceiptFile(receiptsBook()), expected);
  EXPECT_EQ(caption(), c.shownAfter);
  // The current record number is 1-based and the vector 0-based. Taking the index from the state
  // also checks that the state, the caption and the fields agree on one receipt.
  EXPECT_EQ(page().txtcrAccountCredited->text(), QString::fromStdString(expected[state().ReceiptCurrentRecord - 1].AccountCredited.trimmed()));
}

// Deleting 2 of 5 moves old receipt 3 into place 2, so the number stays. Deleting 5 leaves nothing
// in that place, so the number falls back to the new last, 4.
INSTANTIATE_TEST_SUITE_P(Positions, DeleteOfFive,
                         ::testing::Values(ReceiptDeleteCase{"Last", 5, {1, 2, 3, 4}, "Record  4/ 4"},
                                           ReceiptDeleteCase{"Second", 2, {1, 3, 4, 5}, "Record  2/ 4"},
                                           ReceiptDeleteCase{"First", 1, {2, 3, 4, 5}, "Record  1/ 4"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Deleting the last remaining receipt ends in the same state as entering an empty book: one blank
// record in the file and a count of 1, never 0.
TEST_F(ReceiptsTab, DeletingTheOnlyReceiptLeavesOneBlankReceipt) {
  enter({Receipt("Only", 10000, 10000, "2024-04-01", "INV-1")});
  ui.answers.push_back(kit::Answer::Yes);
  click(page().cmdDeletecr);
  EXPECT_EQ(state().ReceiptLastRecord, 1);
  EXPECT_EQ(caption(), "Record  1/ 1");
  EXPECT_EQ(shownReceipt(), (QStringList{"", "", "", "0.00", "0.00"}));
  EXPECT_EQ(receiptBytes(), ReceiptBytes("", "", "", 0, 0));
}

// The middle receipt is used so that a wrong move in either direction would show in the caption.
// After No the focus goes to the account, not to the date as after the other moves.
TEST_F(ReceiptsTab, NoToDeletePutsTheFocusInTheAccountAndChangesNothing) {
  enter(Receipts(3));
  click(page().cmdNextAccount);
  const auto before = receiptBytes();
  ui.clearShown();
  ui.answers.push_back(kit::Answer::No);
  click(page().cmdDeletecr);
  EXPECT_EQ(ui.messages(), QStringList{"Delete This Record?"});
  EXPECT_EQ(receiptBytes(), before);
  EXPECT_EQ(caption(), "Record  2/ 3");
  EXPECT_EQ(page().txtcrAccountCredited->text(), "Customer 2");
  EXPECT_EQ(focused(), page().txtcrAccountCredited);
}

TEST_F(ReceiptsTab, QuitStoresTheShownReceiptClosesItsFileAndShowsTheTitleTab) {
  enter(Receipts(2));
  click(page().cmdNextAccount);
  typeInto(page().txtcrInvoiceNumber, "INV-99");
  // The count is taken relative to the moment before Quit, as other books may be open too. Exactly
  // one file, the receipts book, must be closed.
  const std::size_t openBefore = state().Files.openCount();
  click(page().cmdQuitCR);
  EXPECT_EQ(window->currentTab(), Tab::Title);
  EXPECT_EQ(ReadReceiptFile(receiptsBook()).at(1).ReceiptInvoiceNumber.trimmed(), "INV-99");
  EXPECT_EQ(state().Files.openCount(), openBefore - 1);
  EXPECT_FALSE(page().holdsBook());
  EXPECT_TRUE(ui.shown.empty());
}

// The receipts page stores only into the book it opened, whatever was opened since.
TEST_F(ReceiptsTab, StoresGoToTheReceiptsBookWhateverFileWasOpenedLast) {
  enter(Receipts(2));
  const auto ledgerBefore = ledgerBytes();
  // Another file opened under a newer number, as the ledger tab's entry would.
  state().FileNumber = state().Files.freeNumber();
  state().Files.open(state().FileNumber, ledgerBook(), records::LedgerRecord::Length);
  typeInto(page().txtcrAccountCredited, "Stored here");
  click(page().cmdNextAccount);
  EXPECT_EQ(ReadReceiptFile(receiptsBook()).at(0).AccountCredited.trimmed(), "Stored here");
  EXPECT_EQ(ledgerBytes(), ledgerBefore);
}

// The moves that store the shown receipt before they go on. Delete is left out because it discards
// the fields and so has no amount to refuse.
enum class ReceiptMove { Next, Previous, New, Quit };

struct RefusedCase {
  const char* name;
  ReceiptMove move;
  const char* field;  // objectName
  const char* text;
  const char* message;
  friend void PrintTo(const RefusedCase& c, std::ostream* out) { *out << c.name; }
};

class AmountThatCannotBeStored : public ReceiptsTab, public ::testing::WithParamInterface<RefusedCase> {};

// An amount that cannot be stored (no amount at all, or beyond the money range): one
// message naming the field, the focus back in it with the user's text, nothing written,
// and the move does not happen.
TEST_P(AmountThatCannotBeStored, IsRefusedWithOneMessageAndNothingWritten) {
  const RefusedCase& c = GetParam();
  enter(Receipts(3));
  click(page().cmdNextAccount);  // receipt 2 of 3: every move can go somewhere
  const auto before = receiptBytes();
  auto* field = page().findChild<QLineEdit*>(c.field);
  ASSERT_NE(field, nullptr);
  // A valid edit in another field goes along with the bad amount. It must stay on screen and out
  // of the file, which shows that the receipt is refused as a whole and not stored in part.
  typeInto(page().txtcrAccountCredited, "Edited");
  typeInto(field, c.text);
  ui.clearShown();

  QPushButton* button = nullptr;
  switch (c.move) {
    case ReceiptMove::Next: button = page().cmdNextAccount; break;
    case ReceiptMove::Previous: button = page().cmdPreciouscr; break;
    case ReceiptMove::New: button = page().cmdNewcr; break;
    case ReceiptMove::Quit: button = page().cmdQuitCR; break;
  }
  click(button);

  // One entry only: unlike stepping past an end, a refused amount gives no beep.
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, c.message);
  EXPECT_EQ(ui.shown[0].style, MsgStyle::Exclamation);
  EXPECT_EQ(receiptBytes(), before);
  EXPECT_EQ(window->currentTab(), Tab::Receipts);
  EXPECT_EQ(caption(), "Record  2/ 3");
  EXPECT_EQ(state().ReceiptLastRecord, 3);
  EXPECT_EQ(focused(), field);
  EXPECT_EQ(field->text(), c.text);
  EXPECT_EQ(page().txtcrAccountCredited->text(), "Edited");
}

// Each move is tried once with an amount out of range and once with text that is no amount. 1E16
// scaled by 10000 is 1E20, beyond the 64-bit range, and 1E400 is too large even for a double. An
// empty field is refused, not read as zero.
INSTANTIATE_TEST_SUITE_P(
    Moves, AmountThatCannotBeStored,
    ::testing::Values(
        RefusedCase{"NextWithCredit1E400", ReceiptMove::Next, "txtcrArCredit", "1E400",
                    "Amount Credited to Account: this amount is too large to be stored."},
        RefusedCase{"PreviousWithCredit1E16", ReceiptMove::Previous, "txtcrArCredit", "1E16",
                    "Amount Credited to Account: this amount is too large to be stored."},
        RefusedCase{"NewWithDebitBelowTheRange", ReceiptMove::New, "txtcrCashDebit", "-1E16",
                    "Amount Debited to Cash: this amount is too large to be stored."},
        RefusedCase{"QuitWithDebit1E400", ReceiptMove::Quit, "txtcrCashDebit", "1E400",
                    "Amount Debited to Cash: this amount is too large to be stored."},
        RefusedCase{"NextWithCreditInLetters", ReceiptMove::Next, "txtcrArCredit", "abc",
                    "Amount Credited to Account: this is not an amount. Type a number such as 125.50."},
        RefusedCase{"PreviousWithTrailingLetters", ReceiptMove::Previous, "txtcrArCredit", "12abc",
                    "Amount Credited to Account: this is not an amount. Type a number such as 125.50."},
        RefusedCase{"NewWithAnEmptyDebit", ReceiptMove::New, "txtcrCashDebit", "",
                    "Amount Debited to Cash: this is not an amount. Type a number such as 125.50."},
        RefusedCase{"QuitWithALetterO", ReceiptMove::Quit, "txtcrCashDebit", "5O.00",
                    "Amount Debited to Cash: this is not an amount. Type a number such as 125.50."}),
    [](const auto& info) { return std::string(info.param.name); });

// The credit is checked before the debit and the first failure ends the store, so the user
// corrects one field at a time.
TEST_F(ReceiptsTab, BothAmountsTooLargeGiveOneMessageForTheFirst) {
  enter(Receipts(2));
  typeInto(page().txtcrArCredit, "1E400");
  typeInto(page().txtcrCashDebit, "1E400");
  ui.clearShown();
  click(page().cmdNextAccount);
  EXPECT_EQ(ui.messages(), QStringList{"Amount Credited to Account: this amount is too large to be stored."});
  EXPECT_EQ(focused(), page().txtcrArCredit);
}

// A receipts book that cannot be opened on entry: the user is told once, and nothing on
// the tab can store the fields (they may hold a receipt of an earlier visit).
TEST_F(ReceiptsTab, ABookThatCannotBeOpenedOnEntryIsReportedAndNothingCanStore) {
  enter(Receipts(2));
  window->SelectFrontTab();
  // The failure is set only after a first successful visit, so the fields already hold a receipt
  // that must not be written into a book that is not open.
  sys.fail(records_test::Call::Open, EACCES);
  clickTab(Tab::Receipts);
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, kit::FileErrorMessage(70));
  EXPECT_EQ(ui.shown[0].style, MsgStyle::Critical);
  receipts::ReceiptsPage& p = page();
  // Every button is disabled, Quit included, because Quit would store the shown receipt as well.
  for (QPushButton* b : {p.cmdPreciouscr, p.cmdNextAccount, p.cmdNewcr, p.cmdDeletecr, p.cmdQuitCR})
    EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
  EXPECT_FALSE(p.holdsBook());

  // The failure must not stick: once the file opens again, a new entry enables Quit and starts at
  // the first receipt.
  sys.heal();
  reenter();
  EXPECT_TRUE(p.cmdQuitCR->isEnabled());
  EXPECT_EQ(caption(), "Record  1/ 2");
}

}  // namespace
