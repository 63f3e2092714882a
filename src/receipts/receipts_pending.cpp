// Handlers of the cash receipts tab that are not built yet.
#include "receipts/receipts_page.h"

namespace receipts {

void ReceiptsPage::ShowCurrentRecordcr() {}
void ReceiptsPage::SaveCurrentRecordcr() {}
void ReceiptsPage::cmdNewcr_Click() {}
void ReceiptsPage::cmdNextAccount_Click() {}
void ReceiptsPage::cmdPreciouscr_Click() {}
void ReceiptsPage::cmdDeletecr_Click() {}
void ReceiptsPage::cmdQuitCR_Click() {}
void ReceiptsPage::cmdDisplay_Click() {}
void ReceiptsPage::cmdEnd_Click() {}
void ReceiptsPage::MSFlexGrid1_Click() {}
void ReceiptsPage::cmdPostCR_Click() {}

}  // namespace receipts
