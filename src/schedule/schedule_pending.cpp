// Procedures of the schedule tab that are not built yet.
#include "schedule/schedule_page.h"

namespace schedule {

void SchedulePage::SetColWidth2() {}
void SchedulePage::FillCells2() {}

}  // namespace schedule
