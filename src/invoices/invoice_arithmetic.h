// The money of an invoice as the fields hold it: pure functions of field texts.
//
// Every field is read as it shows (money::CurrencyFromShownText: "1,250.00" is 1250,
// "($20.00)" is -20, "1E400" is too large), an empty field as 0. A text that is no number
// counts as nothing at all: the functions raise MoneyError(TypeMismatch) and the page
// names the field, so "12a" never counts as 12. Line totals, the subtotal, the tax and
// the total are computed in double precision and written with TextFromNumber; the page
// then brings its money fields to two decimals with TwoDecimals. Every result must be an
// amount the invoice record can hold: beyond the Currency range a function raises
// MoneyError(Overflow) and produces no text at all, so the caller can leave every field
// as it was.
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

// An amount field (price, line total, subtotal, tax, total) as it shows: an empty field is
// 0. Raises MoneyError: TypeMismatch for a text that is no amount, Overflow beyond range.
money::Currency AmountFromText(std::string_view text, const money::MoneyLocale& locale);

// Units: a whole number from -32768 to 32767 read the same way ("1,000" is 1000), an
// empty field 0; nothing otherwise ("two", "12a", 2.5 units, 40000 units).
std::optional<std::int16_t> UnitsFromText(std::string_view text, const money::MoneyLocale& locale);

// A line's total: units times price.
std::string LineTotalText(std::int16_t units, money::Currency price);

// The subtotal of the five line totals, added in line order.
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
// "Yes": the tax is the rate times the subtotal (the rate is a multiplier: 0.06 is 6 %, and
// keeps every decimal typed), the total is the subtotal plus the tax as its text reads
// back. A rate that is no number raises TypeMismatch.
TaxTexts TaxYesTexts(std::string_view rate, std::string_view subtotal, const money::MoneyLocale& locale);
// "No": no tax, the total is the subtotal's text unchanged.
TaxTexts TaxNoTexts(std::string_view subtotal);

// The field texts of a record's numbers as they are first shown.
std::string UnitsText(std::int16_t units);
std::string AmountText(money::Currency amount, const money::MoneyLocale& locale);

}  // namespace invoices
