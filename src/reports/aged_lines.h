// The aged list as its grid shows it (kit/grid_lines.h), for a ledger of any length.
//
// One pass through the ledger ages every account and keeps, of each account listed, only
// its record number and its five buckets (44 bytes), with the exact totals and each
// column's widest-text candidates. The names are read from the ledger when a line is
// drawn, copied, exported or printed. The amounts stay as aged for the list's date, so the
// lines always add up to the totals shown beneath them.
#pragma once

#include <QDate>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "kit/grid_lines.h"
#include "kit/pass_split.h"
#include "kit/widest_texts.h"
#include "records/listed_records.h"
#include "reports/aged_list.h"

namespace reports {

struct AgedSummary {
  QDate asOf;
  std::vector<std::uint32_t> numbers;  // the record numbers of the accounts listed, in file order
  std::vector<Buckets> buckets;        // theirs, line for line
  std::array<money::ExactSum, BucketCount> bucketTotals{};
  money::ExactSum total = 0;
  std::array<kit::WidestLines, AgedColumnCount> widest;
};

// The summary of records 1 to `count` of an open ledger file as of `asOf`, the names and
// amounts measured with `measure`, the amounts as shown in `locale`'s "Currency" form.
// Raises records::FileError when the file cannot be read. Read in parts at once as `split`
// says (kit/split_pass.h).
AgedSummary SummarizeAgedList(const records::RecordFile& file, std::int32_t count, QDate asOf, const DateReader& dates,
                              kit::CodePageMeasure& measure, const money::MoneyLocale& locale,
                              kit::PassSplit split = kit::MachineSplit());

class AgedLines;

// The lines of records 1 to `count` of an open ledger file as of `asOf`, as the window
// shows them: the names measured with `measure`, amounts in `locale`'s "Currency" form.
// Raises records::FileError when the file cannot be read.
std::shared_ptr<const AgedLines> ReadAgedLines(const records::RecordFile& file, std::int32_t count, QDate asOf,
                                               const DateReader& dates, kit::CodePageMeasure& measure,
                                               const money::MoneyLocale& locale);

class AgedLines : public kit::GridLines {
 public:
  // The lines of `summary`, made from the records of `ledger`; amounts in `locale`'s
  // "Currency" form.
  AgedLines(records::ListedRecords ledger, AgedSummary summary, const money::MoneyLocale& locale)
      : ledger_(std::move(ledger)), summary_(std::move(summary)), locale_(locale) {}

  std::int32_t count() const override { return static_cast<std::int32_t>(summary_.numbers.size()); }
  std::vector<QString> cells(std::int32_t line) const override;
  void sheet(std::int32_t first, std::int32_t count, kit::SheetLines& out) const override;
  kit::WidestLines widestCandidates(int col) const override;

  const AgedSummary& summary() const noexcept { return summary_; }
  // The whole list with its names, for the paper. Raises records::FileError when the
  // ledger no longer holds an account listed.
  AgedList list() const;

 private:
  // Calls visit(line, name bytes) for lines `first` to `first + count - 1`, reading the
  // ledger in runs.
  template <class Visit>
  void forEachName(std::int32_t first, std::int32_t count, Visit&& visit) const;
  money::Currency totalOf(std::int32_t line) const;

  records::ListedRecords ledger_;
  AgedSummary summary_;
  money::MoneyLocale locale_;
};

}  // namespace reports
