// PrintTab: the invoice tab showing invoice 1042 of Harbor Supply Co. under the letterhead
// of Quillmere Hardware, ready to be printed.
#pragma once

#include "invoice_tab_fixture.h"
#include "records/company_file.h"

namespace invoice_testing {

class PrintTab : public InvoiceTab {
 protected:
  // Writes the company file and a book whose first invoice has lines 1 and 2 filled
  // (4 x 12.50 and 2 x 7.25, tax 3.87, total 68.37), and enters the tab on it.
  void enterInvoice1042() {
    records::WriteCompanyFile(dir.file("company"), {"Quillmere Hardware", "400 Main Street", "Springfield", "MA", "01101"});
    InvoiceRecord invoice = Invoice("1042", "Harbor Supply Co.", {{4, 125000, 500000}, {2, 72500, 145000}});
    invoice.InvoiceDate.assign("03/15/2026");
    invoice.Address.assign("12 Pier Road");
    invoice.City.assign("Portland");
    invoice.State.assign("ME");
    invoice.Zip.assign("04101");
    invoice.Lines[0].LineDate.assign("03/15/2026");
    invoice.Lines[0].Description.assign("Brass hinges");
    invoice.Lines[1].LineDate.assign("03/16/2026");
    invoice.Lines[1].Description.assign("Deck screws, box of 100");
    invoice.SalesTax = money::Currency::fromRaw(38700);
    invoice.InvoiceTotal = money::Currency::fromRaw(683700);
    enter({invoice});
  }
};

}  // namespace invoice_testing
