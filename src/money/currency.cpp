/*
 * Checked arithmetic on ten-thousandths, and conversion to and from double. Doubles travel through
 * decimal text in both directions where binary division or scaling could round wrongly. Results
 * that do not fit all end in currencyOverflow, which throws, so no partial value is returned.
 */
#include "money/currency.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>
#include <system_error>

#include "money/decimal.h"

namespace money {

MoneyError::MoneyError(MoneyErrorKind kind, const std::string& what) : std::runtime_error(what), kind_(kind) {}

int MoneyError::errorNumber() const noexcept {
  switch (kind_) {
    case MoneyErrorKind::Overflow:
      return 6;
    case MoneyErrorKind::TypeMismatch:
      return 13;
  }
  return 0;
}

namespace {

[[noreturn]] void currencyOverflow() { throw MoneyError(MoneyErrorKind::Overflow, "Overflow"); }

}  // namespace

Currency Currency::fromDouble(double value) {
  if (!std::isfinite(value)) currencyOverflow();
  // The shortest text that reads back as the same double is the decimal the user meant.
  char text[32];
  const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
  if (ec != std::errc()) currencyOverflow();
  detail::Decimal decimal;
  std::int64_t raw = 0;
  // Rounding must precede scaling, which takes at most four decimals. 1.00005 is an exact half
  // here; the digit before it is 0, even, so raw becomes 10000.
  if (!detail::parsePlainNumber(std::string_view(text, static_cast<std::size_t>(end - text)), decimal) ||
      !detail::roundToPlaces(decimal, 4, detail::Rounding::HalfEven) || !detail::toScaledInt64(decimal, raw)) {
    currencyOverflow();
  }
  return fromRaw(raw);
}

double Currency::toDouble() const noexcept {
  // Below 2^53 both operands are exact, so the one division rounds correctly.
  constexpr std::int64_t exactLimit = std::int64_t{1} << 53;
  if (raw_ > -exactLimit && raw_ < exactLimit) return static_cast<double>(raw_) / Scale;
  char text[32];
  auto end = std::to_chars(text, text + sizeof text, raw_).ptr;
  // The suffix divides by 10000 within the text, so from_chars rounds once; converting a large
  // raw_ to double and then dividing could round twice.
  end = std::copy_n("e-4", 3, end);
  double result = 0;
  std::from_chars(text, end, result);
  return result;
}

Currency operator+(Currency a, Currency b) {
  std::int64_t sum = 0;
  if (__builtin_add_overflow(a.raw_, b.raw_, &sum)) currencyOverflow();
  return Currency::fromRaw(sum);
}

Currency operator-(Currency a, Currency b) {
  std::int64_t difference = 0;
  if (__builtin_sub_overflow(a.raw_, b.raw_, &difference)) currencyOverflow();
  return Currency::fromRaw(difference);
}

Currency Currency::operator-() const {
  std::int64_t negated = 0;
  // Only INT64_MIN fails: its negative, 2^63, is one past the largest value.
  if (__builtin_sub_overflow(std::int64_t{0}, raw_, &negated)) currencyOverflow();
  return fromRaw(negated);
}

}  // namespace money
