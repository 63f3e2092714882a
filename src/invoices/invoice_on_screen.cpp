/*
 * Copies the page's field texts into a separate structure without parsing or checking them, so
 * later changes to the fields do not affect it.
 */
#include "invoices/invoice_on_screen.h"

#include "invoices/invoice_page.h"
#include "kit/widgets.h"

namespace invoices {

InvoiceOnScreen TextsOnScreen(const InvoicePage& page) {
  using kit::Text;
  InvoiceOnScreen t;
  t.company = Text(page.txtCompany);
  t.companyAddress = Text(page.txtAddress);
  t.companyCity = Text(page.txtCity);
  t.companyState = Text(page.txtState);
  t.companyZip = Text(page.txtZip);
  t.invoiceNumber = Text(page.txtsiInvoice);
  t.invoiceDate = Text(page.txtsiDate);
  t.customerName = Text(page.txtsiName);
  t.customerAddress = Text(page.txtsiAddress);
  t.customerCity = Text(page.txtsiCity);
  t.customerState = Text(page.txtsiState);
  t.customerZip = Text(page.txtsiZip);
  for (std::size_t n = 0; n < t.lines.size(); ++n) {
    // The values are matched by position to date, description, units, price and total; all are
    // strings, so a swapped pair would still compile.
    t.lines[n] = {Text(page.lineDate[n]), Text(page.lineDesc[n]), Text(page.lineUnits[n]), Text(page.linePrice[n]),
                  Text(page.lineTotal[n])};
  }
  t.subtotal = Text(page.txtsiSubtotal);
  t.tax = Text(page.txtsiTax);
  t.total = Text(page.txtsiTotal);
  return t;
}

}  // namespace invoices
