// Decimal: the exact decimal value of a number text, used between reading a text and
// rounding it to Currency or to the two places of a display pattern. Internal to the money
// library.
//
// The value is (-1)^negative * digits * 10^exponent, with the digits kept without leading
// or trailing zeros (zero has no digits). Up to Capacity significant digits are kept; a
// text with more has its surplus dropped and `truncated` set, meaning the true magnitude
// lies strictly between the kept value and the next one up in the last kept place.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace money::detail {

enum class Rounding { HalfEven, HalfAwayFromZero };

struct Decimal {
  static constexpr int Capacity = 128;

  bool negative = false;
  bool truncated = false;
  int count = 0;
  std::int64_t exponent = 0;
  char digits[Capacity];  // '0'..'9', most significant first; only [0, count) is set

  bool isZero() const noexcept { return count == 0 && !truncated; }

  // Number of digits left of the decimal point (0 for values below one).
  std::int64_t integerDigits() const noexcept { return count == 0 ? 0 : count + exponent; }
};

// Collects the digits of a number text as they are read, one at a time.
class DecimalBuilder {
 public:
  // Exponents are held to this size while read, so that very long ones cannot overflow;
  // anything this large is far outside every range the library handles.
  static constexpr std::int64_t ExponentLimit = 1'000'000'000'000;

  void integerDigit(int value) noexcept { digit(value, false); }
  void fractionDigit(int value) noexcept { digit(value, true); }
  bool hasDigits() const noexcept { return sawDigit_; }

  // The value digits * 10^exponent, exponent being the text's exponent part (clamped by
  // the caller to +-ExponentLimit).
  Decimal finish(bool negative, std::int64_t exponent) noexcept;

 private:
  void digit(int value, bool fraction) noexcept;

  Decimal value_;
  std::int64_t pendingZeros_ = 0;  // zeros read after the last kept nonzero digit
  std::int64_t fractionDigits_ = 0;
  bool sawDigit_ = false;
};

// Adds one exponent digit, saturating at DecimalBuilder::ExponentLimit.
constexpr std::int64_t appendExponentDigit(std::int64_t exponent, int digit) noexcept {
  return exponent >= DecimalBuilder::ExponentLimit ? exponent : exponent * 10 + digit;
}

// Reads a whole text of the form [+-]digits[.digits][(E|e)[+-]digits] (at least one
// mantissa digit). False for anything else.
bool parsePlainNumber(std::string_view text, Decimal& out) noexcept;

// Rounds to `places` decimal places. False when the value has more significant digits than
// were kept and the dropped ones lie at or above the rounding place (only possible for
// values of at least 10^(Capacity - places - 1)). Zero comes out positive.
bool roundToPlaces(Decimal& value, int places, Rounding mode) noexcept;

// The value times 10^4 as an integer. Requires exponent >= -4 (round first). False when
// outside the int64 range.
bool toScaledInt64(const Decimal& value, std::int64_t& out) noexcept;

// The exact decimal of a Currency's raw count.
Decimal fromScaledInt64(std::int64_t raw) noexcept;

// The double's decimal at 15 significant digits (the display precision of numbers).
// Requires a finite value.
Decimal fromDouble15(double value) noexcept;

// The nearest double (+-infinity beyond its range, a signed zero below it).
double toDouble(const Decimal& value) noexcept;

// Plain text with exactly `places` decimals: "-1234.50". Requires exponent >= -places.
void appendFixed(std::string& out, const Decimal& value, int places, std::string_view decimalSeparator);

}  // namespace money::detail
