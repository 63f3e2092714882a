/*
 * Builds the invoice's web page from the screen texts. One function lays out the page's lines
 * around the escaped values, and another joins them and converts the result to the code page. The
 * text stays UTF-8 until that last step, which is what the escaping expects.
 */
#include "invoices/invoice_html_page.h"

#include "records/code_page.h"

namespace invoices {

std::string EscapeFieldText(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  // Going byte by byte works because the bytes of a multibyte UTF-8 character never equal an ASCII
  // one. A single pass also keeps the output from being escaped again: "<" gives "&lt;", not
  // "&amp;lt;".
  for (const char c : utf8) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\r': out += "&#13;"; break;
      case '\n': out += "&#10;"; break;
      default: out += c;
    }
  }
  return out;
}

std::vector<std::string> InvoiceHtmlLines(const InvoiceOnScreen& f) {
  const auto e = [](const std::string& text) { return EscapeFieldText(text); };
  std::vector<std::string> page = {
      "<HTML>",
      "<HEAD>",
      "</HEAD>",
      "<Body>",
      "<H2>",
      e(f.company),
      "</H2>",
      "<Table cellpadding =10>",
      "<TR>",
      "<TD>",
      e(f.companyAddress),
      "</TD>",
      "<TD>",
      e(f.companyCity),
      "</TD>",
      "<TD>",
      e(f.companyState),
      "</TD>",
      "<TD>",
      e(f.companyZip),
      "</TD>",
      "</TR>",
      "</Table>",
      "<BR>",
      "Invoice Number " + e(f.invoiceNumber),
      "<BR>",
      "Invoice Date" + e(f.invoiceDate),
      "<BR>",
      "<Table CellPadding=5>",
      "<TR>",
      "<TD><H3>Name</H3><H4><TD>" + e(f.customerName) + "</H4></TD></TR>",
      "<TR><TD><H3> Address</H3><H4><TD>" + e(f.customerAddress) + "</H4></TD>",
      "<TD><H3>City</H3><H4><TD>" + e(f.customerCity) + "</H4></TD>",
      "<TD><H3>State</H3><H4><TD>" + e(f.customerState) + "</H4></TD>",
      "<TD><H3>Zip Code</H3><H4><TD>" + e(f.customerZip) + "</H4></TD>",
      "</TR></Table>",
      "<BR>",
      "</H3>",
      "<H4>",
      "<Table cellspacing=15 cellpadding=12  border=1>",
      "<TR>",
      "<TD>",
      "Date</TD><TD>Description</TD><TD>Units</TD><TD>Price</TD><TD>Total",
      "</TR>",
  };
  // Every item line, empty ones included, as a row of five cells.
  for (const InvoiceOnScreen::Line& line : f.lines) {
    // Each item takes seven page lines: the row's start, five cells and its end. With 44 lines
    // before the items, 5 x 7 = 35 here, three summary rows and three closing lines, the page has
    // 85.
    page.push_back("<TR>");
    for (const std::string* cell : {&line.date, &line.description, &line.units, &line.price, &line.total})
      page.push_back("<TD>" + e(*cell) + "</TD>");
    page.push_back("</TR>");
  }
  // Three empty cells put the amount in the fifth column, under Total. The label is not escaped,
  // so it must already be valid page text.
  const auto summary = [&](const char* label, const std::string& amount) {
    page.push_back(std::string("<TR><TD>") + label + "</TD><TD></TD><TD></TD><TD></TD><TD>" + e(amount) + "</TD></TR>");
  };
  summary("Subtotal", f.subtotal);
  summary("Sales Tax", f.tax);
  summary("Total", f.total);
  page.insert(page.end(), {"</TABLE>", "</Body>", "</HTML>"});
  return page;
}

std::string InvoiceHtmlPage(const InvoiceOnScreen& fields) {
  std::string utf8;
  for (const std::string& line : InvoiceHtmlLines(fields)) {
    utf8 += line;
    utf8 += "\r\n";
  }
  // Converting after escaping needs no second pass, since the '?' put in for a foreign character
  // has no special meaning in HTML.
  return records::ToCodePage(utf8);
}

}  // namespace invoices
