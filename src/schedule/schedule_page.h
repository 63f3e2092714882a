// The "Schedule of AR" tab: every ledger account with the amount it owes, and the total.
#pragma once

#include "kit/grid.h"
#include "kit/page.h"

namespace schedule {

class SchedulePage : public kit::Page {
  Q_OBJECT
 public:
  explicit SchedulePage(kit::Shell& window);

  void SetColWidth2();
  void FillCells2();

  kit::Grid* grdTable2;
};

}  // namespace schedule
