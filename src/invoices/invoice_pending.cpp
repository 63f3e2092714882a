// Handlers of the invoice tab that are not built yet: printing and the HTML page.
#include "invoices/invoice_page.h"

namespace invoices {

void InvoicePage::cmdHTML_Click() {}

}  // namespace invoices
