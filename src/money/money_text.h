// Conversions between the texts of the window's fields and numbers.
//
// Policy, once for every caller:
// - Texts are UTF-8.
// - NumericValue never fails; it reads the leading number of a text.
// - CurrencyFromText reads what the money locale writes and raises MoneyError:
//   TypeMismatch for empty or non-numeric text, Overflow outside the Currency range. It
//   converts the exact decimal of the text (never through a double), halves to even at
//   four places.
// - Display rounding to two places ("0.00", "$0.00", "currency") is half away from zero,
//   on the exact decimal of the value's text.
// - There is no global formatting state: the locale is a MoneyLocale value, built once
//   (it holds the ICU formatters) and handed to the calls that depend on it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "money/currency.h"

namespace money {

class MoneyLocale {
 public:
  // The money locale of the environment: the first non-empty of LC_ALL, LC_MONETARY and
  // LANG; en_US where that is C, POSIX, empty or a locale ICU does not know.
  static MoneyLocale fromEnvironment();

  // A locale by name: "de_DE", "de_DE.UTF-8", "en_US@euro" and the like; C, POSIX, empty
  // and unknown names give en_US.
  explicit MoneyLocale(std::string_view localeName);

  // The ICU locale id actually used, e.g. "en_US".
  const std::string& id() const;

  // The locale's decimal separator as UTF-8 ("." in en_US, "," in de_DE).
  const std::string& decimalSeparator() const;

  struct Impl;
  // Made from ICU's data the first time it is needed, not when the locale is named: the
  // window starts before it shows any amount.
  const Impl& impl() const;

 private:
  struct Shared;
  std::shared_ptr<Shared> shared_;  // copies share the name and the one Impl made from it
};

// The leading-number rule. Skips leading blanks, tabs and line feeds; reads an optional
// sign, digits with at most one full stop, and an optional exponent (E or D, optional
// sign, digits); blanks, tabs and line feeds between these are skipped; stops at the first
// other character. "&H" and "&O" (either case) start a hexadecimal or octal integer: up
// to 16 bits it is a 16-bit two's complement value (&HFFFF is -1), up to 32 bits a 32-bit
// one, beyond that its unsigned value. No number gives 0. An exponent beyond the double
// range gives +-infinity (or 0 when it is too small); callers that store the value check
// for that.
double NumericValue(std::string_view text) noexcept;

// The number a text shows as, read as FormatText reads it: a whole plain number (full
// stop, optional exponent) or whole locale money text ("1,250.00", "$1,250.00" in en_US;
// "1.250,00" in de_DE). Nothing for any other text ("12abc", empty). The nearest double,
// +-infinity beyond its range. Callers that compute with what a field shows fall back to
// NumericValue when there is nothing.
std::optional<double> NumberFromText(std::string_view text, const MoneyLocale& locale);

// Locale money or number text to Currency: surrounding blanks, the locale's currency
// symbol or ISO code, grouping separators in the integer part, the locale's decimal
// separator, a leading or trailing minus sign (also the locale's own minus), enclosing
// parentheses for a negative amount, and an exponent (1.5E3). Reads back everything that
// FormatText(..., "currency") writes in the same locale.
Currency CurrencyFromText(std::string_view text, const MoneyLocale& locale);

// The amount a field shows, read as FormatText and NumberFromText read it: a whole plain
// number (full stop, optional exponent: "1250.5", "1E3") or whole locale money text
// ("1,250.00", "$12.50", "($20.00)" in en_US; "1.250,00" in de_DE). Exact, halves to
// even at four places; raises MoneyError like CurrencyFromText: TypeMismatch for any
// other text ("12abc", empty), Overflow beyond the Currency range ("1E400"). The fields
// that show money in the "0.00" form (a full stop in every locale) are read with it.
Currency CurrencyFromShownText(std::string_view text, const MoneyLocale& locale);

// Plain decimal text of a Currency: minus sign for negatives, no currency sign, no
// grouping, the locale's decimal separator, no trailing zeros, no separator for whole
// amounts (1234.5 gives "1234.5", zero gives "0").
std::string TextFromCurrency(Currency value, const MoneyLocale& locale);

// Plain decimal text of a double: at most 15 significant digits, no trailing zeros, a
// full stop as decimal separator (so NumericValue reads it back in every locale);
// exponent form ("1E+15", "1.5E-05") from 1E15 up and below 1E-4. Raises Overflow for
// NaN and infinities.
std::string TextFromNumber(double value);

// Formats by pattern: "0.00" (at least one integer digit, two decimals, no grouping,
// leading minus), "$0.00" (the same with "$" after any minus: "-$20.00"), "currency" or
// "Currency" (the locale's accounting money format with two decimals: "$1,234.50",
// "($20.00)"). A text is first read as a plain number (full stop, optional exponent) and
// otherwise as locale money text (CurrencyFromText's rules, without its range limit); a
// text that is neither is returned unchanged, so an empty field stays empty. Other
// patterns raise std::invalid_argument.
std::string FormatText(std::string_view text, std::string_view pattern, const MoneyLocale& locale);
std::string FormatText(Currency value, std::string_view pattern, const MoneyLocale& locale);
std::string FormatText(double value, std::string_view pattern, const MoneyLocale& locale);

// A whole number in the signed-number text form: a blank in place of a plus sign
// (" 3", "-3", " 0").
std::string SignedNumberText(std::int64_t value);

// The record counter of the window caption: "Record  3/ 5".
std::string RecordCounterText(std::int32_t current, std::int32_t last);

// Whole-number conversions of a double: nearest integer, halves to even (2.5 gives 2,
// 3.5 gives 4, -2.5 gives -2); Overflow outside the target range or for NaN.
std::int16_t ToInt16(double value);
std::int32_t ToInt32(double value);

}  // namespace money
