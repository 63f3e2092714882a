// The "Schedule of AR" tab as the user sees it: every account of the ledger with its
// amount, and the total in the row after the last.
#include <QStringList>
#include <filesystem>
#include <limits>

#include "kit/file_errors.h"
#include "schedule/schedule_page.h"
#include "schedule_tab_fixture.h"
#include "support/font_name.h"
#include "window/frm_ar.h"

namespace {

using records::LedgerRecord;
using schedule_testing::Account;
using schedule_testing::Dollars;
using schedule_testing::ScheduleTab;

TEST_F(ScheduleTab, ListsEachAccountWithItsAmountAndTheTotalUnderTheHeadings) {
  enter({Account("  Acme Trading ", 1000000), Account("Beta", -205000), Account("Gamma", 0)});

  EXPECT_EQ(row(0), (QStringList{"", "Name", "Amount"}));
  EXPECT_EQ(row(1), (QStringList{"1", "Acme Trading", "$100.00"}));
  EXPECT_EQ(row(2), (QStringList{"2", "Beta", "($20.50)"}));
  EXPECT_EQ(row(3), (QStringList{"3", "Gamma", "$0.00"}));
  EXPECT_EQ(row(4), (QStringList{"Total", "", "$79.50"}));
  EXPECT_EQ(row(5), Empty());
  EXPECT_EQ(grid().rows(), 750);
  EXPECT_TRUE(ui.shown.empty());
}

TEST_F(ScheduleTab, SetsTheNameAndAmountColumnsTo3000Twips) {
  enter(schedule_testing::Accounts(1));
  const double pixel = 1440.0 / grid().logicalDpiX();
  EXPECT_NEAR(grid().colWidthTwips(1), 3000, pixel);
  EXPECT_NEAR(grid().colWidthTwips(2), 3000, pixel);
}

TEST_F(ScheduleTab, TheNameColumnWidensForALongNameAndNarrowsBackAfterwards) {
  const std::string longName(40, 'W');
  enter({Account(longName, 10000)});
  const int needed = grid().sizeHintForIndex(grid().model()->index(1, 1)).width() + 1;  // and the grid line
  const std::string font = testing_support::FontOf(grid());
  EXPECT_EQ(grid().columnWidth(1), needed) << "wide enough for the name and no wider; " << font;
  EXPECT_GT(needed, grid().logicalDpiX() * 3000 / 1440) << "a name wider than 3000 twips; " << font;

  enter({Account("Ann", 10000)});
  EXPECT_NEAR(grid().colWidthTwips(1), 3000, 1440.0 / grid().logicalDpiX()) << font;
}

TEST_F(ScheduleTab, EnteringAgainShowsTheSameTotal) {
  enter({Account("A", 1000000), Account("B", -205000), Account("C", 0)});
  const QStringList total = row(4);
  reenter();
  EXPECT_EQ(row(4), total);
  EXPECT_EQ(total, (QStringList{"Total", "", "$79.50"}));
  EXPECT_EQ(row(5), Empty());
}

// An empty ledger holds one blank account, as the ledger tab shows it; listing it writes
// nothing into the file.
TEST_F(ScheduleTab, AnEmptyLedgerShowsOneBlankLineAndAZeroTotal) {
  enter({});
  EXPECT_EQ(row(1), (QStringList{"1", "", "$0.00"}));
  EXPECT_EQ(row(2), (QStringList{"Total", "", "$0.00"}));
  EXPECT_EQ(row(3), Empty());
  EXPECT_EQ(testing_support::ReadBytes(ledgerBook()).size(), 0u);
}

TEST_F(ScheduleTab, ABlankAccountIsListedBetweenTheOthers) {
  enter({Account("First", 10000), LedgerRecord{}, Account("Third", 20000)});
  EXPECT_EQ(row(2), (QStringList{"2", "", "$0.00"}));
  EXPECT_EQ(row(3), (QStringList{"3", "Third", "$2.00"}));
  EXPECT_EQ(row(4), (QStringList{"Total", "", "$3.00"}));
}

// Around and beyond the grid's 750 nominal rows every account is listed and the total
// follows the last one; a shorter ledger afterwards leaves no stale rows.
TEST_F(ScheduleTab, EveryAccountIsListedWhateverTheirNumber) {
  for (int count : {748, 749, 750, 2000}) {
    SCOPED_TRACE(count);
    enter(schedule_testing::Accounts(count));
    const QString n = QString::number(count);
    EXPECT_EQ(row(1), (QStringList{"1", "Customer 1", "$1.00"}));
    EXPECT_EQ(row(count), (QStringList{n, "Customer " + n, QString::fromStdString(Dollars(count))}));
    EXPECT_EQ(row(count + 1), (QStringList{"Total", "", QString::fromStdString(Dollars(count * (count + 1LL) / 2))}));
    EXPECT_EQ(row(count + 2), Empty());
    EXPECT_EQ(grid().rows(), std::max(750, count + 2));
    EXPECT_TRUE(ui.shown.empty());
  }
  enter(schedule_testing::Accounts(2));
  EXPECT_EQ(grid().rows(), 750);
  EXPECT_EQ(row(3), (QStringList{"Total", "", "$3.00"}));
  EXPECT_EQ(row(749), Empty());
}

// The schedule only reads: the ledger keeps its bytes. The fill leaves the ledger open as
// the current file, its count, the record after the last, and the last account read.
TEST_F(ScheduleTab, ReadsTheLedgerWithoutChangingItAndLeavesItTheCurrentFile) {
  enter({Account("First", 10000), Account("  Last  ", 20000)});
  const std::vector<unsigned char> before = testing_support::ReadBytes(ledgerBook());
  reenter();

  EXPECT_EQ(testing_support::ReadBytes(ledgerBook()), before);
  EXPECT_EQ(state().Files.get(state().FileNumber).path(), ledgerBook());
  EXPECT_EQ(state().LedgerRecordLength, 500);
  EXPECT_EQ(state().LedgerLastRecord, 2);
  EXPECT_EQ(state().LedgerCurrentRecord, 3);
  EXPECT_EQ(state().LedgerBuffer, Account("Last", 20000));
}

TEST_F(ScheduleTab, ATotalBeyondTheMoneyRangeIsShownWithOneWarning) {
  const std::int64_t max = std::numeric_limits<std::int64_t>::max();
  enter({Account("A", max), Account("B", max)});

  EXPECT_EQ(row(1), (QStringList{"1", "A", "$922,337,203,685,477.58"}));
  EXPECT_EQ(row(3), (QStringList{"Total", "", "$1,844,674,407,370,955.16"}));
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text,
            "The total of all accounts, $1,844,674,407,370,955.16, is beyond the range of amounts the program can "
            "hold ($922,337,203,685,477.58 either way). It is shown as it is; check the balances of the accounts.");
  EXPECT_EQ(ui.shown[0].style, kit::MsgStyle::Exclamation);
  EXPECT_EQ(window->currentTab(), kit::Tab::Schedule);

  enter({Account("A", max), Account("B", 1), Account("C", -2)});  // back inside at the end
  EXPECT_EQ(row(4), (QStringList{"Total", "", "$922,337,203,685,477.58"}));
  EXPECT_TRUE(ui.shown.empty());
}

TEST_F(ScheduleTab, ALedgerWhoseFolderIsGoneShowsTheFileErrorAndOnlyTheHeadings) {
  std::filesystem::create_directory(dir.file("books"));
  testing_support::WriteLedgerFile(dir.file("books/customers.arl"), schedule_testing::Accounts(2));
  openBooks("sales.iv", "books/customers.arl");
  reenter();
  ASSERT_EQ(row(3), (QStringList{"Total", "", "$3.00"}));

  std::filesystem::remove_all(dir.file("books"));
  reenter();

  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, kit::FileErrorMessage(76));
  EXPECT_EQ(ui.shown[0].style, kit::MsgStyle::Critical);
  EXPECT_EQ(row(0), (QStringList{"", "Name", "Amount"}));
  EXPECT_EQ(row(1), Empty());
  EXPECT_EQ(row(3), Empty());
  EXPECT_EQ(window->currentTab(), kit::Tab::Schedule);
}

}  // namespace
