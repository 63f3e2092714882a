#include "invoices/invoice_arithmetic.h"

#include <cmath>
#include <limits>

namespace invoices {

using money::TextFromNumber;

double FieldNumber(std::string_view text, const money::MoneyLocale& locale) {
  if (const std::optional<double> shown = money::NumberFromText(text, locale)) return *shown;
  return money::NumericValue(text);
}

std::string LineTotalText(std::string_view units, std::string_view price, const money::MoneyLocale& locale) {
  const double p = FieldNumber(price, locale);
  const double u = FieldNumber(units, locale);
  return TextFromNumber(u * p);
}

std::string SubtotalText(std::span<const std::string, InvoiceLineCount> lineTotals,
                         const money::MoneyLocale& locale) {
  double sum = 0;
  for (const std::string& total : lineTotals) sum += FieldNumber(total, locale);
  return TextFromNumber(sum);
}

std::string TwoDecimals(std::string_view text, const money::MoneyLocale& locale) {
  return money::FormatText(text, "0.00", locale);
}

TaxTexts TaxYesTexts(std::string_view rate, std::string_view subtotal, const money::MoneyLocale& locale) {
  const double s = FieldNumber(subtotal, locale);
  TaxTexts out;
  out.tax = TextFromNumber(FieldNumber(rate, locale) * s);
  // The total adds the tax as its text reads back, not the unrounded product.
  out.total = TextFromNumber(FieldNumber(subtotal, locale) + FieldNumber(out.tax, locale));
  return out;
}

TaxTexts TaxNoTexts(std::string_view subtotal) { return {std::string(), std::string(subtotal)}; }

std::string UnitsText(std::int16_t units) { return std::to_string(units); }

std::string AmountText(money::Currency amount, const money::MoneyLocale& locale) {
  return money::TextFromCurrency(amount, locale);
}

std::optional<std::int16_t> UnitsFromText(std::string_view text, const money::MoneyLocale& locale) {
  const double units = FieldNumber(text, locale);
  if (units != std::trunc(units) || units < std::numeric_limits<std::int16_t>::min() ||
      units > std::numeric_limits<std::int16_t>::max())
    return std::nullopt;  // also NaN and the infinities
  return static_cast<std::int16_t>(units);
}

std::optional<money::Currency> AmountFromText(std::string_view text, const money::MoneyLocale& locale) {
  try {
    return money::Currency::fromDouble(FieldNumber(text, locale));
  } catch (const money::MoneyError&) {
    return std::nullopt;
  }
}

}  // namespace invoices
