// The "Schedule of AR" tab: every ledger account with the amount it owes, and the total.
#pragma once

#include "app/grid.h"
#include "app/page.h"

namespace schedule {

class SchedulePage : public app::Page {
  Q_OBJECT
 public:
  explicit SchedulePage(app::frmAR& window);

  void SetColWidth2();
  void FillCells2();

  app::Grid* grdTable2;
};

}  // namespace schedule
