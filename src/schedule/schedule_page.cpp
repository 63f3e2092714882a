/*
 * Sets up the schedule tab: a grid of three columns with an export attached, whose contents come
 * later from FillCells2.
 */
#include "schedule/schedule_page.h"

#include <QVBoxLayout>

#include "kit/grid_export.h"

namespace schedule {

SchedulePage::SchedulePage(kit::Shell& window) : Page(window) {
  auto* page = new QVBoxLayout(this);
  grdTable2 = new kit::Grid(750, 3, this);
  grdTable2->setObjectName(QStringLiteral("grdTable2"));
  // Columns count from 0: this is the third, after number and name.
  grdTable2->setAmountColumns({2});
  grdTable2->setAccessibleName(tr("Schedule of accounts receivable"));
  new kit::GridExport(*grdTable2, *this, tr("Schedule of AR"));
  reportUnreadableLines(*grdTable2);
  page->addWidget(grdTable2);
}

}  // namespace schedule
