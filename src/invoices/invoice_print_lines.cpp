#include "invoices/invoice_print_lines.h"

namespace invoices {

std::vector<PrintLine> InvoicePrintLines(const InvoicePrintTexts& t) {
  std::vector<PrintLine> page;
  const auto line = [&page](PrintFont font, std::vector<PrintItem> items = {}) {
    page.push_back({font, std::move(items)});
  };
  const QString rule(60, QLatin1Char('_'));
  using enum PrintFont;

  line(Dialog);
  for (const QString* text : {&t.company, &t.companyAddress, &t.companyCity, &t.companyState, &t.companyZip}) {
    line(Letterhead, {{0, *text}});
  }
  line(Letterhead);
  line(Letterhead);

  line(Body, {{0, QStringLiteral("Invoice Number ")}, {0, t.invoiceNumber}});
  line(Body, {{0, QStringLiteral("Invoice Date ")}, {0, t.invoiceDate}});
  line(Body);
  line(Body);
  line(Body, {{0, t.customerName}});
  line(Body, {{0, t.customerAddress}});
  line(Body, {{0, t.customerCity}, {25, t.customerState}, {30, t.customerZip}});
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
  for (const InvoicePrintTexts::Line& item : t.lines) {
    line(Body, {{0, item.date}, {10, item.description}, {40, item.units}, {50, item.price}, {60, item.total}});
  }
  line(Body);
  line(Body, {{0, rule}});
  line(Body);

  line(Body, {{0, QStringLiteral("Subtotal")}, {60, t.subtotal}});
  line(Body, {{0, QStringLiteral("Sales Tax")}, {60, t.tax}});
  line(Body, {{0, QStringLiteral("Total")}, {60, t.total}});
  return page;
}

}  // namespace invoices
