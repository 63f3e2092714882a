#include "schedule/schedule_page.h"

#include <QVBoxLayout>

#include "app/grid_export.h"

namespace schedule {

SchedulePage::SchedulePage(app::frmAR& window) : Page(window) {
  auto* page = new QVBoxLayout(this);
  grdTable2 = new app::Grid(750, 3, this);
  grdTable2->setObjectName(QStringLiteral("grdTable2"));
  grdTable2->setAmountColumns({2});
  grdTable2->setAccessibleName(tr("Schedule of accounts receivable"));
  new app::GridExport(*grdTable2, *this, tr("Schedule of AR"));
  page->addWidget(grdTable2);
}

}  // namespace schedule
