// The pass over a large ledger in parts at once: the schedule's total, its widest lines
// and the last record read are those of a single pass, and a read error in any part is
// the one error a single pass meets.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <string>
#include <vector>

#include "kit/grid.h"
#include "records/expect_file_error.h"
#include "records/file_error.h"
#include "records/record_file.h"
#include "schedule/schedule_rows.h"
#include "schedule_testing.h"
#include "support/failing_reads.h"
#include "support/temp_dir.h"
#include "support/window_fixture.h"

namespace schedule_split_pass_test {

using records::LedgerRecord;
using schedule_testing::Account;

constexpr std::int32_t OnePass = INT32_MAX;
// Any book of two records or more read on two threads, on three and on eight.
const kit::PassSplit Splits[] = {{2, 2}, {2, 3}, {2, 8}};

// `count` accounts owing 1.00 to 5.00, with names that grow nowhere in particular.
std::vector<LedgerRecord> Ledger(int count) {
  std::vector<LedgerRecord> ledger;
  for (int n = 1; n <= count; ++n) ledger.push_back(Account("Customer " + std::to_string(n % 7), 10000LL * (n % 5 + 1)));
  return ledger;
}

struct Summarized {
  schedule::ScheduleSummary summary;
  LedgerRecord last;
};

// Each run with a grid of its own, so that a split pass starts from a measure that has
// met none of the ledger's characters.
Summarized Summarize(const std::string& path, kit::PassSplit split, records::SysCalls& sys = records::RealSysCalls()) {
  kit::Grid grid(1, 3);
  records::RecordFile file(path, LedgerRecord::Length, sys);
  const auto count = static_cast<std::int32_t>(file.size() / LedgerRecord::Length);
  Summarized out;
  out.summary =
      schedule::SummarizeSchedule(file, count, money::MoneyLocale("en_US"), grid.codePageMeasure(), out.last, split);
  return out;
}

struct SplitCase {
  const char* name;
  int count;
  // Record number and the account that makes a column's widest text there.
  std::vector<std::pair<int, LedgerRecord>> widest;
  std::string total;  // worked out by hand
};

class ScheduleSplitPass : public testing::TestWithParam<SplitCase> {
 protected:
  testing_support::TempDir dir;
};

TEST_P(ScheduleSplitPass, MakesTheScheduleOfOnePass) {
  const SplitCase& c = GetParam();
  std::vector<LedgerRecord> ledger = Ledger(c.count);
  for (const auto& [number, account] : c.widest) ledger[static_cast<std::size_t>(number - 1)] = account;
  const std::string path = dir.file("customers.arl");
  testing_support::WriteLedgerFile(path, ledger);

  for (const kit::PassSplit& way : Splits) {
    SCOPED_TRACE(std::to_string(way.threads) + " threads");
    const Summarized split = Summarize(path, way);
    const Summarized one = Summarize(path, OnePass);
    EXPECT_EQ(split.summary.total, c.total);
    EXPECT_EQ(split.summary.total, one.summary.total);
    EXPECT_EQ(split.summary.totalBeyondRange, one.summary.totalBeyondRange);
    for (std::size_t col = 0; col < split.summary.widest.size(); ++col) {
      EXPECT_EQ(split.summary.widest[col].lines, one.summary.widest[col].lines) << "column " << col;
      EXPECT_EQ(split.summary.widest[col].digitGroups, one.summary.widest[col].digitGroups) << "column " << col;
    }
    LedgerRecord expectedLast = ledger.back();
    expectedLast.AccountName.assign(expectedLast.AccountName.trimmed());
    EXPECT_EQ(split.last.encode(), expectedLast.encode());
    EXPECT_EQ(split.last.encode(), one.last.encode());
    // Each widest text planted is among its column's lines: line i is record i + 1.
    for (const auto& [number, account] : c.widest) {
      bool kept = false;
      for (const kit::WidestLines& column : split.summary.widest)
        kept = kept || std::find(column.lines.begin(), column.lines.end(), number - 1) != column.lines.end();
      EXPECT_TRUE(kept) << "record " << number;
    }
  }
}

// Texts with characters the first half never shows, so that the second half's measure
// has not met them.
const LedgerRecord WidestName = Account("WWWW Quixotic Zebra Yards", 10000);
const LedgerRecord WidestAmount = Account("Customer 2", 98765432100);
const LedgerRecord Credit = Account("Customer 3", -12345678900);

// Ledger(n) owes the sum over n of (n % 5 + 1) dollars; each planted account replaces its
// record's amount.
INSTANTIATE_TEST_SUITE_P(
    Ledgers, ScheduleSplitPass,
    testing::Values(
        // 41 records: the first half 1 to 20, the second 21 to 41. Ledger(41) owes 122.00;
        // record 21 owed 2, 35 owed 1, 41 owed 2.
        SplitCase{"WidestTextsInTheSecondHalf", 41, {{21, WidestName}, {35, WidestAmount}, {41, Credit}},
                  "$8,642,093.32"},
        // 40: halves 1 to 20 and 21 to 40. Ledger(40) owes 120.00; record 20 owed 1.
        SplitCase{"WidestNameEndsTheFirstHalf", 40, {{20, WidestName}}, "$120.00"},
        SplitCase{"TwoRecords", 2, {{2, WidestAmount}}, "$9,876,545.21"},
        SplitCase{"ThreeRecords", 3, {{3, WidestName}}, "$6.00"}),
    [](const testing::TestParamInfo<SplitCase>& info) { return std::string(info.param.name); });

// Long enough for the other parts to fail first.
constexpr std::chrono::milliseconds Late{50};

std::int64_t OffsetOf(int record) { return std::int64_t{record - 1} * LedgerRecord::Length; }

std::string ReadError(const std::string& path, kit::PassSplit split, records::SysCalls& sys) {
  return records_test::FileErrorText([&] { Summarize(path, split, sys); });
}

TEST(ScheduleSplitPassErrors, AReadErrorInAnyPartIsTheOneErrorOfOnePass) {
  testing_support::TempDir dir;
  const std::string path = dir.file("customers.arl");
  testing_support::WriteLedgerFile(path, Ledger(41));
  const std::string io = "read \"" + path + "\": " + std::system_category().message(EIO);
  const std::vector<std::vector<testing_support::FailingReads::Fault>> cases = {
      {{OffsetOf(30), EIO}},                               // the second half
      {{OffsetOf(5), EIO}},                                // the first half
      {{OffsetOf(15), EIO}, {OffsetOf(25), ENXIO}},        // both: the earlier records'
      {{OffsetOf(15), EIO, Late}, {OffsetOf(25), ENXIO}},  // the earlier, though it fails last
  };
  for (const auto& faults : cases) {
    testing_support::FailingReads reads(faults);
    for (const kit::PassSplit& way : Splits) {
      const std::string split = ReadError(path, way, reads);
      EXPECT_EQ(split, ReadError(path, OnePass, reads)) << way.threads << " threads";
      EXPECT_EQ(split.rfind(io, 0), 0u) << way.threads << " threads: " << split;
    }
  }
}

}  // namespace schedule_split_pass_test
