// The invoice as its tab shows it: every text of the letterhead, the head, the item lines
// and the totals, exactly as the fields hold them (UTF-8, nothing trimmed). Printing and
// the HTML page take the invoice from here, never from the file, so unsaved edits go out
// as shown.
#pragma once

#include <array>
#include <string>

#include "records/layouts.h"

namespace invoices {

class InvoicePage;

struct InvoiceOnScreen {
  // Letterhead: the company's name and address.
  std::string company, companyAddress, companyCity, companyState, companyZip;
  // Invoice head.
  std::string invoiceNumber, invoiceDate;
  std::string customerName, customerAddress, customerCity, customerState, customerZip;
  struct Line {
    std::string date, description, units, price, total;
  };
  std::array<Line, records::InvoiceRecord::LineCount> lines;
  std::string subtotal, tax, total;
};

InvoiceOnScreen TextsOnScreen(const InvoicePage& page);

}  // namespace invoices
