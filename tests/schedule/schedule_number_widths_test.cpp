// The schedule's number and amount columns in a face whose digits are not alike: fitted
// from the lines the pass keeps, as wide as the same texts written make them, wherever the
// widest text of a group of values is, in one pass or in parts.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "records/record_file.h"
#include "schedule/schedule_lines.h"
#include "schedule/schedule_rows.h"
#include "schedule_testing.h"
#include "support/fitted_widths.h"
#include "support/temp_dir.h"
#include "support/window_fixture.h"

namespace {

using records::LedgerRecord;
using schedule_testing::Account;

TEST(ScheduleNumberWidths, EachNumberColumnIsAsWideAsItsWidestTextWhereverThatIs) {
  constexpr int Count = 20000;  // two halves from kit::SplitPassFrom, or eight parts
  // All ones ("$1,111,111.11", "($11,111.11)"), which kern the most, but the widest of
  // each group: late in the second half, early in the first but not the group's first.
  std::vector<LedgerRecord> ledger;
  for (int n = 1; n <= Count; ++n) ledger.push_back(Account("Customer", (n % 3 == 0 ? -1111111 : 111111111) * 100LL));
  ledger[Count - 5] = Account("Customer", 909090909LL * 100);  // $9,090,909.09
  ledger[40] = Account("Customer", -2020202LL * 100);          // ($20,202.02)
  testing_support::TempDir dir;
  const std::string path = dir.file("customers.arl");
  testing_support::WriteLedgerFile(path, ledger);
  testing_support::ExpectFittedAsWrittenFromAFewLines(
      3, 100, [&](kit::CodePageMeasure& measure, kit::PassSplit split) {
        const money::MoneyLocale locale("en_US");
        records::RecordFile file(path, LedgerRecord::Length);
        LedgerRecord last;
        schedule::ScheduleSummary summary = schedule::SummarizeSchedule(file, Count, locale, measure, last, split);
        return std::make_shared<schedule::ScheduleLines>(records::ListedRecords(file, Count, file.size()), locale,
                                                       std::move(summary));
      });
}

}  // namespace
