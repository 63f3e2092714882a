// The aged list: every account that owes or is owed something, with its amount in the
// five buckets of the aging (aging.h), and the totals. A pure function of the ledger's
// records, in file order; the window shows it through a Grid and prints it.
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
#include "records/record_file.h"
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

// Builds the list one record at a time, so a large ledger is never held as records.
class AgedListBuilder {
 public:
  AgedListBuilder(QDate asOf, const DateReader& dates);
  // Room for `accounts` rows, so a long ledger's rows are not moved again and again.
  void reserve(std::size_t accounts) { list_.rows.reserve(accounts); }
  // Record `recordNumber` of the ledger; records are added in file order.
  void add(std::int32_t recordNumber, const records::LedgerRecord& account);
  AgedList finish();

 private:
  const DateReader* dates_;
  AgedList list_;
};

AgedList BuildAgedList(const std::vector<records::LedgerRecord>& accounts, QDate asOf, const DateReader& dates);

// The list of records 1 to `count` of an open ledger file. Raises records::FileError when
// the file cannot be read.
AgedList ReadAgedList(const records::RecordFile& file, std::int32_t count, QDate asOf, const DateReader& dates);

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
