// Currency: the program's money type, and the errors that money arithmetic and money
// text conversions raise.
//
// A Currency is a signed 64-bit count of ten-thousandths (four implied decimals), the
// same integer the record files store. Arithmetic is exact and checked: a result outside
// the range raises MoneyError(Overflow); nothing wraps and nothing is undefined. Rounding
// is never implicit in arithmetic; only the conversions from doubles and from texts round,
// and each says how.
#pragma once

#include <compare>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace money {

enum class MoneyErrorKind {
  Overflow,      // a value outside the range of its target type
  TypeMismatch,  // a text that is not a number
};

// Raised by checked arithmetic and by the conversions. errorNumber() gives the classic
// run-time error number (6 overflow, 13 type mismatch) for messages.
class MoneyError : public std::runtime_error {
 public:
  MoneyError(MoneyErrorKind kind, const std::string& what);
  MoneyErrorKind kind() const noexcept { return kind_; }
  int errorNumber() const noexcept;

 private:
  MoneyErrorKind kind_;
};

class Currency {
 public:
  static constexpr std::int64_t Scale = 10000;

  constexpr Currency() noexcept = default;
  static constexpr Currency fromRaw(std::int64_t tenThousandths) noexcept {
    Currency c;
    c.raw_ = tenThousandths;
    return c;
  }
  static constexpr Currency min() noexcept { return fromRaw(INT64_MIN); }
  static constexpr Currency max() noexcept { return fromRaw(INT64_MAX); }

  // Nearest ten-thousandth of the decimal the double stands for (its shortest round-trip
  // text, so 0.00015 is a half and goes to 0.0002), halves to the even neighbour.
  // Overflow for NaN, infinities and values outside the range.
  static Currency fromDouble(double value);

  constexpr std::int64_t raw() const noexcept { return raw_; }
  double toDouble() const noexcept;
  constexpr bool isZero() const noexcept { return raw_ == 0; }

  friend Currency operator+(Currency a, Currency b);  // Overflow on leaving the range
  friend Currency operator-(Currency a, Currency b);  // Overflow on leaving the range
  Currency operator-() const;                         // Overflow for min()
  Currency& operator+=(Currency other) { return *this = *this + other; }
  Currency& operator-=(Currency other) { return *this = *this - other; }

  friend constexpr bool operator==(Currency, Currency) noexcept = default;
  friend constexpr auto operator<=>(Currency, Currency) noexcept = default;

 private:
  std::int64_t raw_ = 0;
};

}  // namespace money
