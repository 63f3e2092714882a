#include "reports/aged_lines.h"

#include <algorithm>

#include "records/code_page.h"
#include "records/record_fields.h"
#include "records/record_runs.h"

namespace reports {
namespace {

namespace ledger_fields = records::fields::ledger;

std::string_view NameBytes(std::span<const std::byte> account) {
  return records::fields::TrimmedTextOf(account, ledger_fields::AccountName);
}

}  // namespace

std::shared_ptr<const AgedLines> ReadAgedLines(const records::RecordFile& file, std::int32_t count, QDate asOf,
                                               const DateReader& dates, kit::CodePageMeasure& measure,
                                               const money::MoneyLocale& locale) {
  // The file's length as the summary reads it: the lines never read past it.
  const std::int64_t size = file.size();
  AgedSummary summary = SummarizeAgedList(file, count, asOf, dates, measure);
  return std::make_shared<const AgedLines>(records::ListedRecords(file, count, size), std::move(summary), locale);
}

AgedSummary SummarizeAgedList(const records::RecordFile& file, std::int32_t count, QDate asOf, const DateReader& dates,
                              kit::CodePageMeasure& measure) {
  AgedSummary summary;
  summary.asOf = asOf;
  // Room for every account: only what is filled costs memory, and nothing is moved.
  summary.numbers.reserve(static_cast<std::size_t>(std::max(count, 0)));
  summary.buckets.reserve(static_cast<std::size_t>(std::max(count, 0)));
  kit::WidestNumbers numbers;
  kit::WidestTexts names(measure);
  std::array<kit::WidestNumbers, BucketCount + 1> amounts;
  AccountAging aging(asOf, dates);
  records::ForEachRecordBytes<records::LedgerRecord>(file, 1, count, [&](std::int32_t number, std::span<const std::byte> account) {
    const money::Currency amount = AmountOfRecord(account);
    if (amount.isZero()) return;
    const Buckets buckets = aging.age(account);
    const auto line = static_cast<std::int32_t>(summary.numbers.size());
    numbers.addNumber(line, number);
    names.add(line, NameBytes(account));
    for (int b = 0; b < BucketCount; ++b) {
      amounts[static_cast<std::size_t>(b)].addAmount(line, buckets[b].raw());
      summary.bucketTotals[b] += buckets[b].raw();
    }
    amounts[BucketCount].addAmount(line, amount.raw());
    summary.total += amount.raw();
    summary.numbers.push_back(static_cast<std::uint32_t>(number));
    summary.buckets.push_back(buckets);
  });
  summary.widest[0] = numbers.lines();
  summary.widest[1] = names.lines();
  for (int c = FirstAmountColumn; c < AgedColumnCount; ++c)
    summary.widest[static_cast<std::size_t>(c)] = amounts[static_cast<std::size_t>(c - FirstAmountColumn)].lines();
  return summary;
}

money::Currency AgedLines::totalOf(std::int32_t line) const {
  // The buckets add up to the account's amount exactly (aging.h).
  std::int64_t total = 0;
  for (const money::Currency amount : summary_.buckets[static_cast<std::size_t>(line)]) total += amount.raw();
  return money::Currency::fromRaw(total);
}

template <class Visit>
void AgedLines::forEachName(std::int32_t first, std::int32_t count, Visit&& visit) const {
  if (count <= 0) return;
  const std::vector<std::uint32_t>& numbers = summary_.numbers;
  const auto from = static_cast<std::int32_t>(numbers[static_cast<std::size_t>(first)]);
  const auto to = static_cast<std::int32_t>(numbers[static_cast<std::size_t>(first + count - 1)]);
  std::int32_t line = first;
  ledger_.forEach<records::LedgerRecord>(from, to - from + 1, [&](std::int32_t number, std::span<const std::byte> account) {
    if (static_cast<std::uint32_t>(number) != numbers[static_cast<std::size_t>(line)]) return;  // an account not listed
    visit(line, NameBytes(account));
    ++line;
  });
}

std::vector<QString> AgedLines::cells(std::int32_t line) const {
  const std::int32_t number = static_cast<std::int32_t>(summary_.numbers.at(static_cast<std::size_t>(line)));
  const AgedRow row{number, ledger_.read<records::LedgerRecord>(number).AccountName.trimmed(),
                    summary_.buckets[static_cast<std::size_t>(line)], totalOf(line)};
  std::vector<QString> cells;
  cells.reserve(AgedColumnCount);
  for (int c = 0; c < AgedColumnCount; ++c) cells.push_back(AgedCell(row, c, locale_));
  return cells;
}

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
