/*
 * Makes the schedule's lines from the ledger when they are asked for instead of storing them:
 * single lines as cells, ranges straight from the record bytes. Column widths rely on the summary
 * taken beforehand.
 */
#include "schedule/schedule_lines.h"

#include "records/record_fields.h"

namespace schedule {

std::vector<QString> ScheduleLines::cells(std::int32_t line) const {
  const ScheduleLine shown = LineOf(line + 1, ledger_.read<records::LedgerRecord>(line + 1), locale_);
  return {QString::number(shown.recordNumber), QString::fromStdString(shown.name), QString::fromStdString(shown.amount)};
}

void ScheduleLines::sheet(std::int32_t first, std::int32_t count, kit::SheetLines& out) const {
  namespace ledger = records::fields::ledger;
  ledger_.forEach<records::LedgerRecord>(first + 1, count, [&](std::int32_t number, std::span<const std::byte> bytes) {
    out.number(number);
    out.codePageText(records::fields::TrimmedTextOf(bytes, ledger::AccountName));
    out.amount(records::fields::MoneyOf(bytes, ledger::LastBalance));
    out.endLine();
  });
}

kit::WidestLines ScheduleLines::widestCandidates(int col) const {
  if (col < 0 || col >= static_cast<int>(summary_.widest.size())) return {};
  return summary_.widest[static_cast<std::size_t>(col)];
}

}  // namespace schedule
