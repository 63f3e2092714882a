// Handlers of the ledger tab that are not built yet.
#include "ledger/ledger_page.h"

namespace ledger {

void LedgerPage::ShowCurrentRecordAR() {}
void LedgerPage::SaveCurrentRecordAR() {}
void LedgerPage::cmdarNew_Click() {}
void LedgerPage::cmdarNext_Click() {}
void LedgerPage::cmdarPrevious_Click() {}
void LedgerPage::cmdarDelete_Click() {}
void LedgerPage::cmdarClose_Click() {}
void LedgerPage::cmdarPrint_Click() {}
void LedgerPage::GetArlBalance(int) {}
void LedgerPage::summarize() {}

}  // namespace ledger
