#include "invoices/invoice_arithmetic.h"

namespace invoices {

using money::NumericValue;
using money::TextFromNumber;

std::string LineTotalText(std::string_view units, std::string_view price) {
  const double p = NumericValue(price);
  const double u = NumericValue(units);
  return TextFromNumber(u * p);
}

std::string SubtotalText(std::span<const std::string, InvoiceLineCount> lineTotals) {
  double sum = 0;
  for (const std::string& total : lineTotals) sum += NumericValue(total);
  return TextFromNumber(sum);
}

std::string TwoDecimals(std::string_view text, const money::MoneyLocale& locale) {
  return money::FormatText(text, "0.00", locale);
}

TaxTexts TaxYesTexts(std::string_view rate, std::string_view subtotal) {
  const double s = NumericValue(subtotal);
  TaxTexts out;
  out.tax = TextFromNumber(NumericValue(rate) * s);
  // The total adds the tax as its text reads back, not the unrounded product.
  out.total = TextFromNumber(NumericValue(subtotal) + NumericValue(out.tax));
  return out;
}

TaxTexts TaxNoTexts(std::string_view subtotal) { return {std::string(), std::string(subtotal)}; }

std::string UnitsText(std::int16_t units) { return std::to_string(units); }

std::string AmountText(money::Currency amount, const money::MoneyLocale& locale) {
  return money::TextFromCurrency(amount, locale);
}

std::optional<std::int16_t> UnitsFromText(std::string_view text) {
  try {
    return money::ToInt16(NumericValue(text));
  } catch (const money::MoneyError&) {
    return std::nullopt;
  }
}

std::optional<money::Currency> AmountFromText(std::string_view text) {
  try {
    return money::Currency::fromDouble(NumericValue(text));
  } catch (const money::MoneyError&) {
    return std::nullopt;
  }
}

}  // namespace invoices
