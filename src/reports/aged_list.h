// The aged list: every account that owes or is owed something, with its amount in the
// five buckets of the aging (aging.h), and the totals, in the ledger's file order. It is
// read from the ledger file as its lines (aged_lines.h); the window shows those lines
// through a Grid and prints the list.
//
// - An account is listed when its amount (the fifth running balance, as on the schedule)
//   is not zero; it keeps its record number in the ledger file, and its name trimmed.
// - The totals are exact sums of the listed rows, in 128 bits: no ledger can make them
//   wrap. The total of the totals equals the schedule's total, since an account left out
//   owes nothing.
#pragma once

#include <QDate>
#include <QString>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "money/exact_sum.h"
#include "money/money_text.h"
#include "records/layouts.h"
#include "reports/aging.h"

namespace reports {

struct AgedRow {
  std::int32_t recordNumber = 0;
  std::string name;  // AccountName, trimmed
  Buckets buckets;
  money::Currency total;  // the account's amount: the buckets' sum

  friend bool operator==(const AgedRow&, const AgedRow&) = default;
};

struct AgedList {
  QDate asOf;
  std::vector<AgedRow> rows;
  std::array<money::ExactSum, BucketCount> bucketTotals{};
  money::ExactSum total = 0;
};

// The columns of the list, as the grid and the paper show them: account number, name, the
// five buckets and the total.
inline constexpr int AgedColumnCount = 2 + BucketCount + 1;
inline constexpr int FirstAmountColumn = 2;
QString AgedHeading(int column);
// The heading of a bucket: "Current", "31–60 Days", "61–90 Days", "Over 90 Days", "Undated".
QString BucketHeading(int bucket);

// The text of a row's cell, amounts in the locale's "Currency" form.
QString AgedCell(const AgedRow& row, int column, const money::MoneyLocale& locale);
// The totals row: "Total", no name, the sums.
QString AgedTotalCell(const AgedList& list, int column, const money::MoneyLocale& locale);
QString AgedTotalCell(const std::array<money::ExactSum, BucketCount>& bucketTotals, money::ExactSum total, int column,
                      const money::MoneyLocale& locale);

}  // namespace reports
