// The cash receipts journal as the user sees it: "Display File" lists every receipt with
// the totals, the step buttons rest while it shows, and a click chooses a receipt for
// posting.
#include <cerrno>

#include "kit/file_errors.h"
#include "receipts_tab_fixture.h"

namespace {

using receipts_testing::ReadReceiptFile;
using receipts_testing::Receipt;
using receipts_testing::Receipts;
using receipts_testing::ReceiptsTab;
using records::CashReceiptRecord;
namespace Tab = kit::Tab;

// Column positions matter below: 2 is the account, 5 the AR credit and 6 the cash debit. "Post
// Ref." is empty in every row these tests expect.
const QStringList ReceiptsHeadings{"Trans. #", "Date", "Account Credited", "Invoice #", "Post Ref.", "AR/Credit", "Cash/Debit"};
// A whole row of seven empty texts, so comparing with it catches a leftover in any column, not
// just the first.
const QStringList Blank(7, QString());

// Receipt n stands in grid row n, below the headings in row 0, so three receipts put the blank row
// at 4 and the totals at 5. Amounts are given in ten-thousandths: 2505000 shows as $250.50.
TEST_F(ReceiptsTab, DisplayListsEachReceiptABlankRowAndTheTotals) {
  display({Receipt("Alpha", 1000000, 1000000, "2024-04-01", "INV-1"), Receipt("Beta", 2505000, 2505000, "2024-04-02"),
           Receipt("Gamma", 0, 0, "2024-04-03", "INV-3")});
  EXPECT_EQ(row(0), ReceiptsHeadings);
  EXPECT_EQ(row(1), (QStringList{"1", "2024-04-01", "Alpha", "INV-1", "", "$100.00", "$100.00"}));
  EXPECT_EQ(row(2), (QStringList{"2", "2024-04-02", "Beta", "", "", "$250.50", "$250.50"}));
  EXPECT_EQ(row(3), (QStringList{"3", "2024-04-03", "Gamma", "INV-3", "", "$0.00", "$0.00"}));
  EXPECT_EQ(row(4), Blank);
  EXPECT_EQ(row(5), (QStringList{"Totals", "", "", "", "", "$350.50", "$350.50"}));
  EXPECT_EQ(row(6), Blank);
  // Six rows are in use here, yet the grid stays at 100; a short journal does not shrink it.
  EXPECT_EQ(grid().rows(), 100);
  EXPECT_TRUE(ui.shown.empty());
}

// With no receipts given, the journal still has one line, so the totals stand in row 3 and not in
// row 2.
TEST_F(ReceiptsTab, TheBlankReceiptAnEmptyBookStartsWithIsListed) {
  display({});
  EXPECT_EQ(row(1), (QStringList{"1", "", "", "", "", "$0.00", "$0.00"}));
  EXPECT_EQ(row(2), Blank);
  EXPECT_EQ(row(3), (QStringList{"Totals", "", "", "", "", "$0.00", "$0.00"}));
}

TEST_F(ReceiptsTab, AfterADeleteTheNextDisplayShowsNothingOfTheDeletedReceipt) {
  display(Receipts(5));
  ASSERT_EQ(grid().text(7, 0), "Totals");
  reenter();  // the step buttons come back
  click(page().cmdNextAccount);
  // The answer is queued before the click because the delete asks its question while the click is
  // being handled.
  ui.answers.push_back(kit::Answer::Yes);
  click(page().cmdDeletecr);  // Customer 2
  click(page().cmdDisplay);
  EXPECT_EQ(grid().text(2, 2), "Customer 3");
  EXPECT_EQ(grid().text(4, 2), "Customer 5");
  EXPECT_EQ(row(5), Blank);
  // Receipt n is worth n dollars, so without the second the total is 1 + 3 + 4 + 5 = 13.
  EXPECT_EQ(row(6), (QStringList{"Totals", "", "", "", "", "$13.00", "$13.00"}));
  // Row 7 held the totals of the first display; it must be emptied now that they have moved up to
  // row 6.
  EXPECT_EQ(row(7), Blank);
}

// The rows expected are the receipts plus three (headings, blank row, totals), but at least 100:
// 97 + 3 = 100, 98 + 3 = 101.
struct ManyCase {
  int receipts;
  int rows;           // of the grid afterwards
  const char* total;  // 1 + 2 + ... + receipts dollars
  friend void PrintTo(const ManyCase& c, std::ostream* out) { *out << c.receipts << " receipts"; }
};

// ReceiptsTab is already a test fixture, so only the parameter interface is added; TestWithParam
// would bring in a second ::testing::Test base.
class ManyReceipts : public ReceiptsTab, public ::testing::WithParamInterface<ManyCase> {};

// The grid's 100 rows hold 97 receipts, the blank row and the totals; more grow it.
TEST_P(ManyReceipts, AreEveryOneShownWithTheTotalsAfterTheBlankRow) {
  const int n = GetParam().receipts;
  display(Receipts(n));
  EXPECT_EQ(grid().rows(), GetParam().rows);
  // ASSERT ends the test at the first wrong row, so a shifted list of 1000 receipts gives one
  // failure and not a thousand.
  for (int r = 1; r <= n; ++r) {
    ASSERT_EQ(grid().text(r, 0), QString::number(r));
    ASSERT_EQ(grid().text(r, 2), QString("Customer %1").arg(r));
  }
  EXPECT_EQ(row(n + 1), Blank);
  const QString total = GetParam().total;
  EXPECT_EQ(row(n + 2), (QStringList{"Totals", "", "", "", "", total, total}));
}

// 97 is the largest count that fits the 100 rows and 98 the first that grows the grid. The totals
// are n(n + 1) / 2 dollars: 97 * 98 / 2 = 4,753.
INSTANTIATE_TEST_SUITE_P(Counts, ManyReceipts,
                         ::testing::Values(ManyCase{97, 100, "$4,753.00"}, ManyCase{98, 101, "$4,851.00"},
                                           ManyCase{1000, 1003, "$500,500.00"}),
                         [](const auto& info) { return "Receipts" + std::to_string(info.param.receipts); });

// 150 receipts need 153 rows, so the second display has to shrink the grid back to 100 as well as
// clear the old texts that remain within it.
TEST_F(ReceiptsTab, ALongerBookDisplayedBeforeLeavesNoRowsBehind) {
  display(Receipts(150));
  ASSERT_EQ(grid().text(152, 0), "Totals");
  receipts_testing::WriteReceiptFile(receiptsBook(), Receipts(2));
  reenter();
  click(page().cmdDisplay);
  EXPECT_EQ(grid().rows(), 100);
  EXPECT_EQ(row(4), (QStringList{"Totals", "", "", "", "", "$3.00", "$3.00"}));
  for (int r = 5; r < 100; ++r) ASSERT_EQ(row(r), Blank) << r;
}

TEST_F(ReceiptsTab, WhileTheJournalShowsTheStepButtonsRestUntilTheTabIsEnteredAgain) {
  display(Receipts(2));
  receipts::ReceiptsPage& p = page();
  for (QPushButton* b : {p.cmdPreciouscr, p.cmdNextAccount, p.cmdNewcr, p.cmdDeletecr})
    EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
  for (QPushButton* b : {p.cmdQuitCR, p.cmdPostCR, p.cmdDisplay, p.cmdEnd})
    EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();

  click(p.cmdEnd);
  EXPECT_EQ(window->currentTab(), Tab::Title);
  clickTab(Tab::Receipts);
  for (QPushButton* b : {p.cmdPreciouscr, p.cmdNextAccount, p.cmdNewcr, p.cmdDeletecr})
    EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
  // Entering writes the headings again and keeps the rows.
  EXPECT_EQ(row(0), ReceiptsHeadings);
  // The rows are from the display made before the tab was left; no new display was asked for.
  EXPECT_EQ(grid().text(2, 2), "Customer 2");
}

// The display reads the book without moving off the shown receipt: Quit stores it under
// its own number, never as a copy at the end.
TEST_F(ReceiptsTab, QuitAfterADisplayStoresTheShownReceiptInItsOwnPlace) {
  enter(Receipts(3));
  click(page().cmdNextAccount);
  typeInto(page().txtcrAccountCredited, "Edited");
  click(page().cmdDisplay);
  const std::size_t length = receiptBytes().size();
  // Three records of 111 bytes: the display has not added the edited receipt as a fourth.
  ASSERT_EQ(length, 3u * 111);

  click(page().cmdQuitCR);

  EXPECT_EQ(receiptBytes().size(), length);
  const std::vector<CashReceiptRecord> stored = ReadReceiptFile(receiptsBook());
  // The neighbours are compared whole, so an edit stored under the wrong number would show up
  // here.
  EXPECT_EQ(stored[0], Receipts(3)[0]);
  EXPECT_EQ(stored[1].AccountCredited.trimmed(), "Edited");
  EXPECT_EQ(stored[2], Receipts(3)[2]);
  EXPECT_EQ(window->currentTab(), Tab::Title);
}

TEST_F(ReceiptsTab, DisplayingWritesNothing) {
  enter({Receipt("Alpha", 1000000, 1000000), Receipt("Beta", 2505000, 0)});
  const auto before = receiptBytes();
  click(page().cmdDisplay);
  click(page().cmdDisplay);
  EXPECT_EQ(receiptBytes(), before);
  // The caption still names the first receipt, although the displays have read the book to its
  // end.
  EXPECT_EQ(caption(), "Record  1/ 2");
}

TEST_F(ReceiptsTab, ABookThatCannotBeReadShowsTheFileErrorAndOnlyTheHeadings) {
  display(Receipts(3));
  // Reads are made to fail only after a good display, so rows 1 to 5 hold texts that the failed
  // one has to remove.
  sys.fail(records_test::Call::Pread, EIO);
  click(page().cmdDisplay);
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, kit::FileErrorMessage(57));
  EXPECT_EQ(ui.shown[0].style, kit::MsgStyle::Critical);
  EXPECT_EQ(row(0), ReceiptsHeadings);
  for (int r = 1; r <= 6; ++r) EXPECT_EQ(row(r), Blank) << r;
  EXPECT_EQ(window->currentTab(), Tab::Receipts);
}

// The click lands in the debit column, which shows $0.00, yet the amount copied is the AR credit.
// It loses the dollar sign, the grouping comma and the trailing zero: $1,234.50 becomes 1234.5.
TEST_F(ReceiptsTab, AClickOnAReceiptCopiesItsAccountAndItsAmountAsPlainText) {
  display({Receipt("First", 10000, 10000), Receipt("Riraz Azevevir", 12345000, 0, "2024-04-02")});
  ASSERT_EQ(grid().text(2, 5), "$1,234.50");
  clickRow(2, 6);
  EXPECT_EQ(page().txtNametoPostCR->text(), "Riraz Azevevir");
  EXPECT_EQ(page().txtAmountToPostCR->text(), "1234.5");
  EXPECT_EQ(state().SelectedGridRow, 2);
  EXPECT_TRUE(ui.shown.empty());
}

// The parentheses of the money format become a minus sign: ($20.00) gives -20.
TEST_F(ReceiptsTab, AClickOnARefundGivesItsNegativeAmount) {
  display({Receipt("Refunded", -200000, -200000)});
  ASSERT_EQ(grid().text(1, 5), "($20.00)");
  clickRow(1);
  EXPECT_EQ(page().txtAmountToPostCR->text(), "-20");
}

// The totals' amount is every receipt together, never one account's: the totals row, the
// blank row and the rows below choose nothing.
TEST_F(ReceiptsTab, AClickOnTheTotalsTheBlankRowOrAnEmptyRowChoosesNothing) {
  display(Receipts(2));
  for (int r : {3, 4, 50}) {
    SCOPED_TRACE(r);
    // A real receipt is chosen first in each round, so the empty fields checked below prove that
    // the second click cleared them.
    clickRow(1);
    ASSERT_EQ(page().txtAmountToPostCR->text(), "1");
    clickRow(r);
    // The selected row follows the click even where there is no receipt to choose.
    EXPECT_EQ(state().SelectedGridRow, r);
    EXPECT_EQ(page().txtNametoPostCR->text(), "");
    EXPECT_EQ(page().txtAmountToPostCR->text(), "");
  }
  EXPECT_TRUE(ui.shown.empty());
}

// Entering the tab loads the book but lists nothing, so row 1 has no receipt behind it yet.
TEST_F(ReceiptsTab, AClickBeforeAnyDisplayChoosesNothing) {
  enter(Receipts(2));
  clickRow(1);
  EXPECT_EQ(page().txtNametoPostCR->text(), "");
  EXPECT_EQ(page().txtAmountToPostCR->text(), "");
  EXPECT_TRUE(ui.shown.empty());
}

// The choice is dropped even though the book is unchanged and the same receipt is listed again in
// row 2.
TEST_F(ReceiptsTab, DisplayingAgainForgetsTheReceiptChosenBefore) {
  display(Receipts(2));
  clickRow(2);
  ASSERT_EQ(page().txtAmountToPostCR->text(), "2");
  click(page().cmdDisplay);
  EXPECT_EQ(page().txtNametoPostCR->text(), "");
  EXPECT_EQ(page().txtAmountToPostCR->text(), "");
}

TEST_F(ReceiptsTab, TheKeysChooseTheRowTheyMoveTo) {
  display(Receipts(2));
  focusOn(&grid());
  QTest::keyClick(&grid(), Qt::Key_Down);
  EXPECT_EQ(page().txtNametoPostCR->text(), "Customer 1");
  QTest::keyClick(&grid(), Qt::Key_Down);
  EXPECT_EQ(page().txtNametoPostCR->text(), "Customer 2");
  EXPECT_EQ(page().txtAmountToPostCR->text(), "2");
  QTest::keyClick(&grid(), Qt::Key_End);  // the totals
  // End stops at the totals in row 4, the last row in use, and not at the bottom of the grid's 100
  // rows.
  EXPECT_EQ(grid().currentRow(), 4);
  EXPECT_EQ(page().txtNametoPostCR->text(), "");
  EXPECT_EQ(page().txtAmountToPostCR->text(), "");
  QTest::keyClick(&grid(), Qt::Key_Up);  // the blank row
  EXPECT_EQ(page().txtAmountToPostCR->text(), "");
  // From the blank row 3 up to row 2: a receipt can be chosen again after rows that choose
  // nothing.
  QTest::keyClick(&grid(), Qt::Key_Up);
  EXPECT_EQ(page().txtNametoPostCR->text(), "Customer 2");
}

}  // namespace
