#include "reports/aged_lines.h"

#include "records/code_page.h"

namespace reports {

AgedLines::AgedLines(std::shared_ptr<const AgedList> list, const money::MoneyLocale& locale,
                     kit::CodePageMeasure& measure)
    : list_(std::move(list)), locale_(locale) {
  kit::WidestNumbers numbers;
  kit::WidestTexts names(measure);
  std::array<kit::WidestNumbers, BucketCount + 1> amounts;
  std::int32_t line = 0;
  for (const AgedRow& row : list_->rows) {
    numbers.addNumber(line, row.recordNumber);
    names.add(line, records::ToCodePage(row.name));
    for (int b = 0; b < BucketCount; ++b) amounts[static_cast<std::size_t>(b)].addAmount(line, row.buckets[b].raw());
    amounts[BucketCount].addAmount(line, row.total.raw());
    ++line;
  }
  widest_[0] = numbers.lines();
  widest_[1] = names.lines();
  for (int c = FirstAmountColumn; c < AgedColumnCount; ++c)
    widest_[static_cast<std::size_t>(c)] = amounts[static_cast<std::size_t>(c - FirstAmountColumn)].lines();
}

std::vector<QString> AgedLines::cells(std::int32_t line) const {
  const AgedRow& row = list_->rows.at(static_cast<std::size_t>(line));
  std::vector<QString> cells;
  cells.reserve(AgedColumnCount);
  for (int c = 0; c < AgedColumnCount; ++c) cells.push_back(AgedCell(row, c, locale_));
  return cells;
}

void AgedLines::sheet(std::int32_t first, std::int32_t count, kit::SheetLines& out) const {
  for (std::int32_t line = first; line < first + count; ++line) {
    const AgedRow& row = list_->rows.at(static_cast<std::size_t>(line));
    out.number(row.recordNumber);
    out.text(row.name);
    for (const money::Currency amount : row.buckets) out.amount(amount);
    out.amount(row.total);
    out.endLine();
  }
}

kit::WidestLines AgedLines::widestCandidates(int col) const {
  if (col < 0 || col >= AgedColumnCount) return {};
  return widest_[static_cast<std::size_t>(col)];
}

}  // namespace reports
