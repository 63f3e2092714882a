// The aged list's lines as its grid shows them (kit/grid_lines.h): built from the list's
// rows when they are drawn, copied or exported, so a list of a million accounts costs the
// grid no text per cell. The rows stay as the list was read for its date.
#pragma once

#include <array>
#include <memory>

#include "kit/grid_lines.h"
#include "kit/widest_texts.h"
#include "reports/aged_list.h"

namespace reports {

class AgedLines : public kit::GridLines {
 public:
  // The lines of `list`, amounts in `locale`'s "Currency" form; the names are measured
  // with `measure` to find each column's widest text.
  AgedLines(std::shared_ptr<const AgedList> list, const money::MoneyLocale& locale, kit::CodePageMeasure& measure);

  std::int32_t count() const override { return static_cast<std::int32_t>(list_->rows.size()); }
  std::vector<QString> cells(std::int32_t line) const override;
  void sheet(std::int32_t first, std::int32_t count, kit::SheetLines& out) const override;
  kit::WidestLines widestCandidates(int col) const override;

 private:
  std::shared_ptr<const AgedList> list_;
  money::MoneyLocale locale_;
  std::array<kit::WidestLines, AgedColumnCount> widest_;
};

}  // namespace reports
