// The invoice's arithmetic in its fields: line totals and the subtotal when a Units or
// Price field is left, tax and total on "Yes" or "No".
#include "invoices/invoice_arithmetic.h"
#include "invoices/invoice_page.h"
#include "kit/field_problem.h"
#include "kit/widgets.h"

namespace invoices {
namespace {

using kit::SetText;
using kit::Text;

std::array<std::string, LineCount> Texts(const std::array<QLineEdit*, LineCount>& fields) {
  std::array<std::string, LineCount> texts;
  for (int n = 0; n < LineCount; ++n) texts[n] = Text(fields[n]);
  return texts;
}

}  // namespace

void InvoicePage::rewriteTwoDecimals(std::initializer_list<QLineEdit*> fields) {
  const money::MoneyLocale& locale = state().Money;
  for (QLineEdit* field : fields) {
    const QString text = QString::fromStdString(TwoDecimals(Text(field), locale));
    // An unchanged text is left alone, with the user's cursor and undo history.
    if (text != field->text()) field->setText(text);
  }
}

void InvoicePage::subtotal() {
  SetText(txtsiSubtotal, SubtotalText(Texts(lineTotal), state().Money));
  rewriteTwoDecimals({linePrice[0], lineTotal[0], linePrice[1], lineTotal[1], linePrice[2], lineTotal[2],
                      linePrice[3], lineTotal[3], linePrice[4], lineTotal[4], txtsiSubtotal, txtsiTax, txtsiTotal});
}

void InvoicePage::refuse(QLineEdit* field, const QString& reason) {
  kit::ReportFieldProblem(ui(), window().focusGate(), kit::FieldProblem(field, reason));
}

void InvoicePage::lineLostFocus(int line, QLineEdit* left) {
  const int n = line - 1;
  QLineEdit* total = lineTotal[n];
  if (!edited(lineUnits[n]) && !edited(linePrice[n])) {
    // The line is as shown, and so is its total: passing over a line changes nothing.
    if (edited(total)) {
      total->setText(shownText(total));
      subtotal();
    }
    return;
  }
  const money::MoneyLocale& locale = state().Money;
  // Units are whole numbers and a price is an amount, read as the field shows it: a text
  // that is neither is refused before any line total is computed from it. A field the
  // user did not edit counts as stored (a price of four decimals shows two).
  const records::InvoiceLine& shown = shownInvoice_.Lines[n];
  const std::optional<std::int16_t> units =
      edited(lineUnits[n]) ? UnitsFromText(Text(lineUnits[n]), locale) : shown.Units;
  if (!units) return refuse(lineUnits[n], kit::WholeNumberRangeReason());
  money::Currency price = shown.Price;
  try {
    if (edited(linePrice[n])) price = AmountFromText(Text(linePrice[n]), locale);
  } catch (const money::MoneyError& e) {
    return refuse(linePrice[n], kit::AmountReason(e.kind()));
  }
  std::string text;
  try {
    text = LineTotalText(*units, price);
    std::array<std::string, LineCount> totals = Texts(lineTotal);
    totals[n] = text;
    SubtotalText(totals, locale);  // a sum beyond range is refused before any field changes
  } catch (const money::MoneyError&) {
    return refuse(left, kit::AmountTooLargeReason());
  }
  SetText(total, text);
  subtotal();
}

void InvoicePage::txtsipercentTax_Click() { optYes->setEnabled(true); }

void InvoicePage::optYes_Click() {
  TaxTexts tax;
  try {
    tax = TaxYesTexts(Text(txtsipercentTax), Text(txtsiSubtotal), state().Money);
  } catch (const money::MoneyError& e) {
    optYes->setChecked(false);
    refuse(txtsipercentTax, e.kind() == money::MoneyErrorKind::Overflow ? kit::AmountTooLargeReason()
                                                                        : kit::NotARateReason());
    return;
  }
  SetText(txtsiTax, tax.tax);
  SetText(txtsiTotal, tax.total);
  rewriteTwoDecimals({lineTotal[0], lineTotal[1], lineTotal[2], lineTotal[3], lineTotal[4], linePrice[0],
                      linePrice[1], linePrice[2], linePrice[3], linePrice[4], txtsiTax, txtsiSubtotal, txtsiTotal});
  optYes->setChecked(false);
}

void InvoicePage::optNo_Click() {
  const TaxTexts tax = TaxNoTexts(Text(txtsiSubtotal));
  SetText(txtsiTax, tax.tax);
  SetText(txtsiTotal, tax.total);
  rewriteTwoDecimals({lineTotal[0], lineTotal[1], lineTotal[2], lineTotal[3], lineTotal[4], linePrice[0],
                      linePrice[1], linePrice[2], linePrice[3], linePrice[4], txtsiTax, txtsiSubtotal, txtsiTotal});
  optNo->setChecked(false);
}

}  // namespace invoices
