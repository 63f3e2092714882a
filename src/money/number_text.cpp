#include <charconv>
#include <cmath>
#include <limits>

#include "money/money_text.h"

namespace money {

namespace {

[[noreturn]] void numberOverflow() { throw MoneyError(MoneyErrorKind::Overflow, "Overflow"); }

// Nearest integer, halves to even, by exact arithmetic: trunc and the subtraction are
// exact for every double, so the floating-point rounding mode plays no part.
template <typename Int>
Int toNearestEven(double value) {
  if (!std::isfinite(value)) numberOverflow();
  double whole = std::trunc(value);
  const double fraction = std::fabs(value - whole);
  if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0)) whole += value < 0 ? -1 : 1;
  if (whole < std::numeric_limits<Int>::min() || whole > std::numeric_limits<Int>::max()) numberOverflow();
  return static_cast<Int>(whole);
}

}  // namespace

std::string TextFromNumber(double value) {
  if (!std::isfinite(value)) numberOverflow();
  if (value == 0) return "0";  // also for -0
  // %.15G: general format at 15 significant digits, trailing zeros dropped, exponent
  // with sign and at least two digits. to_chars does not depend on the C locale.
  char buffer[32];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15).ptr;
  std::string text(buffer, end);
  if (const auto e = text.find('e'); e != std::string::npos) text[e] = 'E';
  return text;
}

std::string SignedNumberText(std::int64_t value) {
  char buffer[24];
  char* begin = buffer + 1;
  const auto end = std::to_chars(begin, buffer + sizeof buffer, value).ptr;
  if (value >= 0) *--begin = ' ';
  return std::string(begin, end);
}

std::string RecordCounterText(std::int32_t current, std::int32_t last) {
  return "Record " + SignedNumberText(current) + "/" + SignedNumberText(last);
}

std::int16_t ToInt16(double value) { return toNearestEven<std::int16_t>(value); }

std::int32_t ToInt32(double value) { return toNearestEven<std::int32_t>(value); }

}  // namespace money
