// "Aged Receivables…": the list in its window, its totals against the schedule's, into a
// spreadsheet and onto paper.
#include <QAccessible>
#include <QRegularExpression>
#include <filesystem>

#include "kit/file_errors.h"

#include "reports/month_end.h"
#include "reports_fixture.h"
#include "schedule/schedule_page.h"
#include "support/grid_moves.h"
#include "support/pdf_text.h"
#include "support/python_csv.h"
#include "window/frm_ar.h"

namespace {

using report_testing::Account;
using report_testing::ReportsWindow;

// Drives the aged receivables window as a user would and checks what it shows, exports, prints and
// copies. A test opens a ledger, or lets openList() open a default one, then answers the date
// prompt and keeps the window the main window hands back. The first tests fix exact texts for a
// small ledger. The later ones use ledgers whose amounts follow from the account number, so that
// row counts and totals can be worked out by hand, and some cut the ledger file short while the
// list is open.
QStringList RowOf(const kit::Grid& grid, int row) {
  QStringList cells;
  for (int c = 0; c < grid.cols(); ++c) cells << grid.text(row, c);
  return cells;
}

class AgedListWindow : public ReportsWindow {
 protected:
  // Three accounts that owe, one that is owed, one paid up; the list as of 3/31/2026.
  void openList(const QString& asOf = "3/31/2026") {
    // A test with its own ledger must call openCompany() before openList(). The tabs are then
    // enabled and the default accounts are left out.
    if (!window->tabsEnabled()) {
      std::vector<records::LedgerRecord> accounts = report_testing::ThreeAccounts();
      // 40.00 charged and 60.00 paid leave a credit of 20.00, which the list shows as ($20.00)
      // under Current.
      accounts.push_back(Account("Overpaid Inc.", {{"03/02/2026", "Invoice 1050", 4000}, {"03/10/2026", "Check 99", 0, 6000}}));
      accounts.push_back(Account("Undated & Co", {{"", "Opening", 7000}, {"??", "Invoice 3", 500}}));
      openCompany(accounts);
    }
    // The answer to the date prompt has to be waiting before the menu command runs, because the
    // command asks for it.
    ui.inputs = {asOf};
    // With the list's window in front, the user reaches the menu with the mouse.
    if (list) window->mnuAgedReceivables->trigger();
    else chooseFromReportsMenu(window->mnuAgedReceivables);
    // Fetched again on each call, so a test can compare the pointer with an earlier one and see
    // whether the window was reused.
    list = window->monthEnd->agedListWindow();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(list));
  }
  kit::Grid& grid() { return *list->grdAgedList; }

  reports::AgedListWindow* list = nullptr;
};

TEST_F(AgedListWindow, ListsTheAccountsWithAnAmountInTheirBucketsAndTotalsEqualToTheSchedule) {
  openList();
  EXPECT_EQ(ui.messages(), QStringList());
  EXPECT_EQ(list->windowTitle(), "Aged Receivables as of 3/31/26");
  EXPECT_TRUE(grid().hasFocus());
  EXPECT_EQ(grid().accessibleName(), "Aged receivables");
  // The first account listed is number 2: account 1 is paid up and gets no line, while the others
  // keep their ledger numbers. The totals include the credit, so Current is 142.50 - 20.00 =
  // 122.50.
  const std::vector<QStringList> rows = {
      {"Account", "Name", "Current", "31–60 Days", "61–90 Days", "Over 90 Days", "Undated", "Total"},
      {"2", "Elm Street Cafe", "$0.00", "$189.00", "$150.00", "$0.00", "$0.00", "$339.00"},
      {"3", "Northfield Grocers", "$142.50", "$0.00", "$0.00", "$0.00", "$0.00", "$142.50"},
      {"4", "Overpaid Inc.", "($20.00)", "$0.00", "$0.00", "$0.00", "$0.00", "($20.00)"},
      {"5", "Undated & Co", "$0.00", "$0.00", "$0.00", "$0.00", "$75.00", "$75.00"},
      {"Total", "", "$122.50", "$189.00", "$150.00", "$0.00", "$75.00", "$536.50"},
  };
  ASSERT_EQ(grid().rows(), static_cast<int>(rows.size()));
  for (std::size_t r = 0; r < rows.size(); ++r) EXPECT_EQ(RowOf(grid(), static_cast<int>(r)), rows[r]) << "row " << r;
  for (int c = 2; c < 8; ++c) EXPECT_TRUE(grid().isAmountColumn(c));

  // The schedule of the same ledger comes to the same total.
  list->close();
  window->activateWindow();
  // Activation is asynchronous, so the test waits for the main window before it uses the tab.
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  clickTab(kit::Tab::Schedule);
  const kit::Grid& schedule = *window->schedulePage->grdTable2;
  // The totals are in row 6 here but in row 5 of the aged list, because the schedule also gives
  // the paid-up account a row.
  EXPECT_EQ(schedule.text(6, 0), "Total");
  EXPECT_EQ(schedule.text(6, 2), "$536.50");
}

TEST_F(AgedListWindow, AskingAgainAgesTheLedgerAsOfTheNewDateInTheSameWindow) {
  openList();
  reports::AgedListWindow* first = list;
  openList("6/30/2026");
  EXPECT_EQ(list, first);
  EXPECT_EQ(list->windowTitle(), "Aged Receivables as of 6/30/26");
  // The new date is 91 days after 3/31, so amounts that were 31 to 90 days old are now past 90:
  // 189.00 + 150.00 = 339.00 in one bucket.
  EXPECT_EQ(RowOf(grid(), 1), (QStringList{"2", "Elm Street Cafe", "$0.00", "$0.00", "$0.00", "$339.00", "$0.00",
                                            "$339.00"}));
  // Escape closes it.
  QTest::keyClick(&grid(), Qt::Key_Escape);
  EXPECT_FALSE(list->isVisible());
}

TEST_F(AgedListWindow, ExportsTheListForASpreadsheetWithAmountsAsNumbers) {
  openList();
  testing_support::ExportGrid(grid(), ui, dir.file("aged.csv"));
  EXPECT_EQ(ui.messages(), QStringList());
  // Amounts lose the dollar sign, and the credit's parentheses become a minus sign: ($20.00) is
  // written as -20.00.
  const testing_support::Table expected = {
      {"Account", "Name", "Current", "31–60 Days", "61–90 Days", "Over 90 Days", "Undated", "Total"},
      {"2", "Elm Street Cafe", "0.00", "189.00", "150.00", "0.00", "0.00", "339.00"},
      {"3", "Northfield Grocers", "142.50", "0.00", "0.00", "0.00", "0.00", "142.50"},
      {"4", "Overpaid Inc.", "-20.00", "0.00", "0.00", "0.00", "0.00", "-20.00"},
      {"5", "Undated & Co", "0.00", "0.00", "0.00", "0.00", "75.00", "75.00"},
      {"Total", "", "122.50", "189.00", "150.00", "0.00", "75.00", "536.50"},
  };
  EXPECT_EQ(testing_support::ReadCsvFileWithPython(dir.file("aged.csv"), ','), expected);
}

TEST_F(AgedListWindow, PrintsTheListWithItsHeadingsAndTotalsOnPaper) {
  openList();
  printInto(dir.file("aged.pdf"));
  click(list->cmdAgedPrint);
  EXPECT_EQ(ui.messages(), QStringList());
  // The -layout option pads columns with spaces. Squeezing each run to one space makes the
  // comparison independent of column positions, and the empty name in the totals line disappears.
  static const QRegularExpression blanks(QStringLiteral(" +"));
  QStringList lines = testing_support::PdfToText(dir.file("aged.pdf"), {"-layout"}).split('\n');
  for (QString& line : lines) line = line.replace(blanks, " ").trimmed();
  lines.removeAll(QString());
  lines.removeAll("\f");
  const QStringList page = {
      "Aged Receivables Quillmere Provisions Co.",
      "as of 3/31/26",
      "Account Name Current 31–60 Days 61–90 Days Over 90 Days Undated Total",
      "2 Elm Street Cafe $0.00 $189.00 $150.00 $0.00 $0.00 $339.00",
      "3 Northfield Grocers $142.50 $0.00 $0.00 $0.00 $0.00 $142.50",
      "4 Overpaid Inc. ($20.00) $0.00 $0.00 $0.00 $0.00 ($20.00)",
      "5 Undated & Co $0.00 $0.00 $0.00 $0.00 $75.00 $75.00",
      "Total $122.50 $189.00 $150.00 $0.00 $75.00 $536.50",
      "Page 1 of 1",
  };
  EXPECT_EQ(lines, page);
}

TEST_F(AgedListWindow, ALongListRunsOverPagesEachWithItsHeadingsAndNumber) {
  std::vector<records::LedgerRecord> accounts;
  // Account n owes n dollars, so the total is 150 × 151 / 2 = 11,325.00. March 1 is 30 days before
  // March 31, the last day that still counts as Current.
  for (int n = 1; n <= 150; ++n) accounts.push_back(Account("Customer " + std::to_string(n), {{"03/01/2026", "", 100 * n}}));
  openCompany(accounts);
  openList();
  printInto(dir.file("aged.pdf"));
  click(list->cmdAgedPrint);
  const int pages = testing_support::PdfPageCount(dir.file("aged.pdf"));
  // Three pages or more guarantee a middle page, neither first nor last.
  ASSERT_GE(pages, 3);
  const QString text = testing_support::PdfToText(dir.file("aged.pdf"), {"-layout"});
  // A form feed ends each page's text. Skipping empty parts drops the piece after the last one, so
  // the parts match the page count.
  const QStringList pageTexts = text.split('\f', Qt::SkipEmptyParts);
  ASSERT_EQ(pageTexts.size(), pages);
  int rows = 0;
  for (int p = 0; p < pages; ++p) {
    EXPECT_TRUE(pageTexts[p].contains(QRegularExpression("Account +Name +Current"))) << "page " << p + 1;
    EXPECT_TRUE(pageTexts[p].contains(QString("Page %1 of %2").arg(p + 1).arg(pages))) << "page " << p + 1;
    // Summed over the pages, a row lost at a page break would bring the count below 150 and a
    // repeated one above it.
    rows += static_cast<int>(pageTexts[p].count(QRegularExpression("Customer \\d+ ")));
  }
  EXPECT_EQ(rows, 150);
  EXPECT_TRUE(pageTexts.last().contains(QRegularExpression("Total +\\$11,325\\.00 ")));
}

TEST_F(AgedListWindow, ACancelledPrintDialogPrintsNothingAndSaysNothing) {
  openList();
  ui.printingUi = nullptr;
  ui.cancelPrintDialog = true;
  // Opening the list has already shown the date prompt. Clearing it leaves the print dialog as the
  // one thing recorded, and a message after cancelling would make the count two.
  ui.clearShown();
  click(list->cmdAgedPrint);
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].kind, testing_support::Shown::PrintDialog);
  EXPECT_EQ(ui.shown[0].text, "Aged Receivables");
  EXPECT_TRUE(ui.printedPdf.isEmpty());
}

// The list is shown straight from the ledger: the accounts of odd numbers owe, 100 cents
// times their number, all current; account n is line (n + 1) / 2.
class AgedListOfALongLedger : public AgedListWindow {
 protected:
  void openLongList(int accounts) {
    std::vector<records::LedgerRecord> ledger;
    for (int n = 1; n <= accounts; ++n)
      ledger.push_back(Account("Customer " + std::to_string(n), {{"03/01/2026", "", n % 2 ? 100 * n : 0}}));
    openCompany(ledger);
    openList();
  }
  std::string ledgerBook() { return dir.file("customers.arl"); }
  // repaint() draws at once, which makes the grid ask for its visible rows. The events run
  // afterwards deliver what that drawing has queued.
  void draw() {
    grid().viewport()->repaint();
    QApplication::processEvents();
  }
  static QStringList Blank() { return QStringList(8, QString()); }
};

TEST_F(AgedListOfALongLedger, ALedgerCutShortWhileShownShowsItsLostAccountsBlankWithOneMessage) {
  openLongList(1000);
  // The 500 odd-numbered accounts, the headings and the totals make 502 rows.
  ASSERT_EQ(grid().rows(), 502);
  // Ten records remain. Rows 300 and 500 stand for accounts 599 and 999, both past the new end of
  // the file.
  std::filesystem::resize_file(ledgerBook(), 10 * records::LedgerRecord::Length);
  ui.clearShown();

  grid().scrollToBottom();
  draw();
  grid().scrollTo(grid().model()->index(300, 1));
  draw();
  EXPECT_EQ(RowOf(grid(), 300), Blank());
  EXPECT_EQ(RowOf(grid(), 500), Blank());
  // The sum of the odd numbers up to 999 is 500 × 500, hence $250,000.00. It was worked out when
  // the list was made and is not read again from the shortened file.
  EXPECT_EQ(RowOf(grid(), 501), (QStringList{"Total", "", "$250,000.00", "$0.00", "$0.00", "$0.00", "$0.00", "$250,000.00"}))
      << "the totals of the list stay";
  QApplication::processEvents();
  // Two separate places were drawn from lost records, yet the error is reported once.
  EXPECT_EQ(ui.messages(), QStringList{kit::FileErrorMessage(records::FileErrorNumber::InputPastEnd)});

  // Asked again, the list shows what the ledger holds.
  ui.clearShown();
  openList();
  // Accounts 1, 3, 5, 7 and 9 are left, which with headings and totals makes 7 rows owing 25.00 in
  // total.
  ASSERT_EQ(grid().rows(), 7);
  EXPECT_EQ(RowOf(grid(), 5), (QStringList{"9", "Customer 9", "$9.00", "$0.00", "$0.00", "$0.00", "$0.00", "$9.00"}));
  EXPECT_EQ(RowOf(grid(), 6), (QStringList{"Total", "", "$25.00", "$0.00", "$0.00", "$0.00", "$0.00", "$25.00"}));
  EXPECT_EQ(ui.messages(), QStringList());
}

TEST_F(AgedListOfALongLedger, ALedgerCutShortBeforeAnExportOrAPrintIsNeitherWithItsMessage) {
  openLongList(100);
  // The first 25 lines, up to account 49, can still be read, so the error comes partway through
  // the list.
  std::filesystem::resize_file(ledgerBook(), 50 * records::LedgerRecord::Length);
  ui.clearShown();
  // The name is given without an extension; the checks below expect the export to have aimed at
  // aged.csv.
  testing_support::ExportGrid(grid(), ui, dir.file("aged"));
  EXPECT_FALSE(std::filesystem::exists(dir.file("aged.csv")));
  EXPECT_EQ(ui.messages(),
            QStringList{QString("The list was not exported to %1: Input Past End").arg(QString::fromStdString(dir.file("aged.csv")))});

  ui.clearShown();
  printInto(dir.file("aged.pdf"));
  click(list->cmdAgedPrint);
  EXPECT_EQ(ui.messages(), QStringList{kit::FileErrorMessage(records::FileErrorNumber::InputPastEnd)});
  // A failed print must not leave a partial PDF behind.
  EXPECT_FALSE(std::filesystem::exists(dir.file("aged.pdf")));
}

// Copy gives the lines of the accounts listed, skipping those that owe nothing, as a grid
// holding the same texts would.
TEST_F(AgedListOfALongLedger, CopyGivesTheListedAccountsAsTheGridShowsThem) {
  openLongList(7);
  // Columns 2 to 7 are the amount columns, from Current to Total.
  const std::string expected = testing_support::CopyOfTheSameTexts(grid(), {2, 3, 4, 5, 6, 7}, state().Money);
  ASSERT_EQ(std::count(expected.begin(), expected.end(), '\n'), 6);  // headings, four accounts, totals
  EXPECT_EQ(testing_support::CopyWholeGrid(grid()), expected);
}

}  // namespace
