#include "schedule/schedule_page.h"

#include <QVBoxLayout>

namespace schedule {

SchedulePage::SchedulePage(app::frmAR& window) : Page(window) {
  auto* page = new QVBoxLayout(this);
  grdTable2 = new app::Grid(750, 3, this);
  grdTable2->setObjectName(QStringLiteral("grdTable2"));
  grdTable2->setAmountColumns({2});
  grdTable2->setAccessibleName(tr("Schedule of accounts receivable"));
  page->addWidget(grdTable2);
}

}  // namespace schedule
