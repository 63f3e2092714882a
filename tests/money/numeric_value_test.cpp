/*
 * Checks NumericValue, which reads the number at the start of a text and ignores what follows,
 * giving 0 where there is none. Nothing here expects an error: values too large become infinity
 * and values too small become zero. One parameterised test serves three tables, for decimals,
 * exponents and the &H and &O forms, and two further tests use digit strings and exponents too
 * long for any built-in type.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "money/money_text.h"

namespace money {
namespace {

struct Case {
  std::string text;
  double value;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Case.
// Without it, a failing parameter would be printed as raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class NumericValueCase : public testing::TestWithParam<Case> {};

TEST_P(NumericValueCase, ReadsTheLeadingNumber) {
  const double value = NumericValue(GetParam().text);
  EXPECT_EQ(value, GetParam().value);
  // EXPECT_EQ treats -0.0 and 0.0 as equal, so the sign of a zero has to be looked at separately;
  // "-0" and "-1E-400" depend on this.
  EXPECT_FALSE(std::signbit(value) && value == 0) << "zero comes back positive";
}

// Blanks are skipped even between digits, so "1 2 3" is 123, but a comma ends the number and
// "1,234.50" is 1.
INSTANTIATE_TEST_SUITE_P(Decimals, NumericValueCase,
                         testing::Values(Case{"12abc", 12}, Case{"", 0}, Case{"$5", 0}, Case{"1,234.50", 1},
                                         Case{"1.2.3", 1.2}, Case{".", 0}, Case{"-", 0}, Case{"+7", 7},
                                         Case{"  \t\n42", 42}, Case{"1 2 3", 123}, Case{"- 5", -5},
                                         Case{"-1 234 . 5 x", -1234.5}, Case{".5", 0.5}, Case{"5.", 5},
                                         Case{"-0", 0}, Case{"000123.4500", 123.45}, Case{"abc", 0},
                                         Case{"0.1", 0.1}, Case{"-2.5e", -2.5}));

// D works as an exponent letter like E, and an exponent without digits is ignored, so "1E+" is 1.
// "2E-324" is less than half the smallest positive double and becomes 0, while "4.9E-324" is that
// smallest value.
INSTANTIATE_TEST_SUITE_P(Exponents, NumericValueCase,
                         testing::Values(Case{"1E3", 1000}, Case{"1e3", 1000}, Case{"1D2", 100}, Case{"1d-2", 0.01},
                                         Case{"1E", 1}, Case{"1E+", 1}, Case{"2E -1", 0.2}, Case{"1.5E+3x", 1500},
                                         Case{"E5", 0}, Case{"1E400", std::numeric_limits<double>::infinity()},
                                         Case{"-1D400", -std::numeric_limits<double>::infinity()},
                                         Case{"1E-400", 0}, Case{"-1E-400", 0}, Case{"1.7976931348623157E308", 1.7976931348623157e308},
                                         Case{"1.8E308", std::numeric_limits<double>::infinity()},
                                         Case{"4.9E-324", 4.9e-324}, Case{"2E-324", 0}));

// The value, not the number of digits, decides the width: up to FFFF it is read as a signed 16-bit
// number, up to FFFFFFFF as a signed 32-bit one, and beyond that as positive. So "&H0000FFFF" is
// -1 but "&H10000" is 65536. Sixteen F digits are 2^64 - 1, whose nearest double is 2^64.
INSTANTIATE_TEST_SUITE_P(HexAndOctal, NumericValueCase,
                         testing::Values(Case{"&HFF", 255}, Case{"&hff", 255}, Case{"&HFFFF", -1},
                                         Case{"&H7FFF", 32767}, Case{"&H8000", -32768}, Case{"&H10000", 65536},
                                         Case{"&HFFFFFFFF", -1}, Case{"&H80000000", -2147483648.0},
                                         Case{"&H100000000", 4294967296.0}, Case{"&O17", 15}, Case{"&o17", 15},
                                         Case{"&O177777", -1}, Case{"&H", 0}, Case{"&Z1", 0}, Case{"&", 0},
                                         Case{" &HFFG", 255}, Case{"&H0000FFFF", -1},
                                         Case{"&HFFFFFFFFFFFFFFFF", 18446744073709551616.0},
                                         Case{"&H10000000000000000", 18446744073709551616.0}));

TEST(NumericValue, ReadsVeryLongDigitStringsExactly) {
  // 2^53 + 1 lies halfway between two doubles; only a nonzero digit far beyond the
  // first few hundred decides that it rounds up.
  const std::string half = "9007199254740993";
  const std::string zeros(900, '0');
  EXPECT_EQ(NumericValue(half + "." + zeros), 9007199254740992.0);
  EXPECT_EQ(NumericValue(half + "." + zeros + "1"), 9007199254740994.0);
  // The same number as the line before, with the point moved by the exponent: the late digit must
  // count wherever the point stands.
  EXPECT_EQ(NumericValue(half + zeros + "1E-901"), 9007199254740994.0);

  EXPECT_EQ(NumericValue("1" + zeros), std::numeric_limits<double>::infinity());
  // The digits alone are beyond the range of a double, so they may not be converted before the
  // exponent is applied.
  EXPECT_EQ(NumericValue("1" + zeros + "E-900"), 1.0);
  EXPECT_EQ(NumericValue("0." + zeros + "1E901"), 1.0);
  EXPECT_EQ(NumericValue("0." + zeros + "1"), 0.0);
}

TEST(NumericValue, ReadsVeryLongExponentsWithoutOverflow) {
  // Sixty nines fit no built-in integer, so the exponent has to be capped while it is read.
  const std::string nines(60, '9');
  EXPECT_EQ(NumericValue("1E" + nines), std::numeric_limits<double>::infinity());
  EXPECT_EQ(NumericValue("-1E" + nines), -std::numeric_limits<double>::infinity());
  EXPECT_EQ(NumericValue("1E-" + nines), 0.0);
  // Zero digits win over a huge exponent; multiplying 0 by an infinite power of ten would give
  // NaN.
  EXPECT_EQ(NumericValue("0E" + nines), 0.0);
}

}  // namespace
}  // namespace money
