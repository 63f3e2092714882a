// The schedule's lines as the grid shows them, built from the ledger when they are drawn,
// copied or exported (kit/grid_lines.h): line i is record i + 1.
#pragma once

#include "kit/grid_lines.h"
#include "money/money_text.h"
#include "records/listed_records.h"
#include "schedule/schedule_rows.h"

namespace schedule {

class ScheduleLines : public kit::GridLines {
 public:
  ScheduleLines(records::ListedRecords ledger, const money::MoneyLocale& locale, ScheduleSummary summary)
      : ledger_(std::move(ledger)), locale_(locale), summary_(std::move(summary)) {}

  std::int32_t count() const override { return ledger_.count(); }
  std::vector<QString> cells(std::int32_t line) const override;
  void sheet(std::int32_t first, std::int32_t count, kit::SheetLines& out) const override;
  kit::WidestLines widestCandidates(int col) const override;

  const ScheduleSummary& summary() const { return summary_; }

 private:
  records::ListedRecords ledger_;
  money::MoneyLocale locale_;
  ScheduleSummary summary_;
};

}  // namespace schedule
