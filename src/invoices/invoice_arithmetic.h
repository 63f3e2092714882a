// The money of an invoice as the fields hold it: pure functions of field texts.
//
// Every number is read from its field's text by FieldNumber, computed in double precision
// and written back with TextFromNumber; the page then brings its money fields to two
// decimals with TwoDecimals. A result beyond the double range (an exponent typed into a
// short field can get there) raises MoneyError(Overflow) and produces no text at all, so
// the caller can leave every field as it was.
//
// The conversions for storing a field (UnitsFromText, AmountFromText) read the same way
// and say "no value" instead of raising: the page turns that into a message naming the
// field.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "money/currency.h"
#include "money/money_text.h"

namespace invoices {

inline constexpr int InvoiceLineCount = 5;

// The number a field's text counts as: what the field shows once brought to two decimals
// (a whole plain number, or whole locale money text such as "1,250.00" in en_US), and
// otherwise the leading-number rule (NumericValue: "12abc" counts as 12, "" as 0). So the
// arithmetic, the text shown and the number stored always agree.
double FieldNumber(std::string_view text, const money::MoneyLocale& locale);

// A line's total: units times price. Overflow when the product is beyond the double range.
std::string LineTotalText(std::string_view units, std::string_view price, const money::MoneyLocale& locale);

// The subtotal of the five line totals, added in line order. Every line counts as
// FieldNumber reads it (an empty one as 0). Overflow when the sum is beyond the range.
std::string SubtotalText(std::span<const std::string, InvoiceLineCount> lineTotals,
                         const money::MoneyLocale& locale);

// A text brought to two decimals ("3.3" gives "3.30"); an empty text stays empty, a text
// that is no number is returned unchanged.
std::string TwoDecimals(std::string_view text, const money::MoneyLocale& locale);

// Sales tax and invoice total.
struct TaxTexts {
  std::string tax;
  std::string total;
};
// "Yes": the tax is the rate times the subtotal (the rate is a multiplier: 0.06 is 6 %),
// the total is the subtotal plus the tax as its text reads back. Overflow beyond range.
TaxTexts TaxYesTexts(std::string_view rate, std::string_view subtotal, const money::MoneyLocale& locale);
// "No": no tax, the total is the subtotal's text unchanged.
TaxTexts TaxNoTexts(std::string_view subtotal);

// The field texts of a record's numbers as they are first shown.
std::string UnitsText(std::int16_t units);
std::string AmountText(money::Currency amount, const money::MoneyLocale& locale);

// The numbers stored for a field's text, read by FieldNumber. Units: a whole number from
// -32768 to 32767, nothing otherwise (2.5 units are refused, not rounded: the line total
// shown was computed with 2.5). Amounts: to the nearest ten-thousandth, halves to even;
// nothing beyond the Currency range or for an infinite value.
std::optional<std::int16_t> UnitsFromText(std::string_view text, const money::MoneyLocale& locale);
std::optional<money::Currency> AmountFromText(std::string_view text, const money::MoneyLocale& locale);

}  // namespace invoices
