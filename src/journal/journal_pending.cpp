// Handlers of the journal tab that are not built yet.
#include "journal/journal_page.h"

namespace journal {

void JournalPage::SetColWidth() {}
void JournalPage::FillCells() {}
void JournalPage::grdTable_Click() {}
void JournalPage::cmdPost_Click() {}

}  // namespace journal
