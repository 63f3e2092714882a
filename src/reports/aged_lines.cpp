/*
 * Builds an aged list of ledger accounts and serves its lines on demand. One pass over the records
 * keeps, for each account whose amount isn't zero, its record number and aged amounts, along with
 * totals and the candidates for the widest text of each column. Names are not kept: they are read
 * again from the ledger whenever lines are shown, exported or turned into a full list. A line is
 * thus a 0-based index into the summary's arrays, and the record number found there leads back to
 * the file.
 */
#include "reports/aged_lines.h"

#include <algorithm>

#include "kit/split_pass.h"
#include "money/money_text.h"
#include "records/code_page.h"
#include "records/record_fields.h"
#include "records/record_runs.h"

namespace reports {
namespace {

namespace ledger_fields = records::fields::ledger;

// The view points into `account`'s own bytes, so it lasts no longer than they do.
std::string_view NameBytes(std::span<const std::byte> account) {
  return records::fields::TrimmedTextOf(account, ledger_fields::AccountName);
}

}  // namespace

std::shared_ptr<const AgedLines> ReadAgedLines(const records::RecordFile& file, std::int32_t count, QDate asOf,
                                               const DateReader& dates, kit::CodePageMeasure& measure,
                                               const money::MoneyLocale& locale) {
  // The file's length as the summary reads it: the lines never read past it.
  const std::int64_t size = file.size();
  // Must follow the size reading above: records appended during the pass then lie beyond the
  // recorded length instead of stretching it.
  AgedSummary summary = SummarizeAgedList(file, count, asOf, dates, measure, locale);
  return std::make_shared<const AgedLines>(records::ListedRecords(file, count, size), std::move(summary), locale);
}

namespace {

// The pass over records `from` onwards: the accounts it lists numbered from line 0.
class AgedPass {
 public:
  // The amounts are shown in `locale`'s "Currency" form, as the list's lines write them.
  AgedPass(std::int32_t records, QDate asOf, const DateReader& dates, kit::CodePageMeasure& measure,
           const money::MoneyLocale& locale)
      : widestNumbers_(measure), names_(measure), aging_(asOf, dates) {
    for (kit::WidestNumbers& amounts : amounts_) amounts = kit::WidestNumbers(measure, "Currency", locale);
    // Room for every account: only what is filled costs memory, and nothing is moved.
    numbers_.reserve(static_cast<std::size_t>(std::max(records, 0)));
    // The floor at 0 matters: a negative count cast to size_t would ask for an enormous
    // reservation.
    buckets_.reserve(static_cast<std::size_t>(std::max(records, 0)));
  }

  void visit(std::int32_t number, std::span<const std::byte> account) {
    const money::Currency amount = AmountOfRecord(account);
    if (amount.isZero()) return;
    const Buckets buckets = aging_.age(account);
    // Taken before the push_back below, so it is the index this account is about to get.
    const auto line = static_cast<std::int32_t>(numbers_.size());
    widestNumbers_.addNumber(line, number);
    names_.add(line, NameBytes(account));
    for (int b = 0; b < BucketCount; ++b) {
      amounts_[static_cast<std::size_t>(b)].addAmount(line, buckets[b].raw());
      bucketTotals_[b] += buckets[b].raw();
    }
    // The slot after the buckets measures the account's whole amount, the list's last column.
    amounts_[BucketCount].addAmount(line, amount.raw());
    total_ += amount.raw();
    numbers_.push_back(static_cast<std::uint32_t>(number));
    buckets_.push_back(buckets);
  }

  // Takes in the pass over the records after this one's.
  void append(AgedPass&& later) {
    const auto offset = static_cast<std::int32_t>(numbers_.size());
    numbers_.insert(numbers_.end(), later.numbers_.begin(), later.numbers_.end());
    buckets_.insert(buckets_.end(), later.buckets_.begin(), later.buckets_.end());
    for (int b = 0; b < BucketCount; ++b) bucketTotals_[b] += later.bucketTotals_[b];
    total_ += later.total_;
    widestNumbers_.append(later.widestNumbers_, offset);
    names_.append(std::move(later.names_), offset);
    for (std::size_t c = 0; c < amounts_.size(); ++c) amounts_[c].append(later.amounts_[c], offset);
  }

  // Moves the arrays out, so the pass is spent afterwards: call it once, after the last append.
  AgedSummary summary(QDate asOf) {
    AgedSummary summary;
    summary.asOf = asOf;
    summary.numbers = std::move(numbers_);
    summary.buckets = std::move(buckets_);
    summary.bucketTotals = bucketTotals_;
    summary.total = total_;
    summary.widest[0] = widestNumbers_.lines();
    summary.widest[1] = names_.lines();
    for (int c = FirstAmountColumn; c < AgedColumnCount; ++c)
      summary.widest[static_cast<std::size_t>(c)] = amounts_[static_cast<std::size_t>(c - FirstAmountColumn)].lines();
    return summary;
  }

 private:
  // Entry i of this and of `buckets_` belong to line i, so both must grow together. forEachName
  // needs the record numbers ascending, hence append takes only a pass over later records.
  std::vector<std::uint32_t> numbers_;
  std::vector<Buckets> buckets_;
  std::array<money::ExactSum, BucketCount> bucketTotals_{};
  money::ExactSum total_ = 0;
  kit::WidestNumbers widestNumbers_;
  kit::WidestTexts names_;
  std::array<kit::WidestNumbers, BucketCount + 1> amounts_;
  AccountAging aging_;  // its dates read, for this pass's thread alone
};

}  // namespace

AgedSummary SummarizeAgedList(const records::RecordFile& file, std::int32_t count, QDate asOf, const DateReader& dates,
                              kit::CodePageMeasure& measure, const money::MoneyLocale& locale, kit::PassSplit split) {
  // The first part holds room for the whole list, which the later parts' lines join.
  AgedPass pass = kit::RunSplitPass<records::LedgerRecord>(
      file, count, split, measure, [&](std::int32_t, std::int32_t records, kit::CodePageMeasure& texts) {
        return AgedPass(records, asOf, dates, texts, locale);
      });
  return pass.summary(asOf);
}

money::Currency AgedLines::totalOf(std::int32_t line) const {
  // The buckets add up to the account's amount exactly (aging.h).
  std::int64_t total = 0;
  for (const money::Currency amount : summary_.buckets[static_cast<std::size_t>(line)]) total += amount.raw();
  return money::Currency::fromRaw(total);
}

template <class Visit>
void AgedLines::forEachName(std::int32_t first, std::int32_t count, Visit&& visit) const {
  // With no lines, `first + count - 1` below would point before the first one.
  if (count <= 0) return;
  const std::vector<std::uint32_t>& numbers = summary_.numbers;
  const auto from = static_cast<std::int32_t>(numbers[static_cast<std::size_t>(first)]);
  const auto to = static_cast<std::int32_t>(numbers[static_cast<std::size_t>(first + count - 1)]);
  std::int32_t line = first;
  ledger_.forEach<records::LedgerRecord>(from, to - from + 1, [&](std::int32_t number, std::span<const std::byte> account) {
    // `line` cannot run off the end: it passes the last requested line only at record `to`, the
    // last one read.
    if (static_cast<std::uint32_t>(number) != numbers[static_cast<std::size_t>(line)]) return;  // an account not listed
    visit(line, NameBytes(account));
    ++line;
  });
}

std::vector<QString> AgedLines::cells(std::int32_t line) const {
  // The checked access throws std::out_of_range for a line outside the list, before the unchecked
  // ones below are reached.
  const std::int32_t number = static_cast<std::int32_t>(summary_.numbers.at(static_cast<std::size_t>(line)));
  const AgedRow row{number, ledger_.read<records::LedgerRecord>(number).AccountName.trimmed(),
                    summary_.buckets[static_cast<std::size_t>(line)], totalOf(line)};
  std::vector<QString> cells;
  cells.reserve(AgedColumnCount);
  for (int c = 0; c < AgedColumnCount; ++c) cells.push_back(AgedCell(row, c, locale_));
  return cells;
}

// Writes the columns in the order the pass measured them: number, name, buckets, total. The name
// goes out as code-page bytes that are valid only during the visit.
void AgedLines::sheet(std::int32_t first, std::int32_t count, kit::SheetLines& out) const {
  forEachName(first, count, [&](std::int32_t line, std::string_view name) {
    out.number(summary_.numbers[static_cast<std::size_t>(line)]);
    out.codePageText(name);
    for (const money::Currency amount : summary_.buckets[static_cast<std::size_t>(line)]) out.amount(amount);
    out.amount(totalOf(line));
    out.endLine();
  });
}

kit::WidestLines AgedLines::widestCandidates(int col) const {
  if (col < 0 || col >= AgedColumnCount) return {};
  return summary_.widest[static_cast<std::size_t>(col)];
}

// Holds every row in memory, names converted to UTF-8, unlike the other methods here, which read
// just the lines asked for.
AgedList AgedLines::list() const {
  AgedList list;
  list.asOf = summary_.asOf;
  list.bucketTotals = summary_.bucketTotals;
  list.total = summary_.total;
  list.rows.reserve(summary_.numbers.size());
  forEachName(0, count(), [&](std::int32_t line, std::string_view name) {
    list.rows.push_back({static_cast<std::int32_t>(summary_.numbers[static_cast<std::size_t>(line)]),
                         records::FromCodePage(name), summary_.buckets[static_cast<std::size_t>(line)], totalOf(line)});
  });
  return list;
}

}  // namespace reports
