// The invoice as an HTML page: the 85 lines of the page as a function of the texts of the
// invoice tab's fields.
//
// Each field's text goes into the page as the field holds it (no trimming, nothing
// added), except that the characters that would change the page are written as
// references: & < > " as &amp; &lt; &gt; &quot;, and a carriage return or line feed as
// &#13; or &#10;, so that a browser shows what was typed and the page keeps its 85 lines.
// The file is 8-bit text in the record files' code page (a character outside it becomes
// '?'), every line ended by CR LF, the last one included.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "invoices/invoice_on_screen.h"

namespace invoices {

// A field's text as page text: the references above, everything else unchanged.
std::string EscapeFieldText(std::string_view utf8);

// The page's lines as UTF-8, without line ends.
std::vector<std::string> InvoiceHtmlLines(const InvoiceOnScreen& fields);

// The bytes of the page file.
std::string InvoiceHtmlPage(const InvoiceOnScreen& fields);

}  // namespace invoices
