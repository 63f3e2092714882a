// The printed invoice as lines of text: what each line holds, at which text columns, and
// in which of the page's three fonts. A pure function of the texts on screen.
#pragma once

#include <QString>
#include <array>
#include <vector>

#include "invoices/invoice_on_screen.h"

namespace invoices {

// The dialog font is whatever the print dialog holds; the letterhead font is "Arial" 16 and
// the body font "Times New Roman" 12, neither bold nor italic.
enum class PrintFont { Dialog, Letterhead, Body };

// A text printed at a text column (counted from 1), or straight after the previous item
// when `column` is 0.
struct PrintItem {
  int column;
  QString text;
  friend bool operator==(const PrintItem&, const PrintItem&) = default;
};

struct PrintLine {
  PrintFont font;
  std::vector<PrintItem> items;  // none for an empty line
};

// The 32 lines of the page, top to bottom. Every text is printed unchanged, and all
// item lines are printed, empty ones included.
std::vector<PrintLine> InvoicePrintLines(const InvoiceOnScreen& texts);

}  // namespace invoices
