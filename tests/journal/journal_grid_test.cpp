// The "Sales Journal" grid as the user sees it: filled on entry, the totals line, and the
// click that chooses a line for posting.
#include <filesystem>

#include "journal_tab_fixture.h"
#include "kit/file_errors.h"

namespace {

using journal_testing::Invoice;
using journal_testing::JournalTab;
using records::InvoiceRecord;
using testing_support::Shown;

// The expected row 0, in column order. The column numbers in the tests below index this list: 2 is
// the account, 4 the posted mark, 5 AR/Debit, 6 Sales/Credit.
const QStringList Headings{"Trans.#",   "Date",     "Account Debited", "Invoice #",
                           "Post Ref.", "AR/Debit", "Sales/Credit",    "Sales Tax"};

TEST_F(JournalTab, ListsEachInvoiceUnderTheHeadingsWithTheTotalsLineAfterThem) {
  // Amounts are in ten-thousandths, so 1000000 is $100.00. The blanks around the first invoice's
  // texts must be gone in its row; the second has no date and leaves that cell empty.
  enter({Invoice("  Acme Trading ", 1000000, 60000, " INV-1 ", " 2024-03-01 "), Invoice("Beta", 500000, 30000, "INV-2")});

  EXPECT_EQ(row(0), Headings);
  EXPECT_EQ(row(1), (QStringList{"1", "2024-03-01", "Acme Trading", "INV-1", "", "$100.00", "$100.00", "$6.00"}));
  EXPECT_EQ(row(2), (QStringList{"2", "", "Beta", "INV-2", "", "$50.00", "$50.00", "$3.00"}));
  // The AR/Debit total is sales plus tax, 150.00 + 9.00 = 159.00, although the AR/Debit cells
  // above it add up to 150.00.
  EXPECT_EQ(row(3), (QStringList{"Totals", "", "", "", "", "$159.00", "$150.00", "$9.00"}));
  EXPECT_EQ(row(4), QStringList(8, QString()));
  EXPECT_EQ(grid().rows(), 750);
  EXPECT_EQ(state().InvoiceLastRecord, 2);
  EXPECT_TRUE(ui.shown.empty());
}

TEST_F(JournalTab, SetsTheDateAndAccountColumnWidthsInTwips) {
  // With no invoices there is no long name or date to widen the two columns beyond their set
  // widths.
  enter({});
  // One screen pixel in twips, at 1440 twips to the inch: 15 at 96 dpi. A column is a whole number
  // of pixels wide, so a width read back may differ from the one set by up to that much.
  const double pixel = 1440.0 / grid().logicalDpiX();
  EXPECT_NEAR(grid().colWidthTwips(1), 1000, pixel);
  EXPECT_NEAR(grid().colWidthTwips(2), 2000, pixel);
}

// The 1000 twips given to the date column cut "03/02/2026" in our font: the column grows
// to show every text whole, as the view's own delegate measures it, and the long name too.
TEST_F(JournalTab, ColumnsWidenToShowTheirTextsWhole) {
  enter({Invoice("Smith, Jones & Co Hardware Ltd", 12345000, 0, "INV-1", "03/02/2026")});
  const double pixel = 1440.0 / grid().logicalDpiX();
  // More than a pixel above 1000, so rounding alone cannot pass for the widening.
  EXPECT_GT(grid().colWidthTwips(1), 1000 + pixel);
  for (int c = 0; c < 8; ++c) {
    // The heading, the one invoice and the totals line: a column must fit the widest of the three.
    for (int r : {0, 1, 2}) {
      const int needed = grid().sizeHintForIndex(grid().model()->index(r, c)).width() + 1;  // and the grid line
      EXPECT_GE(grid().columnWidth(c), needed) << "row " << r << ", column " << c;
    }
  }
}

TEST_F(JournalTab, AnEmptyBookShowsOnlyTheTotalsLineWithZeros) {
  enter({});
  EXPECT_EQ(row(1), (QStringList{"Totals", "", "", "", "", "$0.00", "$0.00", "$0.00"}));
  EXPECT_EQ(row(2), QStringList(8, QString()));
  EXPECT_EQ(state().InvoiceLastRecord, 0);
  EXPECT_EQ(testing_support::ReadBytes(invoiceBook()).size(), 0u) << "listing writes nothing";
}

TEST_F(JournalTab, BlankCustomersGetNoLineAndTheOthersKeepTheirRecordNumbers) {
  enter({Invoice("First", 10000), InvoiceRecord{}, Invoice("Third", 20000)});
  // The blank second record takes no row, so record 3 stands in grid row 2 and the totals move up
  // to row 3. A grid row is therefore not a record number.
  EXPECT_EQ(column(0, 1, 3), (QStringList{"1", "3", "Totals"}));
  EXPECT_EQ(column(2, 1, 2), (QStringList{"First", "Third"}));
  EXPECT_EQ(grid().text(3, 6), "$3.00");
}

// An empty date cell must not shorten the list: every invoice is listed in full and the
// totals follow the last one.
TEST_F(JournalTab, AnInvoiceWithoutAFirstLineDateIsListedInFull) {
  enter({Invoice("A", 10000, 0, "1", "2024-01-01"), Invoice("B", 20000, 0, "2"), Invoice("C", 30000, 0, "3", "x")});
  EXPECT_EQ(row(2), (QStringList{"2", "", "B", "2", "", "$2.00", "$2.00", "$0.00"}));
  EXPECT_EQ(row(3), (QStringList{"3", "x", "C", "3", "", "$3.00", "$3.00", "$0.00"}));
  EXPECT_EQ(row(4), (QStringList{"Totals", "", "", "", "", "$6.00", "$6.00", "$0.00"}));
}

TEST_F(JournalTab, EnteringAgainShowsTheSameJournal) {
  enter({Invoice("A", 1000000, 60000), Invoice("B", 500000, 30000)});
  // Kept from the first fill. Sums carried over into the second fill would double it, to $318.00
  // and $300.00.
  const QStringList totals = row(3);
  clickRow(1);
  reenter();
  EXPECT_EQ(row(3), totals);
  EXPECT_EQ(totals, (QStringList{"Totals", "", "", "", "", "$159.00", "$150.00", "$9.00"}));
  EXPECT_EQ(grid().currentRow(), 0) << "no line is chosen after a fill";
}

TEST_F(JournalTab, MoreInvoicesThanTheGridsRowsGrowTheGridAndAShorterBookShrinksItBack) {
  std::vector<InvoiceRecord> many;
  // Customer i is billed i dollars, so a row's number, name and amount all agree and a shifted row
  // shows at once.
  for (int i = 1; i <= 800; ++i) many.push_back(Invoice("Customer " + std::to_string(i), 10000 * i));
  enter(many);
  EXPECT_EQ(grid().text(800, 0), "800");
  EXPECT_EQ(grid().text(800, 2), "Customer 800");
  EXPECT_EQ(grid().text(800, 5), "$800.00");
  EXPECT_EQ(grid().text(801, 0), "Totals");
  EXPECT_EQ(grid().text(801, 6), "$320400.00");  // 800 * 801 / 2
  // The heading, 800 invoices and the totals line need 802 rows.
  EXPECT_GE(grid().rows(), 802);

  testing_support::WriteInvoiceFile(invoiceBook(), {Invoice("Only", 10000)});
  reenter();
  EXPECT_EQ(grid().rows(), 750);
  EXPECT_EQ(column(0, 1, 3), (QStringList{"1", "Totals", ""}));
  // The last of the 750 rows held "Customer 749" in the longer list, so text left over from that
  // fill would show here.
  EXPECT_EQ(grid().text(749, 2), "");
}

TEST_F(JournalTab, ABookWhoseFolderIsGoneShowsTheFileErrorAndOnlyTheHeadings) {
  // The book gets a folder of its own, which can then be removed whole while the test's folder
  // stays.
  std::filesystem::create_directory(dir.file("books"));
  testing_support::WriteInvoiceFile(dir.file("books/sales.iv"), {Invoice("A", 10000)});
  testing_support::WriteLedgerFile(ledgerBook(), journal_testing::Accounts(1));
  openBooks("books/sales.iv");
  reenter();
  // Proves that the list was filled once; the empty rows checked at the end are then rows that
  // were cleared.
  ASSERT_EQ(grid().text(1, 2), "A");

  std::filesystem::remove_all(dir.file("books"));
  window->SelectFrontTab();
  // Cleared before the click and not after it, because entering the tab is what brings up the
  // error.
  ui.clearShown();
  clickTab(kit::Tab::Journal);

  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, kit::FileErrorMessage(76));
  EXPECT_EQ(ui.shown[0].style, kit::MsgStyle::Critical);
  EXPECT_EQ(row(0), Headings);
  EXPECT_EQ(row(1), QStringList(8, QString()));
  EXPECT_EQ(row(2), QStringList(8, QString()));
  EXPECT_EQ(window->currentTab(), kit::Tab::Journal);
}

TEST_F(JournalTab, AClickOnALineCopiesItsAccountAndAmountAsShown) {
  enter({Invoice("First", 10000), Invoice("  Zeta Supplies  ", 12345000, 0, "INV-9")});
  // The click lands on Sales/Credit: a cell other than the account's chooses the line as well.
  clickRow(2, 6);
  EXPECT_EQ(page().txtAccountToPost->text(), "Zeta Supplies");
  EXPECT_EQ(page().txtAmountToPost->text(), "$1234.50");
  EXPECT_EQ(state().SelectedGridRow, 2);
  EXPECT_TRUE(ui.shown.empty());
}

// The totals line's AR total is the whole journal, never an amount for one account: the
// totals line and the empty rows choose nothing.
TEST_F(JournalTab, AClickOnTheTotalsLineOrAnEmptyRowChoosesNothing) {
  enter({Invoice("First", 10000), Invoice("Second", 20000)});
  // The totals line, the first empty row and the grid's last row.
  for (int r : {3, 4, 749}) {
    SCOPED_TRACE(r);
    // A real line is chosen first in each pass, so the empty fields below show that the old choice
    // was cleared.
    clickRow(1);
    ASSERT_EQ(page().txtAmountToPost->text(), "$1.00");
    clickRow(r);
    EXPECT_EQ(state().SelectedGridRow, r);
    EXPECT_EQ(page().txtAccountToPost->text(), "");
    EXPECT_EQ(page().txtAmountToPost->text(), "");
  }
}

TEST_F(JournalTab, EnteringAgainForgetsTheLineChosenBefore) {
  enter({Invoice("First", 10000), Invoice("Second", 20000)});
  clickRow(2);
  // The second invoice's amount changes from 2.00 to 99.00 under the chosen line. A choice kept
  // across the fill would offer an amount the book no longer holds.
  testing_support::WriteInvoiceFile(invoiceBook(), {Invoice("First", 10000), Invoice("Second", 990000)});
  reenter();
  EXPECT_EQ(grid().text(2, 5), "$99.00");
  EXPECT_EQ(page().txtAccountToPost->text(), "");
  EXPECT_EQ(page().txtAmountToPost->text(), "");
}

// The row the keys move to is the row chosen: the posting fields always show the line of
// the current row, and the totals line and the empty rows choose nothing.
TEST_F(JournalTab, TheKeysChooseTheRowTheyMoveTo) {
  enter({Invoice("First", 10000), Invoice("Second", 20000), Invoice("Third", 30000)});
  focusOn(&grid());
  // The steps depend on their order, as each key starts from the row the one before it left. With
  // three invoices End goes to the totals in row 4, and Down goes on into the empty row 5. Up in
  // row 1 stays there, because row 0 is the heading. Space and Return leave the row as it is.
  struct Step {
    Qt::Key key;
    int row;
    const char* account;
    const char* amount;
  } const steps[] = {
      {Qt::Key_Down, 1, "First", "$1.00"},   {Qt::Key_Down, 2, "Second", "$2.00"},
      {Qt::Key_End, 4, "", ""},              {Qt::Key_Up, 3, "Third", "$3.00"},
      {Qt::Key_Down, 4, "", ""},             {Qt::Key_Down, 5, "", ""},
      {Qt::Key_Home, 1, "First", "$1.00"},   {Qt::Key_Up, 1, "First", "$1.00"},
      {Qt::Key_Space, 1, "First", "$1.00"},  {Qt::Key_Down, 2, "Second", "$2.00"},
      {Qt::Key_Return, 2, "Second", "$2.00"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(QTest::toString(step.key));
    QTest::keyClick(&grid(), step.key);
    EXPECT_EQ(grid().currentRow(), step.row);
    EXPECT_EQ(state().SelectedGridRow, step.row);
    EXPECT_EQ(page().txtAccountToPost->text(), step.account);
    EXPECT_EQ(page().txtAmountToPost->text(), step.amount);
  }
  QTest::keyClick(&grid(), Qt::Key_PageDown);
  // How far a page reaches depends on the grid's height, so the test asks just for a row below the
  // totals line.
  EXPECT_GT(grid().currentRow(), 4);
  EXPECT_EQ(page().txtAmountToPost->text(), "") << "an empty row chooses nothing";
  EXPECT_TRUE(ui.shown.empty());
}

}  // namespace
