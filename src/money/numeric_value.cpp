/*
 * Reads the number a text starts with and stops at the first character that cannot continue it; a
 * text with no number gives 0. A text starting with & goes to the radix reader. Anything else is
 * scanned once into significant digits and a decimal exponent, then put together as a plain
 * digits-and-exponent text for from_chars, which does the one rounding.
 */
#include <charconv>
#include <cstdint>
#include <limits>
#include <string_view>
#include <system_error>

#include "money/decimal.h"
#include "money/money_text.h"

namespace money {

namespace {

constexpr bool isBlank(char c) noexcept { return c == ' ' || c == '\t' || c == '\n'; }
constexpr bool isDigit(char c) noexcept { return c >= '0' && c <= '9'; }

// A result of -1 ends the number: 8 gives it in octal, and a character that is no digit gives it
// through the 99.
int radixDigit(char c, int radix) noexcept {
  int value = 99;
  if (c >= '0' && c <= '9') value = c - '0';
  else if (c >= 'a' && c <= 'f') value = c - 'a' + 10;
  else if (c >= 'A' && c <= 'F') value = c - 'A' + 10;
  return value < radix ? value : -1;
}

// "&H" and "&O" integers: 16-bit and 32-bit two's complement as the program's integer
// fields store them (&HFFFF is -1), and the unsigned value beyond 32 bits.
double radixValue(std::string_view text, std::size_t i, int bitsPerDigit) noexcept {
  const int radix = 1 << bitsPerDigit;
  std::uint64_t value = 0;
  double large = 0;
  bool isLarge = false;
  for (; i < text.size(); ++i) {
    const int digit = radixDigit(text[i], radix);
    if (digit < 0) break;
    // A further digit fits while the top bitsPerDigit bits are free: 16 hex digits fill the 64
    // bits, and a 17th moves the value over to a double for good.
    if (!isLarge && (value >> (64 - bitsPerDigit)) == 0) {
      value = (value << bitsPerDigit) | static_cast<unsigned>(digit);
    } else {
      if (!isLarge) large = static_cast<double>(value);
      isLarge = true;
      large = large * radix + digit;
    }
  }
  if (isLarge) return large;
  // The width follows from the value, not from the digits written: &H8000 is -32768, &H10000 is
  // 65536.
  if (value <= 0xFFFF) return static_cast<std::int16_t>(value);
  if (value <= 0xFFFFFFFF) return static_cast<std::int32_t>(value);
  return static_cast<double>(value);
}

}  // namespace

double NumericValue(std::string_view text) noexcept {
  const std::size_t n = text.size();
  std::size_t i = 0;
  while (i < n && isBlank(text[i])) ++i;
  if (i + 1 < n && text[i] == '&') {
    const char kind = static_cast<char>(text[i + 1] | 0x20);
    if (kind == 'h') return radixValue(text, i + 2, 4);
    if (kind == 'o') return radixValue(text, i + 2, 3);
    return 0;
  }

  bool negative = false;
  if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';

  // Midpoints between adjacent doubles have at most 767 significant digits, so keeping
  // this many (plus a sticky digit for any nonzero rest) rounds every text correctly.
  constexpr int MaxDigits = 780;
  char buffer[MaxDigits + 1 + 24];
  int digits = 0;
  std::int64_t exponent = 0;  // of the last kept digit
  bool sticky = false;
  bool point = false;
  for (; i < n; ++i) {
    const char c = text[i];
    if (isDigit(c)) {
      // Leading zeros take no room but still count after the point: 0.005 keeps the digit 5 with
      // exponent -3.
      if (digits == 0 && c == '0') {
        if (point) --exponent;
      } else if (digits < MaxDigits) {
        buffer[digits++] = c;
        if (point) --exponent;
      } else {
        if (!point) ++exponent;
        sticky = sticky || c != '0';
      }
    } else if (c == '.' && !point) {
      point = true;
    } else if (!isBlank(c)) {
      break;
    }
  }

  if (i < n && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
    std::size_t j = i + 1;
    while (j < n && isBlank(text[j])) ++j;
    bool negativeExponent = false;
    if (j < n && (text[j] == '+' || text[j] == '-')) negativeExponent = text[j++] == '-';
    std::int64_t value = 0;
    bool sawDigit = false;
    for (; j < n && (isDigit(text[j]) || isBlank(text[j])); ++j) {
      if (isBlank(text[j])) continue;
      value = detail::appendExponentDigit(value, text[j] - '0');
      sawDigit = true;
    }
    // An exponent letter with no digits after it is ignored: 5E is 5.
    if (sawDigit) exponent += negativeExponent ? -value : value;
  }

  if (digits == 0) return 0;
  if (sticky) {
    buffer[digits++] = '1';
    --exponent;
  }
  // The value lies in [10^(magnitude-1), 10^magnitude).
  const std::int64_t magnitude = exponent + digits;
  constexpr double infinity = std::numeric_limits<double>::infinity();
  // From 10^310 upwards nothing fits a double, and below 10^-330 everything rounds to 0; closer
  // cases are left to from_chars.
  if (magnitude > 310) return negative ? -infinity : infinity;
  if (magnitude < -330) return 0;

  char* end = buffer + digits;
  *end++ = 'e';
  end = std::to_chars(end, buffer + sizeof buffer, exponent).ptr;
  double result = 0;
  // from_chars leaves the result untouched when it is out of range, so the magnitude has to tell
  // overflow from underflow.
  if (std::from_chars(buffer, end, result).ec == std::errc::result_out_of_range) {
    result = magnitude > 0 ? infinity : 0;
  }
  // A zero loses its sign here, so "-0" gives plain 0.
  if (result == 0) return 0;
  return negative ? -result : result;
}

}  // namespace money
