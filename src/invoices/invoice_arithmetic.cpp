/*
 * Computes the invoice's line totals, subtotal and tax as texts, the form in which the fields show
 * them. Inputs are read back from such texts, with blank ones counting as 0, and results are
 * checked against the Currency range before they become text again. Text that is no number throws
 * MoneyError, except in UnitsFromText, which returns nullopt instead.
 */
#include "invoices/invoice_arithmetic.h"

#include <limits>

namespace invoices {
namespace {

using money::MoneyError;
using money::MoneyErrorKind;
using money::TextFromNumber;

bool IsBlank(std::string_view text) { return text.find_first_not_of(" \t\r\n") == std::string_view::npos; }

// The number a field shows; an empty field is 0.
double NumberOf(std::string_view text, const money::MoneyLocale& locale) {
  if (IsBlank(text)) return 0;
  const std::optional<double> number = money::NumberFromText(text, locale);
  if (!number) throw MoneyError(MoneyErrorKind::TypeMismatch, "Type mismatch");
  return *number;
}

// A result the invoice record can hold; Overflow otherwise (also for NaN and infinities).
double Storable(double value) {
  // Called only for its range check; the converted amount is dropped and the value goes on
  // unrounded.
  money::Currency::fromDouble(value);
  return value;
}

}  // namespace

money::Currency AmountFromText(std::string_view text, const money::MoneyLocale& locale) {
  if (IsBlank(text)) return {};
  return money::CurrencyFromShownText(text, locale);
}

std::optional<std::int16_t> UnitsFromText(std::string_view text, const money::MoneyLocale& locale) {
  money::Currency units;
  try {
    units = AmountFromText(text, locale);
  } catch (const MoneyError&) {
    return std::nullopt;
  }
  // Works on the scaled integer, so the test for whole units is exact: 2.5 leaves a remainder of
  // half of Scale.
  const std::int64_t raw = units.raw();
  if (raw % money::Currency::Scale != 0) return std::nullopt;  // 2.5 units are refused, not rounded
  const std::int64_t whole = raw / money::Currency::Scale;
  // Checked before the cast, which would otherwise change the number: 40000 is above 32767 and
  // gives nullopt.
  if (whole < std::numeric_limits<std::int16_t>::min() || whole > std::numeric_limits<std::int16_t>::max())
    return std::nullopt;
  return static_cast<std::int16_t>(whole);
}

std::string LineTotalText(std::int16_t units, money::Currency price) {
  return TextFromNumber(Storable(units * price.toDouble()));
}

std::string SubtotalText(std::span<const std::string, InvoiceLineCount> lineTotals,
                         const money::MoneyLocale& locale) {
  double sum = 0;
  // Unused lines are blank and add 0.
  for (const std::string& total : lineTotals) sum += NumberOf(total, locale);
  return TextFromNumber(Storable(sum));
}

std::string TwoDecimals(std::string_view text, const money::MoneyLocale& locale) {
  return money::FormatText(text, "0.00", locale);
}

TaxTexts TaxYesTexts(std::string_view rate, std::string_view subtotal, const money::MoneyLocale& locale) {
  const double s = NumberOf(subtotal, locale);
  TaxTexts out;
  // The rate is a fraction, not a percentage: 0.08 on a subtotal of 50 gives a tax of 4 and a
  // total of 54.
  out.tax = TextFromNumber(Storable(NumberOf(rate, locale) * s));
  // The total adds the tax as its text reads back, not the unrounded product.
  out.total = TextFromNumber(Storable(s + NumberOf(out.tax, locale)));
  return out;
}

// The tax text is empty rather than 0, and the subtotal is copied without being parsed.
TaxTexts TaxNoTexts(std::string_view subtotal) { return {std::string(), std::string(subtotal)}; }

std::string UnitsText(std::int16_t units) { return std::to_string(units); }

std::string AmountText(money::Currency amount, const money::MoneyLocale& locale) {
  return money::TextFromCurrency(amount, locale);
}

}  // namespace invoices
