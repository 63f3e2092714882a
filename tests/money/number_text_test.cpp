/*
 * Checks the conversions between numbers and the plain text or integers made from them: doubles
 * and Currency to text, signed counters to text, and doubles to 16-bit and 32-bit integers.
 * Several tests read the text back with NumericValue or CurrencyFromText to show that the two
 * directions agree. The integer conversions run under each of four floating-point rounding modes,
 * which a fixture sets and restores.
 */
#include <gtest/gtest.h>

#include <cfenv>
#include <limits>
#include <string>

#include "money/money_text.h"

namespace money {
namespace {

TEST(TextFromNumber, WritesFifteenSignificantDigitsWithoutTrailingZeros) {
  struct Case {
    double value;
    const char* text;
  };
  // The exponent form starts at 1E+15 and below 0.0001, and is chosen after rounding to fifteen
  // digits: 999999999999999.9 has fifteen digits before the point, but rounds up to 1E+15.
  // Exponents have at least two digits, and negative zero loses its sign.
  const Case cases[] = {
      {3 * 1.1, "3.3"},
      {0.1 + 0.2, "0.3"},
      {1e15, "1E+15"},
      {999999999999999.0, "999999999999999"},
      {999999999999999.9, "1E+15"},
      {123456789012345.0, "123456789012345"},
      {1234567890123456.0, "1.23456789012346E+15"},
      {1.5e-5, "1.5E-05"},
      {0.0001, "0.0001"},
      {0.00012345, "0.00012345"},
      {0.00001, "1E-05"},
      {-2.5, "-2.5"},
      {-0.0, "0"},
      {0.0, "0"},
      {2.0 / 3, "0.666666666666667"},
      {1e100, "1E+100"},
      {-1.5e300, "-1.5E+300"},
      {1e-300, "1E-300"},
      {100.0, "100"},
      {1234567.891, "1234567.891"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(TextFromNumber(c.value), c.text);
    // The comparison is with the expected text and not with the original value, because digits
    // past the fifteenth are gone, as with 2.0 / 3.
    EXPECT_EQ(NumericValue(TextFromNumber(c.value)), std::stod(c.text)) << "reads back";
  }
}

TEST(TextFromNumber, RaisesOverflowForNonNumbers) {
  for (double value : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                       -std::numeric_limits<double>::infinity()}) {
    try {
      TextFromNumber(value);
      ADD_FAILURE() << "no error for " << value;
    } catch (const MoneyError& error) {
      EXPECT_EQ(error.kind(), MoneyErrorKind::Overflow);
    }
  }
}

TEST(TextFromCurrency, WritesThePlainDecimal) {
  const MoneyLocale us("en_US");
  const MoneyLocale german("de_DE");
  struct Case {
    std::int64_t raw;
    const char* us;
    const char* german;
  };
  // Amounts between -1 and 0 need their sign written separately: -5000 divided by 10000 has the
  // whole part 0, which carries no minus. The locale supplies the decimal separator but no
  // grouping.
  const Case cases[] = {
      {0, "0", "0"},
      {12345000, "1234.5", "1234,5"},
      {-5000, "-0.5", "-0,5"},
      {1, "0.0001", "0,0001"},
      {-10, "-0.001", "-0,001"},
      {10000, "1", "1"},
      {-1230000, "-123", "-123"},
      {std::numeric_limits<std::int64_t>::max(), "922337203685477.5807", "922337203685477,5807"},
      {std::numeric_limits<std::int64_t>::min(), "-922337203685477.5808", "-922337203685477,5808"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.us);
    EXPECT_EQ(TextFromCurrency(Currency::fromRaw(c.raw), us), c.us);
    EXPECT_EQ(TextFromCurrency(Currency::fromRaw(c.raw), german), c.german);
    EXPECT_EQ(CurrencyFromText(c.german, german).raw(), c.raw) << "reads back";
  }
}

TEST(SignedNumberText, PutsABlankWhereThePlusSignWouldBe) {
  EXPECT_EQ(SignedNumberText(3), " 3");
  EXPECT_EQ(SignedNumberText(-3), "-3");
  EXPECT_EQ(SignedNumberText(0), " 0");
  EXPECT_EQ(SignedNumberText(std::numeric_limits<std::int64_t>::max()), " 9223372036854775807");
  // The magnitude of this value does not fit a signed 64-bit integer, so it cannot be written by
  // negating it first.
  EXPECT_EQ(SignedNumberText(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
}

TEST(RecordCounterText, ShowsCurrentAndLastRecord) {
  // The blanks come from the form SignedNumberText gives each number, so a negative record number
  // has its minus where the blank would be.
  EXPECT_EQ(RecordCounterText(3, 5), "Record  3/ 5");
  EXPECT_EQ(RecordCounterText(0, 0), "Record  0/ 0");
  EXPECT_EQ(RecordCounterText(12, 345), "Record  12/ 345");
  EXPECT_EQ(RecordCounterText(-1, 5), "Record -1/ 5");
}

struct IntCase {
  double value;
  std::int32_t result;
};

class RoundingModeFixture : public testing::TestWithParam<int> {
 protected:
  // The old mode is read before the new one is set. A mode that cannot be set is a fatal failure
  // here, which keeps the test body from passing under the wrong mode.
  void SetUp() override {
    saved_ = std::fegetround();
    ASSERT_EQ(std::fesetround(GetParam()), 0);
  }
  void TearDown() override { std::fesetround(saved_); }

 private:
  int saved_ = FE_TONEAREST;
};

// The floating-point rounding mode is process state other code may change; the
// conversions must not depend on it.
TEST_P(RoundingModeFixture, ToIntRoundsToNearestHalvesToEven) {
  // The long values beside 2.5 are its nearest neighbours among doubles, so even a tiny error made
  // before the rounding step would change their results. -32768.5 is below the 16-bit range but
  // rounds to the even -32768, which fits.
  const IntCase cases16[] = {
      {2.5, 2},       {3.5, 4},      {-2.5, -2},         {-3.5, -4},     {0.5, 0},          {-0.5, 0},
      {1.5, 2},       {2.4999999999999996, 2}, {2.5000000000000004, 3}, {-1.2, -1}, {7.0, 7},
      {32767.4, 32767}, {-32768.5, -32768}, {32766.5, 32766}, {-0.0, 0},
  };
  for (const IntCase& c : cases16) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(ToInt16(c.value), c.result);
    EXPECT_EQ(ToInt32(c.value), c.result);
  }
  EXPECT_EQ(ToInt32(2147483646.5), 2147483646);
  EXPECT_EQ(ToInt32(-2147483648.5), std::numeric_limits<std::int32_t>::min());
  // The same value overflows ToInt16, since it rounds to 32768.
  EXPECT_EQ(ToInt32(32767.5), 32768);
}

INSTANTIATE_TEST_SUITE_P(Modes, RoundingModeFixture, testing::Values(FE_TONEAREST, FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO));

TEST(ToInt, RaisesOverflowOutsideTheTarget) {
  constexpr double nan = std::numeric_limits<double>::quiet_NaN();
  constexpr double infinity = std::numeric_limits<double>::infinity();
  // The limit applies to the rounded result: 32767.5 goes to the even 32768 and is refused, and
  // -32768.5000001 lies past the half and goes to -32769.
  for (double value : {32767.5, 32768.0, -32768.5000001, -32769.0, 1e300, nan, infinity, -infinity}) {
    SCOPED_TRACE(value);
    EXPECT_THROW(ToInt16(value), MoneyError);
  }
  for (double value : {2147483647.5, 2147483648.0, -2147483649.0, 1e10, nan, infinity}) {
    SCOPED_TRACE(value);
    EXPECT_THROW(ToInt32(value), MoneyError);
  }
}

}  // namespace
}  // namespace money
