// The aged list's number and amount columns in a face whose digits are not alike: fitted
// from the lines the pass keeps, as wide as the same texts written make them, wherever the
// widest text of a group of values is, in one pass or in parts.
#include <gtest/gtest.h>

#include <QLocale>
#include <memory>
#include <vector>

#include "records/record_file.h"
#include "report_ledgers.h"
#include "reports/aged_lines.h"
#include "support/fitted_widths.h"
#include "support/temp_dir.h"
#include "support/window_fixture.h"

namespace {

using records::LedgerRecord;
using report_testing::Account;
using report_testing::AsOf;

LedgerRecord Owing(const std::string& date, std::int64_t cents) { return Account("Customer", {{date, "Invoice", cents}}); }

TEST(AgedNumberWidths, EachNumberColumnIsAsWideAsItsWidestTextWhereverThatIs) {
  constexpr int Count = 20000;  // two halves from kit::SplitPassFrom, or eight parts
  // All ones, which kern the most, but the widest of each group: late in the second half
  // (the current bucket and the total), early in the first but not the group's first (an
  // older bucket).
  std::vector<LedgerRecord> ledger;
  for (int n = 1; n <= Count; ++n) ledger.push_back(Owing(n % 2 ? "03/20/2026" : "01/10/2026", n % 2 ? 111111111 : 1111111));
  ledger[Count - 3] = Owing("03/20/2026", 909090909);
  ledger[50] = Owing("01/10/2026", 2020202);
  testing_support::TempDir dir;
  const std::string path = dir.file("customers.arl");
  testing_support::WriteLedgerFile(path, ledger);
  const reports::DateReader dates{QLocale(QStringLiteral("en_US"))};
  testing_support::ExpectFittedAsWrittenFromAFewLines(
      reports::AgedColumnCount, 200, [&](kit::CodePageMeasure& measure, kit::PassSplit split) {
        const money::MoneyLocale locale("en_US");
        records::RecordFile file(path, LedgerRecord::Length);
        reports::AgedSummary summary = reports::SummarizeAgedList(file, Count, AsOf, dates, measure, locale, split);
        return std::make_shared<reports::AgedLines>(records::ListedRecords(file, Count, file.size()), std::move(summary),
                                                    locale);
      });
}

}  // namespace
