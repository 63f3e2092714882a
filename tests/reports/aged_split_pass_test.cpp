// The pass over a large ledger in parts at once: the aged list it makes (accounts, their
// buckets, the exact totals, the widest lines) is the one a single pass makes, and a read
// error in any part is the one error a single pass meets.
#include <gtest/gtest.h>

#include <QLocale>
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
#include "report_ledgers.h"
#include "reports/aged_lines.h"
#include "support/failing_reads.h"
#include "support/temp_dir.h"
#include "support/window_fixture.h"

namespace aged_split_pass_test {

using records::LedgerRecord;
using report_testing::Account;
using report_testing::AsOf;

constexpr std::int32_t OnePass = INT32_MAX;
// Any book of two records or more read on two threads, on three and on eight.
const kit::PassSplit Splits[] = {{2, 2}, {2, 3}, {2, 8}};

const reports::DateReader& Dates() {
  static const reports::DateReader dates{QLocale(QStringLiteral("en_US"))};
  return dates;
}

// An account owing `cents` since `date`, or one paid up (owing nothing, not listed).
LedgerRecord Owing(const std::string& name, const std::string& date, std::int64_t cents) {
  return Account(name, {{date, "Invoice", cents}});
}
LedgerRecord PaidUp(int n) {
  return Account("Paid " + std::to_string(n), {{"01/05/2026", "Invoice", 5000}, {"02/01/2026", "Check", 0, 5000}});
}

// `count` accounts, those in `paidUp` owing nothing, the others owing in every bucket
// (an undated line among them), with names that grow nowhere in particular.
std::vector<LedgerRecord> Ledger(int count, const std::vector<int>& paidUp) {
  const char* const dates[] = {"03/20/2026", "02/15/2026", "01/10/2026", "11/01/2025", ""};
  std::vector<LedgerRecord> ledger;
  for (int n = 1; n <= count; ++n) {
    const bool paid = std::find(paidUp.begin(), paidUp.end(), n) != paidUp.end();
    ledger.push_back(paid ? PaidUp(n) : Owing("Customer " + std::to_string(n % 7), dates[n % 5], 100 * (n % 9 + 1)));
  }
  return ledger;
}

// Each run with a grid of its own, so that a split pass starts from a measure that has
// met none of the ledger's characters.
reports::AgedSummary Summarize(const std::string& path, kit::PassSplit split,
                               records::SysCalls& sys = records::RealSysCalls()) {
  kit::Grid grid(1, reports::AgedColumnCount);
  records::RecordFile file(path, LedgerRecord::Length, sys);
  const auto count = static_cast<std::int32_t>(file.size() / LedgerRecord::Length);
  return reports::SummarizeAgedList(file, count, AsOf, Dates(), grid.codePageMeasure(), money::MoneyLocale("en_US"),
                                    split);
}

struct SplitCase {
  const char* name;
  int count;
  std::vector<int> paidUp;
  // Record number and the account that makes a column's widest text there.
  std::vector<std::pair<int, LedgerRecord>> widest;
};

class AgedSplitPass : public testing::TestWithParam<SplitCase> {
 protected:
  testing_support::TempDir dir;
};

TEST_P(AgedSplitPass, MakesTheListOfOnePass) {
  const SplitCase& c = GetParam();
  std::vector<LedgerRecord> ledger = Ledger(c.count, c.paidUp);
  for (const auto& [number, account] : c.widest) ledger[static_cast<std::size_t>(number - 1)] = account;
  const std::string path = dir.file("customers.arl");
  testing_support::WriteLedgerFile(path, ledger);

  for (const kit::PassSplit& way : Splits) {
    SCOPED_TRACE(std::to_string(way.threads) + " threads");
    const reports::AgedSummary split = Summarize(path, way);
    const reports::AgedSummary one = Summarize(path, OnePass);

    // The accounts listed and their total, worked out here from the records.
    std::vector<std::uint32_t> listed;
    money::ExactSum owed = 0;
    for (int n = 1; n <= c.count; ++n) {
      const std::int64_t amount = reports::AmountOf(ledger[static_cast<std::size_t>(n - 1)]).raw();
      if (amount != 0) listed.push_back(static_cast<std::uint32_t>(n));
      owed += amount;
    }
    EXPECT_EQ(split.numbers, listed);
    EXPECT_TRUE(split.total == owed);

    EXPECT_EQ(split.numbers, one.numbers);
    EXPECT_EQ(split.buckets, one.buckets);
    EXPECT_TRUE(split.bucketTotals == one.bucketTotals);
    EXPECT_TRUE(split.total == one.total);
    EXPECT_EQ(split.asOf, AsOf);
    for (int col = 0; col < reports::AgedColumnCount; ++col) {
      EXPECT_EQ(split.widest[col].lines, one.widest[col].lines) << "column " << col;
      EXPECT_EQ(split.widest[col].digitGroups, one.widest[col].digitGroups) << "column " << col;
    }
    // Each widest text planted is among its column's lines.
    for (const auto& [number, account] : c.widest) {
      const auto line =
          static_cast<std::int32_t>(std::find(listed.begin(), listed.end(), std::uint32_t(number)) - listed.begin());
      bool kept = false;
      for (const kit::WidestLines& column : split.widest)
        kept = kept || std::find(column.lines.begin(), column.lines.end(), line) != column.lines.end();
      EXPECT_TRUE(kept) << "record " << number;
    }
  }
}

// Texts with characters the first half never shows, so that the second half's measure
// has not met them.
const LedgerRecord WidestName = Owing("WWWW Quixotic Zebra Yards", "03/01/2026", 100);
const LedgerRecord WidestOver90 = Owing("Customer 1", "06/30/2025", 987654321);
const LedgerRecord WidestCredit = Account("Customer 2", {{"03/02/2026", "Invoice", 4000}, {"03/10/2026", "Check", 0, 123456789}});

std::vector<int> Range(int from, int to) {
  std::vector<int> numbers;
  for (int n = from; n <= to; ++n) numbers.push_back(n);
  return numbers;
}

INSTANTIATE_TEST_SUITE_P(
    Ledgers, AgedSplitPass,
    testing::Values(
        // 41 records: the first half 1 to 20, the second 21 to 41.
        SplitCase{"PaidUpAccountsAtAndAroundTheSplit", 41, {19, 20, 21, 22},
                  {{35, WidestName}, {30, WidestOver90}, {38, WidestCredit}}},
        SplitCase{"EveryAccountOwes", 41, {}, {{21, WidestName}, {40, WidestOver90}, {41, WidestCredit}}},
        SplitCase{"TheSecondHalfStartsPaidUp", 40, {21}, {{22, WidestName}}},
        SplitCase{"TheSecondHalfOwesNothing", 31, Range(16, 31), {{3, WidestName}}},
        SplitCase{"TheFirstHalfOwesNothing", 33, Range(1, 16), {{33, WidestOver90}}},
        SplitCase{"TwoRecords", 2, {}, {{2, WidestCredit}}},
        SplitCase{"ThreeRecordsTheLastPaidUp", 3, {3}, {{2, WidestName}}}),
    [](const testing::TestParamInfo<SplitCase>& info) { return std::string(info.param.name); });

// Long enough for the other parts to fail first.
constexpr std::chrono::milliseconds Late{50};

std::int64_t OffsetOf(int record) { return std::int64_t{record - 1} * LedgerRecord::Length; }

std::string ReadError(const std::string& path, kit::PassSplit split, records::SysCalls& sys) {
  return records_test::FileErrorText([&] { Summarize(path, split, sys); });
}

TEST(AgedSplitPassErrors, AReadErrorInAnyPartIsTheOneErrorOfOnePass) {
  testing_support::TempDir dir;
  const std::string path = dir.file("customers.arl");
  testing_support::WriteLedgerFile(path, Ledger(41, {}));
  const std::string io = "read \"" + path + "\": " + std::system_category().message(EIO);
  const std::vector<std::vector<testing_support::FailingReads::Fault>> cases = {
      {{OffsetOf(30), EIO}},                               // the second half
      {{OffsetOf(12), EIO}},                               // the first half, after its first run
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

}  // namespace aged_split_pass_test
