/*
 * Converts between field texts, Currency amounts and doubles. Texts are read into an exact
 * Decimal, which is then rounded to a Currency, turned into a double or written by a pattern.
 * Where both readers are used, the plain one goes first, so "1.250" means 1.25 even in de_DE.
 * Unreadable text raises TypeMismatch for a Currency, gives nothing for a double, and comes back
 * unchanged from FormatText.
 */
#include "money/money_text.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

#include "money/decimal.h"
#include "money/money_locale.h"

namespace money {

namespace {

using detail::Decimal;
using detail::Rounding;

enum class Pattern { Fixed, Dollar, Currency };

// Texts read for display may carry any exponent; past this many integer digits (beyond
// any double) they are shown as typed rather than spelled out.
constexpr std::int64_t MaxFormattedIntegerDigits = 400;

Pattern parsePattern(std::string_view pattern) {
  if (pattern == "0.00") return Pattern::Fixed;
  if (pattern == "$0.00") return Pattern::Dollar;
  if (pattern == "currency" || pattern == "Currency") return Pattern::Currency;
  throw std::invalid_argument("unknown format pattern \"" + std::string(pattern) + "\"");
}

// A text of blanks alone gives an empty view, which also keeps the length computed below from
// using npos.
std::string_view trimAscii(std::string_view text) noexcept {
  constexpr std::string_view blanks = " \t\r\n";
  const std::size_t first = text.find_first_not_of(blanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// `value` is already rounded to two places.
std::string formatRounded(const Decimal& value, Pattern pattern, const MoneyLocale::Impl& locale) {
  std::string out;
  switch (pattern) {
    case Pattern::Fixed:
      detail::appendFixed(out, value, 2, ".");
      break;
    case Pattern::Dollar: {
      // appendFixed would write the minus after the "$", so it gets a copy without the sign and
      // the minus is written here first.
      Decimal magnitude = value;
      magnitude.negative = false;
      if (value.negative) out += '-';
      out += '$';
      detail::appendFixed(out, magnitude, 2, ".");
      break;
    }
    case Pattern::Currency:
      out = detail::formatCurrency(value, locale);
      break;
  }
  return out;
}

[[noreturn]] void overflow() { throw MoneyError(MoneyErrorKind::Overflow, "Overflow"); }

}  // namespace

namespace {

Currency CurrencyOf(Decimal value) {
  std::int64_t raw = 0;
  if (!detail::roundToPlaces(value, 4, Rounding::HalfEven) || !detail::toScaledInt64(value, raw)) overflow();
  return Currency::fromRaw(raw);
}

[[noreturn]] void typeMismatch() { throw MoneyError(MoneyErrorKind::TypeMismatch, "Type mismatch"); }

}  // namespace

// Uses the locale reader alone, so "1.250" in de_DE is 1250 here but 1.25 in
// CurrencyFromShownText.
Currency CurrencyFromText(std::string_view text, const MoneyLocale& locale) {
  Decimal value;
  if (!detail::scanMoneyText(text, locale.impl(), value)) typeMismatch();
  return CurrencyOf(value);
}

Currency CurrencyFromShownText(std::string_view text, const MoneyLocale& locale) {
  Decimal value;
  if (!detail::parsePlainNumber(trimAscii(text), value) && !detail::scanMoneyText(text, locale.impl(), value))
    typeMismatch();
  return CurrencyOf(value);
}

std::optional<double> NumberFromText(std::string_view text, const MoneyLocale& locale) {
  Decimal value;
  if (!detail::parsePlainNumber(trimAscii(text), value) && !detail::scanMoneyText(text, locale.impl(), value)) {
    return std::nullopt;
  }
  return detail::toDouble(value);
}

std::string TextFromCurrency(Currency value, const MoneyLocale& locale) {
  const std::int64_t raw = value.raw();
  // Unsigned, so that min() has a magnitude too.
  const std::uint64_t magnitude = raw < 0 ? 0 - static_cast<std::uint64_t>(raw) : static_cast<std::uint64_t>(raw);
  // Ample for a sign and the at most 15 whole digits (922337203685477), so to_chars cannot run out
  // of room.
  char buffer[24];
  char* end = buffer;
  if (raw < 0) *end++ = '-';
  end = std::to_chars(end, buffer + sizeof buffer, magnitude / Currency::Scale).ptr;
  std::string out(buffer, end);
  if (std::uint64_t fraction = magnitude % Currency::Scale; fraction != 0) {
    out += locale.decimalSeparator();
    char digits[4];
    int count = 4;
    // Filled from the right to keep leading zeros: a raw 10500 leaves fraction 500, written "0500"
    // and cut to "05", giving "1.05".
    for (int i = 3; i >= 0; --i, fraction /= 10) digits[i] = static_cast<char>('0' + fraction % 10);
    while (digits[count - 1] == '0') --count;
    out.append(digits, static_cast<std::size_t>(count));
  }
  return out;
}

std::string FormatText(std::string_view text, std::string_view pattern, const MoneyLocale& locale) {
  // Parsed before the text, so an unknown pattern throws even when the text would come back
  // unchanged.
  const Pattern kind = parsePattern(pattern);
  Decimal value;
  if (!detail::parsePlainNumber(trimAscii(text), value) && !detail::scanMoneyText(text, locale.impl(), value)) {
    return std::string(text);
  }
  // 1E399 has 400 integer digits and is written out; 1E400 has 401 and is returned as typed.
  if (!detail::roundToPlaces(value, 2, Rounding::HalfAwayFromZero) || value.integerDigits() > MaxFormattedIntegerDigits) {
    return std::string(text);
  }
  return formatRounded(value, kind, locale.impl());
}

std::string FormatText(Currency value, std::string_view pattern, const MoneyLocale& locale) {
  const Pattern kind = parsePattern(pattern);
  Decimal decimal = detail::fromScaledInt64(value.raw());
  // The result can be ignored: an int64 has at most 19 digits, far below Decimal's capacity, so
  // none were dropped.
  detail::roundToPlaces(decimal, 2, Rounding::HalfAwayFromZero);
  return formatRounded(decimal, kind, locale.impl());
}

std::string FormatText(double value, std::string_view pattern, const MoneyLocale& locale) {
  const Pattern kind = parsePattern(pattern);
  if (!std::isfinite(value)) overflow();
  // Going through 15 digits restores the decimal meant: 1.005 is stored slightly below that value,
  // yet reads as 1.005 and shows as "1.01".
  Decimal decimal = detail::fromDouble15(value);
  detail::roundToPlaces(decimal, 2, Rounding::HalfAwayFromZero);
  return formatRounded(decimal, kind, locale.impl());
}

}  // namespace money
