/*
 * Lays the invoice out as a sequence of text lines, each with a font and its items, and leaves the
 * printing to the caller. The screen's texts go in as they are, so an empty field still takes up
 * its line. The lines outside the item loop number 27, so a page of 32 needs five entries in
 * t.lines.
 */
#include "invoices/invoice_print_lines.h"

namespace invoices {

std::vector<PrintLine> InvoicePrintLines(const InvoiceOnScreen& t) {
  std::vector<PrintLine> page;
  const auto line = [&page](PrintFont font, std::vector<PrintItem> items = {}) {
    page.push_back({font, std::move(items)});
  };
  const QString rule(60, QLatin1Char('_'));
  const auto q = [](const std::string& text) { return QString::fromStdString(text); };
  using enum PrintFont;

  // Empty, but it makes the dialog font current first; the later fonts are restyled from the
  // current one and so keep its underline and strikethrough.
  line(Dialog);
  for (const std::string* text : {&t.company, &t.companyAddress, &t.companyCity, &t.companyState, &t.companyZip}) {
    line(Letterhead, {{0, q(*text)}});
  }
  line(Letterhead);
  line(Letterhead);

  // Column 0 puts the number right behind its label, hence the label's trailing space.
  line(Body, {{0, QStringLiteral("Invoice Number ")}, {0, q(t.invoiceNumber)}});
  line(Body, {{0, QStringLiteral("Invoice Date ")}, {0, q(t.invoiceDate)}});
  line(Body);
  line(Body);
  line(Body, {{0, q(t.customerName)}});
  line(Body, {{0, q(t.customerAddress)}});
  line(Body, {{0, q(t.customerCity)}, {25, q(t.customerState)}, {30, q(t.customerZip)}});
  line(Body);
  line(Body);

  line(Body, {{0, rule}});
  line(Body, {{0, QStringLiteral("DATE")},
              {10, QStringLiteral("Description")},
              {40, QStringLiteral("Units")},
              {50, QStringLiteral("Price")},
              {60, QStringLiteral("Total")}});
  line(Body, {{0, rule}});
  line(Body);
  for (const InvoiceOnScreen::Line& item : t.lines) {
    line(Body, {{0, q(item.date)},
                {10, q(item.description)},
                {40, q(item.units)},
                {50, q(item.price)},
                {60, q(item.total)}});
  }
  line(Body);
  line(Body, {{0, rule}});
  line(Body);

  line(Body, {{0, QStringLiteral("Subtotal")}, {60, q(t.subtotal)}});
  line(Body, {{0, QStringLiteral("Sales Tax")}, {60, q(t.tax)}});
  line(Body, {{0, QStringLiteral("Total")}, {60, q(t.total)}});
  return page;
}

}  // namespace invoices
