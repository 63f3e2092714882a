// "Statements for All Accounts…": one job, one account per page, with a progress that can
// cancel it.
#include <filesystem>

#include "reports/month_end.h"
#include "reports_fixture.h"
#include "support/pdf_text.h"
#include "window/frm_ar.h"

namespace {

using report_testing::Account;
using report_testing::ReportsWindow;

// Accounts 1 to `count`; every third owes nothing.
std::vector<records::LedgerRecord> Ledger(int count) {
  std::vector<records::LedgerRecord> accounts;
  for (int n = 1; n <= count; ++n) {
    // Account n is charged n times $10.00 and its check is zero unless n divides by 3. Account 4
    // thus owes $40.00, while account 3 is charged $30.00, pays $30.00 and ends at zero.
    accounts.push_back(
        Account("Customer " + std::to_string(n), {{"02/15/2026", "Invoice", 1000 * n}, {"03/01/2026", "Check", 0,
                                                                                          n % 3 == 0 ? 1000 * n : 0}}));
  }
  return accounts;
}

TEST_F(ReportsWindow, AllStatementsAreOneJobWithAPageForEachAccountThatOwesOrIsOwed) {
  openCompany(Ledger(10));
  const std::string pdf = dir.file("statements.pdf");
  printInto(pdf);
  // One answer is enough: the batch asks for a date and no account number.
  ui.inputs = {"3/31/2026"};
  ui.clearShown();
  chooseFromReportsMenu(window->mnuAllStatements);
  EXPECT_EQ(ui.messages(), QStringList());
  EXPECT_EQ(testing_support::PdfPageCount(pdf), 7);  // 10 less accounts 3, 6 and 9
  // The steps count statements, not ledger accounts, so they run to 7 without gaps where accounts
  // 3, 6 and 9 are passed over.
  EXPECT_EQ(ui.progressSteps, (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
  // The progress is shown once the print dialog has answered, named for what it does.
  ASSERT_EQ(ui.shown.size(), 3u);
  // Entry 0 is the date question, which is why the print dialog is looked for at 1.
  EXPECT_EQ(ui.shown[1].kind, testing_support::Shown::PrintDialog);
  EXPECT_EQ(ui.shown[1].text, "Statements");
  EXPECT_EQ(ui.shown[2].kind, testing_support::Shown::Progress);
  EXPECT_EQ(ui.shown[2].text, "Printing statements…");
  EXPECT_EQ(ui.shown[2].style, 7);  // its steps
  // Each page is one account's, in ledger order.
  const std::vector<testing_support::PdfWord> words = testing_support::PdfWords(pdf);
  // Pages are numbered from 1, so seven pages need eight places and place 0 stays empty.
  QStringList accountOnPage(8);
  // Adding 2 to i, rather than taking 2 from the unsigned size, keeps words[i + 2] in range and
  // makes the loop do nothing when there are fewer than three words.
  for (std::size_t i = 0; i + 2 < words.size(); ++i) {
    // The payment slip at the foot repeats "Account number:", so the first one found on a page is
    // kept.
    if (words[i].text == "Account" && words[i + 1].text == "number:" && accountOnPage[words[i].page].isEmpty())
      accountOnPage[words[i].page] = words[i + 2].text;
  }
  EXPECT_EQ(accountOnPage.mid(1), (QStringList{"1", "2", "4", "5", "7", "8", "10"}));
}

TEST_F(ReportsWindow, CancellingTheProgressPrintsNothingAndSaysNothing) {
  openCompany(Ledger(10));
  const std::string pdf = dir.file("statements.pdf");
  printInto(pdf);
  // The cancel comes at the third of seven steps, when the job is already under way. The file must
  // still be absent afterwards, so a PDF holding just the first pages would fail the test.
  ui.cancelProgressAt = 3;
  ui.inputs = {"3/31/2026"};
  chooseFromReportsMenu(window->mnuAllStatements);
  EXPECT_EQ(ui.progressSteps, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(ui.messages(), QStringList());
  EXPECT_FALSE(std::filesystem::exists(pdf));
}

// Covers two ways to have nothing to print: a ledger with no accounts, and one whose accounts come
// to zero, either by a $5.00 charge paid in full or by having no lines.
TEST_F(ReportsWindow, ALedgerWhereNoAccountOwesAnythingIsSaidOnceWithNoPrintDialog) {
  const std::string pdf = dir.file("statements.pdf");
  for (const auto& accounts : {std::vector<records::LedgerRecord>{}, std::vector<records::LedgerRecord>{
                                                                         report_testing::Account("Paid", {{"03/01/2026", "", 500, 500}}),
                                                                         report_testing::Account("Blank", {})}}) {
    testing_support::WriteLedgerFile(dir.file("customers.arl"), accounts);
    // The books are opened on the first pass. On the second the window already has them, and the
    // ledger file has just been rewritten with the other accounts.
    if (!window->tabsEnabled()) openCompany(accounts);
    printInto(pdf);
    ui.inputs = {"3/31/2026"};
    ui.clearShown();
    chooseFromReportsMenu(window->mnuAllStatements);
    EXPECT_EQ(ui.messages(), QStringList{"Every account's amount is zero: there is no statement to print."});
    // The message being the last thing shown proves that no print dialog or progress followed it.
    EXPECT_EQ(ui.shown.back().kind, testing_support::Shown::Message);
    EXPECT_FALSE(std::filesystem::exists(pdf));
  }
}

}  // namespace
