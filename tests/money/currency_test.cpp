/*
 * Checks the arithmetic of Currency, a signed 64-bit count of ten-thousandths, and its conversions
 * to and from double. Results must be exact inside the range and raise MoneyError of kind Overflow
 * outside it, never wrap. The overflow tests pass small lambdas to expectOverflow, which runs each
 * one and inspects the error.
 */
#include "money/currency.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace money {
namespace {

constexpr std::int64_t MaxRaw = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t MinRaw = std::numeric_limits<std::int64_t>::min();

// Takes a callable so that the operation runs inside the try block; its result is dropped.
// Returning without an error counts as a failure.
void expectOverflow(auto&& operation) {
  try {
    operation();
    ADD_FAILURE() << "no MoneyError raised";
  } catch (const MoneyError& error) {
    EXPECT_EQ(error.kind(), MoneyErrorKind::Overflow);
    EXPECT_EQ(error.errorNumber(), 6);
  }
}

TEST(MoneyError, CarriesTheClassicErrorNumbers) {
  EXPECT_EQ(MoneyError(MoneyErrorKind::Overflow, "x").errorNumber(), 6);
  EXPECT_EQ(MoneyError(MoneyErrorKind::TypeMismatch, "x").errorNumber(), 13);
}

TEST(CurrencyArithmetic, IsExactInsideTheRange) {
  // The negative range is one longer than the positive, so the two ends add up to -1, and the
  // maximum can be negated while the minimum cannot.
  EXPECT_EQ(Currency::fromRaw(MaxRaw - 1) + Currency::fromRaw(1), Currency::max());
  EXPECT_EQ(Currency::fromRaw(MinRaw + 1) - Currency::fromRaw(1), Currency::min());
  EXPECT_EQ(Currency::max() + Currency::min(), Currency::fromRaw(-1));
  EXPECT_EQ(-Currency::max(), Currency::fromRaw(MinRaw + 1));
  Currency total = Currency::fromRaw(10000);
  total -= Currency::fromRaw(25000);
  total += Currency::fromRaw(5);
  EXPECT_EQ(total, Currency::fromRaw(-14995));
}

TEST(CurrencyArithmetic, RaisesOverflowAtBothEnds) {
  expectOverflow([] { return Currency::max() + Currency::fromRaw(1); });
  expectOverflow([] { return Currency::min() + Currency::fromRaw(-1); });
  expectOverflow([] { return Currency::min() - Currency::fromRaw(1); });
  expectOverflow([] { return Currency::max() - Currency::fromRaw(-1); });
  // The true result is one above the maximum. Subtracting by negating the right operand first
  // would fail even where the result fits, since the minimum has no positive counterpart.
  expectOverflow([] { return Currency::fromRaw(0) - Currency::min(); });
  expectOverflow([] { return -Currency::min(); });
  expectOverflow([] {
    Currency c = Currency::max();
    c += Currency::max();
  });
}

TEST(CurrencyFromDouble, RoundsTheShortestDecimalHalvesToEven) {
  struct Case {
    double value;
    std::int64_t raw;
  };
  // Doubles such as 0.00015 lie just below or above the half; the shortest text is the
  // half the user typed, and that is what rounds to even.
  const Case cases[] = {
      {0.00015, 2},  {0.00025, 2},   {0.00035, 4},    {-0.00015, -2}, {-0.00025, -2},
      {0.00005, 0},  {0.00001, 0},   {0.000051, 1},   {1.23456, 12346}, {0.1, 1000},
      {-0.0, 0},     {1234.5, 12345000}, {922337203685477.5, 9223372036854775000},
      {-922337203685477.5, -9223372036854775000}, {1e-300, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(Currency::fromDouble(c.value).raw(), c.raw);
  }
}

TEST(CurrencyFromDouble, RaisesOverflowOutsideTheRangeAndForNonNumbers) {
  // Doubles of this size are 0.125 apart. 922337203685477.5 is the last one inside the range, and
  // the next, whose shortest text ends in .6, already lies above the limit of .5807.
  for (double value : {922337203685477.6, -922337203685477.6, 1e15, -1e300, std::numeric_limits<double>::infinity(),
                       -std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
    SCOPED_TRACE(value);
    expectOverflow([value] { return Currency::fromDouble(value); });
  }
}

TEST(CurrencyToDouble, GivesTheNearestDouble) {
  EXPECT_EQ(Currency::fromRaw(12345).toDouble(), 1.2345);
  EXPECT_EQ(Currency::fromRaw(-1).toDouble(), -0.0001);
  // Beyond 2^53 ten-thousandths the raw count itself is not a double; converting it first
  // and dividing then would give 488780896392786.44.
  EXPECT_EQ(Currency::fromRaw(4887808963927864768).toDouble(), 488780896392786.4768);
  EXPECT_EQ(Currency::max().toDouble(), 922337203685477.625);
  EXPECT_EQ(Currency::min().toDouble(), -922337203685477.625);
}

}  // namespace
}  // namespace money
