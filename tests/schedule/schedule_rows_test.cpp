// The schedule's lines and total built from ledger records.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "records/file_table.h"
#include "schedule/schedule_rows.h"
#include "schedule_testing.h"
#include "support/temp_dir.h"
#include "support/us_money.h"

namespace schedule {
// Failure messages show a line as its texts.
inline void PrintTo(const ScheduleLine& line, std::ostream* out) {
  *out << "{" << line.recordNumber << ", \"" << line.name << "\", \"" << line.amount << "\"}";
}
}  // namespace schedule

namespace {

using testing_support::UsMoney;
using records::LedgerRecord;
using schedule::BuildSchedule;
using schedule::ReadSchedule;
using schedule::Schedule;
using schedule::ScheduleLine;
using schedule_testing::Account;

// Raw values count ten-thousandths, so this is 922,337,203,685,477.5807, which the cases below
// expect rounded to cents as .58.
constexpr std::int64_t MaxRaw = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t MinRaw = std::numeric_limits<std::int64_t>::min();

// Covers trimmed names, numbering from 1, a credit in parentheses and a zero amount. The total is
// 1000000 - 205000 + 0 = 795000 raw, or $79.50.
TEST(ScheduleRows, ListsEveryAccountWithItsFifthBalanceAndTheExactTotal) {
  const Schedule s = BuildSchedule({Account("  Acme Trading ", 1000000), Account("Beta", -205000), Account("Gamma", 0)},
                                   UsMoney());
  EXPECT_EQ(s.lines, (std::vector<ScheduleLine>{
                         {1, "Acme Trading", "$100.00"}, {2, "Beta", "($20.50)"}, {3, "Gamma", "$0.00"}}));
  EXPECT_EQ(s.total, "$79.50");
  EXPECT_FALSE(s.totalBeyondRange);
}

TEST(ScheduleRows, ABlankAccountIsListedWithItsNumberAndAmount) {
  LedgerRecord blankWithBalance;
  // Entries count from 0, so index 4 is the fifth row. 12345 raw is 1.2345, listed as $1.23; with
  // the 10000 of the first account the sum is 22345, shown as $2.23.
  blankWithBalance.Entries[4].Balance = money::Currency::fromRaw(12345);
  const Schedule s = BuildSchedule({Account("A", 10000), LedgerRecord{}, blankWithBalance}, UsMoney());
  // Stops the test here when lines are missing, since the indexing below needs all three.
  ASSERT_EQ(s.lines.size(), 3u);
  EXPECT_EQ(s.lines[1], (ScheduleLine{2, "", "$0.00"}));
  EXPECT_EQ(s.lines[2], (ScheduleLine{3, "", "$1.23"}));
  EXPECT_EQ(s.total, "$2.23");
}

// Only the fifth row's balance counts: not the balance forward, not an earlier row.
TEST(ScheduleRows, TheAmountIsTheFifthRowsBalanceAlone) {
  LedgerRecord account = Account("A", 0);
  // Each balance set here differs from the fifth, so reading the wrong row, or adding rows
  // together, would give an amount other than $25.00.
  account.BalanceForward = money::Currency::fromRaw(9990000);
  account.Entries[0].Balance = money::Currency::fromRaw(500000);
  account.Entries[3].Balance = money::Currency::fromRaw(300000);
  account.Entries[4].Balance = money::Currency::fromRaw(250000);
  const Schedule s = BuildSchedule({account}, UsMoney());
  EXPECT_EQ(s.lines.at(0).amount, "$25.00");
  EXPECT_EQ(s.total, "$25.00");
}

// The flag depends on the exact sum, not on its text: one raw unit above the largest amount still
// prints as .58, so only totalBeyondRange tells those two cases apart. In the last case 50 + 10000
// - 20100 is -10050 raw, or -1.0050, which rounds to ($1.01); adding amounts already rounded to
// cents would give 0.01 + 1.00 - 2.01 = -1.00 instead.
TEST(ScheduleRows, TheTotalIsExactEvenWhereItLeavesTheMoneyRange) {
  struct Case {
    const char* name;
    std::vector<std::int64_t> balances;
    const char* total;
    bool beyond;
  } const cases[] = {
      {"Empty", {}, "$0.00", false},
      {"LargestAmount", {MaxRaw}, "$922,337,203,685,477.58", false},
      {"AboveTheLargest", {MaxRaw, 1}, "$922,337,203,685,477.58", true},
      {"TwiceTheLargest", {MaxRaw, MaxRaw}, "$1,844,674,407,370,955.16", true},
      {"TwiceTheSmallest", {MinRaw, MinRaw}, "($1,844,674,407,370,955.16)", true},
      // Passing beyond the range on the way does not matter: only the sum does.
      {"BackInsideAtTheEnd", {MaxRaw, MaxRaw, -MaxRaw}, "$922,337,203,685,477.58", false},
      {"HalfCentRoundsAwayFromZero", {50, 10000, -20100}, "($1.01)", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<LedgerRecord> accounts;
    for (std::int64_t raw : c.balances) accounts.push_back(Account("A", raw));
    const Schedule s = BuildSchedule(accounts, UsMoney());
    EXPECT_EQ(s.total, c.total);
    EXPECT_EQ(s.totalBeyondRange, c.beyond);
  }
}

// Reading the file in runs: every record once, in order, across the runs; a partial last
// record keeps the bytes it has and reads blank past the end.
TEST(ReadSchedule, ReadsEveryRecordInOrderAcrossItsRunsUpToAPartialLastOne) {
  testing_support::TempDir dir;
  // Two full runs and six records more, so that the last run is a short one; the cut record comes
  // on top of these.
  const int whole = 2 * schedule::RecordsPerRead + 6;
  std::vector<unsigned char> bytes;
  for (const LedgerRecord& r : schedule_testing::Accounts(whole + 1)) {
    for (std::byte b : r.encode()) bytes.push_back(static_cast<unsigned char>(b));
  }
  bytes.resize(bytes.size() - LedgerRecord::Length + 300);  // the name of the last survives, not its balances
  testing_support::WriteBytes(dir.file("customers.arl"), bytes);
  const records::RecordFile file(dir.file("customers.arl"), LedgerRecord::Length);
  // The cut record has to count as a record of its own, or the pass would never reach it.
  const std::int32_t count =
      records::RecordCountFromSize(static_cast<std::int64_t>(bytes.size()), LedgerRecord::Length,
                                   records::CountRule::AtLeastOne);
  ASSERT_EQ(count, whole + 1);

  LedgerRecord last;
  const Schedule s = ReadSchedule(file, count, UsMoney(), last);

  ASSERT_EQ(s.lines.size(), static_cast<std::size_t>(count));
  // Line i - 1 holds record i. A record skipped, repeated or out of order at a run's edge shifts
  // the lines after it, and ASSERT stops at the first mismatch instead of reporting every later
  // one.
  for (int i = 1; i <= whole; ++i) {
    ASSERT_EQ(s.lines[i - 1], (ScheduleLine{i, "Customer " + std::to_string(i), schedule_testing::Dollars(i)}));
  }
  EXPECT_EQ(s.lines.back(), (ScheduleLine{count, "Customer " + std::to_string(count), "$0.00"}));
  // The sum of 1 to whole dollars: the cut record lost its balances and adds nothing. The product
  // is worked out in int, so whole must stay at or below 46340.
  EXPECT_EQ(s.total, schedule_testing::Dollars(whole * (whole + 1) / 2));
}

// The ledger buffer after a pass holds the last account with its name trimmed.
TEST(ReadSchedule, TheLastRecordComesBackWithItsNameTrimmed) {
  testing_support::TempDir dir;
  std::vector<unsigned char> bytes;
  for (const LedgerRecord& r : {Account("First", 1), Account("   Last Account  ", 20000)}) {
    for (std::byte b : r.encode()) bytes.push_back(static_cast<unsigned char>(b));
  }
  testing_support::WriteBytes(dir.file("customers.arl"), bytes);
  const records::RecordFile file(dir.file("customers.arl"), LedgerRecord::Length);

  LedgerRecord last;
  // Only the record handed back through the last argument matters here, so the returned schedule
  // is dropped.
  ReadSchedule(file, 2, UsMoney(), last);

  // Comparing whole records also shows that trimming the name leaves the balances as they were
  // read.
  LedgerRecord expected = Account("Last Account", 20000);
  EXPECT_EQ(last, expected);
}

}  // namespace
