// The schedule is shown straight from the ledger: what the user meets when the ledger
// changes under it or cannot be read while it is shown, and what Copy and Export give.
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <limits>

#include "kit/file_errors.h"
#include "kit/grid_export.h"
#include "schedule/schedule_page.h"
#include "schedule_tab_fixture.h"
#include "support/grid_moves.h"

namespace {

using records_test::Call;
using schedule_testing::Account;
using schedule_testing::Dollars;
using schedule_testing::ScheduleTab;
using testing_support::Draw;

TEST_F(ScheduleTab, ALedgerCutShortWhileShownShowsItsLostAccountsBlankWithOneMessage) {
  enter(schedule_testing::Accounts(1000));
  std::filesystem::resize_file(ledgerBook(), 10 * records::LedgerRecord::Length);

  grid().scrollToBottom();
  Draw(grid());
  EXPECT_EQ(row(900), Empty());
  EXPECT_EQ(row(999), Empty());
  EXPECT_EQ(row(1001), (QStringList{"Total", "", QString::fromStdString(Dollars(1000 * 1001 / 2))}))
      << "the total of the display stays";
  QApplication::processEvents();
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, kit::FileErrorMessage(records::FileErrorNumber::InputPastEnd));
  EXPECT_EQ(ui.shown[0].style, kit::MsgStyle::Critical);

  reenter();  // the next display shows what the ledger holds
  EXPECT_EQ(row(10), (QStringList{"10", "Customer 10", "$10.00"}));
  EXPECT_EQ(row(11), (QStringList{"Total", "", "$55.00"}));
  EXPECT_EQ(grid().rows(), 750);
  EXPECT_TRUE(ui.shown.empty());
}

TEST_F(ScheduleTab, AnAccountThatFailsToReadWhileDrawnShowsBlankWithOneMessagePerDisplay) {
  enter(schedule_testing::Accounts(2000));
  sys.fail(Call::Pread, EIO);
  grid().scrollToBottom();
  Draw(grid());
  grid().scrollTo(grid().model()->index(1000, 1));
  Draw(grid());
  EXPECT_EQ(row(1500), Empty());
  QApplication::processEvents();
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, kit::FileErrorMessage(records::FileErrorNumber::DeviceIOError));

  sys.heal();
  reenter();
  EXPECT_EQ(row(1500), (QStringList{"1500", "Customer 1500", QString::fromStdString(Dollars(1500))}));
  sys.fail(Call::Pread, EIO);
  grid().scrollToBottom();
  Draw(grid());
  QApplication::processEvents();
  EXPECT_EQ(ui.shown.size(), 1u) << "once more for the new display";
}

// Copy and Export build the lines from the ledger in runs; they give what the grid shows,
// cell for cell, as a grid holding the same texts would.
TEST_F(ScheduleTab, CopyGivesTheLinesAsTheGridShowsThem) {
  enter({Account("Acme, Inc.", 1234567), Account("=SUM(A1)", -205050), records::LedgerRecord{},
         Account("Caf\xC3\xA9 \"Zo\xC3\xAB\"", std::numeric_limits<std::int64_t>::max()), Account("Beta", -49)});
  const std::string expected = testing_support::CopyOfTheSameTexts(grid(), {2}, state().Money);
  ASSERT_EQ(std::count(expected.begin(), expected.end(), '\n'), 7);
  EXPECT_EQ(testing_support::CopyWholeGrid(grid()), expected);
}

TEST_F(ScheduleTab, ALedgerCutShortBeforeAnExportIsNoExport) {
  enter(schedule_testing::Accounts(100));
  std::filesystem::resize_file(ledgerBook(), 50 * records::LedgerRecord::Length);
  testing_support::ExportGrid(grid(), ui, dir.file("schedule"));

  EXPECT_FALSE(std::filesystem::exists(dir.file("schedule.csv")));
  ASSERT_EQ(ui.shown.size(), 2u);  // the file dialog, then the message
  EXPECT_EQ(ui.shown[1].text,
            QString("The list was not exported to %1: Input Past End").arg(QString::fromStdString(dir.file("schedule.csv"))));
}

}  // namespace
