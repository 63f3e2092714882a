/*
 * Handles decimal numbers as a string of digits times a power of ten, so rounding happens on
 * decimal digits. Text is gathered by DecimalBuilder, cut by roundToPlaces, and turned into a
 * scaled integer, a double or fixed-place text by the functions after it. They share one normal
 * form: a nonzero value never ends in the digit 0, and zero has no digits, no sign and exponent 0.
 * Code that changes digits must restore it, because the rounding relies on it.
 */
#include "money/decimal.h"

#include <charconv>
#include <cstring>
#include <limits>

namespace money::detail {

void DecimalBuilder::digit(int value, bool fraction) noexcept {
  sawDigit_ = true;
  if (fraction) ++fractionDigits_;
  if (value == 0) {
    // Leading zeros carry no digit; the others wait until a nonzero digit follows, so
    // trailing zeros end up in the exponent.
    if (value_.count > 0) ++pendingZeros_;
    return;
  }
  // A digit that does not fit is counted like a zero, which keeps the magnitude right, while
  // `truncated` records the loss. The pending count then only grows, so no later nonzero digit can
  // slip in after the gap.
  if (value_.count + pendingZeros_ + 1 > Decimal::Capacity) {
    value_.truncated = true;
    ++pendingZeros_;
    return;
  }
  for (; pendingZeros_ > 0; --pendingZeros_) value_.digits[value_.count++] = '0';
  value_.digits[value_.count++] = static_cast<char>('0' + value);
}

Decimal DecimalBuilder::finish(bool negative, std::int64_t exponent) noexcept {
  Decimal result = value_;
  if (result.count == 0) {
    result.negative = false;
    result.exponent = 0;
  } else {
    result.negative = negative;
    // For "1200.50" the stored digits are 12005, with one zero pending and two fraction digits, so
    // the exponent is 1 - 2 = -1.
    result.exponent = pendingZeros_ - fractionDigits_ + exponent;
  }
  return result;
}

// The whole text must be a number: spaces or trailing characters fail, while "5." and ".5" pass.
// `out` is written only on success.
bool parsePlainNumber(std::string_view text, Decimal& out) noexcept {
  const std::size_t n = text.size();
  std::size_t i = 0;
  bool negative = false;
  if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  DecimalBuilder builder;
  for (; i < n && text[i] >= '0' && text[i] <= '9'; ++i) builder.integerDigit(text[i] - '0');
  if (i < n && text[i] == '.') {
    for (++i; i < n && text[i] >= '0' && text[i] <= '9'; ++i) builder.fractionDigit(text[i] - '0');
  }
  if (!builder.hasDigits()) return false;
  std::int64_t exponent = 0;
  if (i < n && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    bool negativeExponent = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) negativeExponent = text[i++] == '-';
    const std::size_t first = i;
    for (; i < n && text[i] >= '0' && text[i] <= '9'; ++i) exponent = appendExponentDigit(exponent, text[i] - '0');
    if (i == first) return false;
    if (negativeExponent) exponent = -exponent;
  }
  if (i != n) return false;
  out = builder.finish(negative, exponent);
  return true;
}

bool roundToPlaces(Decimal& value, int places, Rounding mode) noexcept {
  if (value.count == 0) {
    value.negative = false;
    value.exponent = 0;
    return true;
  }
  // No digit lies beyond the wanted places, so there is nothing to round; if digits were lost
  // earlier, the value cannot be given exactly and the call fails.
  if (value.exponent >= -places) return !value.truncated;

  // 2.34565 at four places has digits 234565 and exponent -5, so one digit is dropped and 23456
  // kept. The round digit is 5 with nothing after it: half-even stays at 2.3456 because 6 is even,
  // half-away gives 2.3457.
  const std::int64_t dropped = -places - value.exponent;
  int keep = 0;
  int roundDigit = 0;
  bool restNonZero = true;  // the last digit is never zero, so it is nonzero whenever it lies below the round digit
  // When more places are dropped than there are digits, the round digit is a leading zero and the
  // result is zero, as for 0.000009 at four places.
  if (dropped <= value.count) {
    keep = value.count - static_cast<int>(dropped);
    roundDigit = value.digits[keep] - '0';
    restNonZero = dropped >= 2 || value.truncated;
  }
  const bool lastKeptOdd = keep > 0 && ((value.digits[keep - 1] - '0') & 1) != 0;
  const bool up = mode == Rounding::HalfAwayFromZero
                      ? roundDigit >= 5
                      : roundDigit > 5 || (roundDigit == 5 && (restNonZero || lastKeptOdd));

  value.count = keep;
  value.exponent = -places;
  value.truncated = false;
  if (up) {
    int i = value.count - 1;
    while (i >= 0 && value.digits[i] == '9') value.digits[i--] = '0';
    if (i >= 0) {
      ++value.digits[i];
    } else {
      // Every kept digit was 9, or none was kept, so the carry needs a new leading 1: 9.99995
      // becomes 10. At least one digit was dropped above, which leaves room for it.
      std::memmove(value.digits + 1, value.digits, static_cast<std::size_t>(value.count));
      value.digits[0] = '1';
      ++value.count;
    }
  }
  // Both the cut and the carry can leave zeros at the end; moving them into the exponent restores
  // the normal form.
  while (value.count > 0 && value.digits[value.count - 1] == '0') {
    --value.count;
    ++value.exponent;
  }
  if (value.count == 0) {
    value.negative = false;
    value.exponent = 0;
  }
  return true;
}

// Expects no digits past the fourth decimal, so round first. 12.5 has digits 125 and exponent -1;
// the shift of 3 gives 125000.
bool toScaledInt64(const Decimal& value, std::int64_t& out) noexcept {
  if (value.count == 0) {
    out = 0;
    return true;
  }
  const std::int64_t shift = value.exponent + 4;
  if (value.count + shift > 19) return false;  // 10^19 exceeds the range; 19 digits fit in uint64
  std::uint64_t magnitude = 0;
  for (int i = 0; i < value.count; ++i) magnitude = magnitude * 10 + static_cast<unsigned>(value.digits[i] - '0');
  for (std::int64_t i = 0; i < shift; ++i) magnitude *= 10;
  // The negative side reaches one further, to -2^63.
  const std::uint64_t limit = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) + (value.negative ? 1 : 0);
  if (magnitude > limit) return false;
  out = static_cast<std::int64_t>(value.negative ? 0 - magnitude : magnitude);
  return true;
}

Decimal fromScaledInt64(std::int64_t raw) noexcept {
  Decimal result;
  // Negated as unsigned, because the magnitude of INT64_MIN does not fit in int64.
  const std::uint64_t magnitude = raw < 0 ? 0 - static_cast<std::uint64_t>(raw) : static_cast<std::uint64_t>(raw);
  if (magnitude == 0) return result;
  const auto [end, ec] = std::to_chars(result.digits, result.digits + Decimal::Capacity, magnitude);
  (void)ec;  // 20 digits always fit
  result.count = static_cast<int>(end - result.digits);
  result.exponent = -4;
  result.negative = raw < 0;
  // Stops at a nonzero digit, which exists because zero returned earlier; raw 125000 becomes 125
  // with exponent -1.
  while (result.digits[result.count - 1] == '0') {
    --result.count;
    ++result.exponent;
  }
  return result;
}

Decimal fromDouble15(double value) noexcept {
  char text[32];
  const auto [end, ec] = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, 14);
  (void)ec;  // "-d.ddddddddddddddde+ddd" always fits
  Decimal result;
  parsePlainNumber(std::string_view(text, static_cast<std::size_t>(end - text)), result);
  return result;
}

double toDouble(const Decimal& value) noexcept {
  // digits, then "e" and the exponent: from_chars reads it in every C locale.
  std::string text(value.negative ? "-" : "");
  if (value.count == 0) {
    text += '0';
  } else {
    text.append(value.digits, static_cast<std::size_t>(value.count));
  }
  text += 'e';
  text += std::to_string(value.exponent);
  double result = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), result);
  (void)end;
  // from_chars leaves `result` untouched in this case, so value and sign are set by hand.
  if (ec == std::errc::result_out_of_range) {
    // Beyond the range either way: infinity for large exponents, zero for small ones.
    const bool large = value.exponent > 0;
    result = large ? std::numeric_limits<double>::infinity() : 0.0;
    if (value.negative) result = -result;
  }
  return result;
}

// Digits beyond `places` are cut, not rounded, so callers round first.
void appendFixed(std::string& out, const Decimal& value, int places, std::string_view decimalSeparator) {
  if (value.negative && value.count > 0) out += '-';
  const std::int64_t integerDigits = value.integerDigits();
  if (integerDigits <= 0) {
    out += '0';
  } else if (integerDigits <= value.count) {
    out.append(value.digits, static_cast<std::size_t>(integerDigits));
  } else {
    out.append(value.digits, static_cast<std::size_t>(value.count));
    out.append(static_cast<std::size_t>(integerDigits - value.count), '0');
  }
  if (places <= 0) return;
  out += decimalSeparator;
  for (int p = 0; p < places; ++p) {
    // A negative index is a zero between the separator and the first digit: 0.05 has integerDigits
    // -1, so p = 0 writes 0 and p = 1 writes 5.
    const std::int64_t index = integerDigits + p;
    out += index >= 0 && index < value.count ? value.digits[index] : '0';
  }
}

}  // namespace money::detail
