// Handlers of the invoice tab that are not built yet.
#include "invoices/invoice_page.h"

namespace invoices {

void InvoicePage::ShowCurrentRecord() {}
void InvoicePage::SaveCurrentRecord() {}
void InvoicePage::subtotal() {}
void InvoicePage::lineLostFocus(int) {}
void InvoicePage::txtsipercentTax_Click() {}
void InvoicePage::optYes_Click() {}
void InvoicePage::optNo_Click() {}
void InvoicePage::cmdPrevious_Click() {}
void InvoicePage::cmdNew_Click() {}
void InvoicePage::cmdNext_Click() {}
void InvoicePage::cmdDelete_Click() {}
void InvoicePage::cmdClose_Click() {}
void InvoicePage::cmdPrint_Click() {}
void InvoicePage::cmdHTML_Click() {}

}  // namespace invoices
