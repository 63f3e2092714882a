// The invoice's arithmetic as functions of field texts.
#include "invoices/invoice_arithmetic.h"

#include <gtest/gtest.h>

namespace {

using invoices::LineTotalText;
using invoices::SubtotalText;
using invoices::TaxNoTexts;
using invoices::TaxYesTexts;
using invoices::TwoDecimals;
using money::Currency;
using money::MoneyError;
using money::MoneyErrorKind;

// The locale is built once, on the first call, and lives until the program ends. The reference
// returned therefore stays valid wherever a table row keeps it, as the rows of the AmountFromText
// test do.
const money::MoneyLocale& Us() {
  static const money::MoneyLocale locale("en_US");
  return locale;
}

const money::MoneyLocale& German() {
  static const money::MoneyLocale locale("de_DE");
  return locale;
}

// The product of what units and price read as (the page reads and refuses them first).
TEST(LineTotalText, IsUnitsTimesPrice) {
  struct Case {
    std::int16_t units;
    // Raw amounts count ten-thousandths: 11000 is 1.10, and 3 times that is 33000, shown as "3.3"
    // without trailing zeros. A price of 123457 is 12.3457, so three of them give 37.0371 with no
    // rounding to cents.
    std::int64_t priceRaw;
    const char* total;
  } const cases[] = {
      {3, 11000, "3.3"},  // 3.3000000000000003 in double, 15 digits shown
      {0, 50000, "0"},
      {2, 0, "0"},
      {-2, 12500, "-2.5"},
      {2, 12500000, "2500"},
      {3, 123457, "37.0371"},  // a price of four decimals counts whole
      {32767, 100000000000, "327670000000"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(LineTotalText(c.units, Currency::fromRaw(c.priceRaw)), c.total) << c.units << " x " << c.priceRaw;
}

// A raw amount has to fit 64 signed bits, so the largest amount is a little over 922337203685477.
// Both products pass that limit, one upward and one downward, and must raise instead of wrapping
// round to a wrong total.
TEST(LineTotalText, BeyondWhatTheRecordHoldsIsAnOverflowAndNoText) {
  EXPECT_THROW(LineTotalText(32767, Currency::fromRaw(900000000000000000)), MoneyError);  // 2.9E18
  EXPECT_THROW(LineTotalText(-2, Currency::max()), MoneyError);
}

TEST(SubtotalText, AddsTheFiveLineTotalsInLineOrder) {
  struct Case {
    std::array<std::string, 5> totals;
    const char* subtotal;
  } const cases[] = {
      {{"1.10", "2.20", "", "", "3"}, "6.3"},
      {{"0.10", "0.20", "", "", ""}, "0.3"},
      // In line order 1E16 + 1 is still 1E16, so the 1 is lost before -1E16 comes.
      {{"1E16", "1", "-1E16", "", ""}, "0"},
      {{"1E16", "-1E16", "1", "", ""}, "1"},
      {{"", "", "", "", ""}, "0"},
      {{"1,000.00", "($20.00)", "", "", ""}, "980"},
  };
  for (const Case& c : cases) EXPECT_EQ(SubtotalText(c.totals, Us()), c.subtotal) << c.subtotal;
}

TEST(SubtotalText, ATotalThatIsNoNumberOrASumBeyondRangeRaises) {
  // Hands back the kind of error raised, so one line can check each case. The return after
  // ADD_FAILURE only satisfies the compiler; a call that raises nothing has already failed the
  // test by then, even where TypeMismatch is the kind expected.
  const auto kind = [](std::array<std::string, 5> totals) {
    try {
      SubtotalText(totals, Us());
    } catch (const MoneyError& e) {
      return e.kind();
    }
    ADD_FAILURE() << "no error";
    return MoneyErrorKind::TypeMismatch;
  };
  EXPECT_EQ(kind({"50", "12abc", "", "", ""}), MoneyErrorKind::TypeMismatch);
  // Each total fits on its own, but their sum of 1.8E15 does not. In the next case the sum, 2E308,
  // is beyond even a double, and that must be reported as the same kind of error.
  EXPECT_EQ(kind({"900000000000000", "900000000000000", "", "", ""}), MoneyErrorKind::Overflow);
  EXPECT_EQ(kind({"1E308", "1E308", "", "", ""}), MoneyErrorKind::Overflow);
}

// The nearest double to 2.005 lies slightly below it, so rounding the binary value would show
// 2.00. Expecting 2.01 holds the function to rounding the decimal digits. Empty text and words
// come back unchanged, which is how an emptied price field stays empty.
TEST(TwoDecimals, GivesNumbersTwoDecimalsAndLeavesOtherTextsAlone) {
  struct Case {
    const char* text;
    const char* shown;
  } const cases[] = {
      {"3.3", "3.30"},      {"0", "0.00"},           {"", ""},
      {"abc", "abc"},       {"2.005", "2.01"},       {"-2.005", "-2.01"},  // halves away from zero
      {"1E3", "1000.00"},   {"-0.5", "-0.50"},       {"12345678901.5", "12345678901.50"},
      {"1E+15", "1000000000000000.00"},
  };
  for (const Case& c : cases) EXPECT_EQ(TwoDecimals(c.text, Us()), c.shown) << c.text;
}

// Neither result is rounded: 0.0825 times 19.99 is 1.649175, and adding 19.99 gives 21.639175. An
// empty rate or subtotal counts as 0, so "Yes" with no rate leaves the subtotal as the total.
TEST(TaxYesTexts, TaxIsTheRateTimesTheSubtotalAndTheTotalAddsIt) {
  struct Case {
    const char* rate;
    const char* subtotal;
    const char* tax;
    const char* total;
  } const cases[] = {
      {"0.06", "100.00", "6", "106"},
      {"6", "100.00", "600", "700"},  // the rate multiplies; it is no percentage
      {"", "100.00", "0", "100"},
      {"0.07", "", "0", "0"},
      {"0.0825", "19.99", "1.649175", "21.639175"},
      {"0.08375", "100.00", "8.375", "108.375"},  // the rate keeps every decimal typed
      {"0.1", "1,000.00", "100", "1100"},
  };
  for (const Case& c : cases) {
    const invoices::TaxTexts texts = TaxYesTexts(c.rate, c.subtotal, Us());
    EXPECT_EQ(texts.tax, c.tax) << c.rate;
    EXPECT_EQ(texts.total, c.total) << c.rate;
  }
  // The product, 1E310, is beyond the range of a double and must raise rather than come out as
  // infinity.
  EXPECT_THROW(TaxYesTexts("1E300", "1E10", Us()), MoneyError);
  EXPECT_THROW(TaxYesTexts("6%", "100.00", Us()), MoneyError);  // no number: no tax from its "6"
}

// The total is the same text, not a number read and written again: "100.00" keeps its two
// decimals, where TaxYesTexts gives "100" for an empty rate. The tax becomes empty, not "0".
TEST(TaxNoTexts, EmptiesTheTaxAndCopiesTheSubtotalAsItIs) {
  const invoices::TaxTexts texts = TaxNoTexts("100.00");
  EXPECT_EQ(texts.tax, "");
  EXPECT_EQ(texts.total, "100.00");
}

// Units and prices read as the field shows them; a text that is no number is nothing.
TEST(UnitsFromText, IsAWholeNumberWithinSixteenBitsOrNothing) {
  struct Case {
    const char* text;
    // An empty pair of braces is the optional without a value, which differs from 0: an empty
    // field reads as 0 units, while "two" reads as nothing. "2.5" and "32767.5" are also nothing,
    // since a fraction is neither rounded nor cut off.
    std::optional<std::int16_t> units;
  } const cases[] = {
      {"3", 3},          {"", 0},           {"32767", 32767},  {"-32768", -32768}, {"-1E4", -10000},
      {"1,000", 1000},   {"3.0", 3},        {"(5)", -5},       {"12abc", {}},      {"two", {}},
      {"&HFFFF", {}},    {"2.5", {}},       {"-2.5", {}},      {"2.51", {}},       {"32767.5", {}},
      {"99999", {}},     {"-32769", {}},    {"1E10", {}},      {"1E400", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(invoices::UnitsFromText(c.text, Us()), c.units) << c.text;
}

// The fifth decimal is rounded half to even: 0.00015 is 1.5 ten-thousandths and 0.00025 is 2.5,
// and both become 2. TwoDecimals differs, as it rounds halves away from zero. The longest row,
// 9223372036854770000, is just under the 64-bit limit of 9223372036854775807.
TEST(AmountFromText, IsTheAmountTheFieldShowsToTheTenThousandth) {
  struct Case {
    const money::MoneyLocale& locale;
    const char* text;
    std::optional<std::int64_t> raw;  // nothing: no amount at all
  } const cases[] = {
      {Us(), "12.5", 125000},
      {Us(), "", 0},
      {Us(), "3.30", 33000},
      {Us(), "0.00015", 2},  // halves to even
      {Us(), "0.00025", 2},
      {Us(), "-0.01", -100},
      {Us(), "1,250.00", 12500000},
      {Us(), "$12.50", 125000},
      {Us(), "($20.00)", -200000},
      {Us(), "922337203685477", 9223372036854770000},
      {Us(), "12a", {}},
      {Us(), "abc", {}},
      {Us(), "5O.00", {}},  // the letter O
      {German(), "1.250,00", 12500000},
      {German(), "12,5", 125000},
      {German(), "1234.50", 12345000},  // as the field shows it: two decimals after a full stop
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Rows without a raw value must raise; the continue keeps the comparison below from
    // dereferencing an empty optional.
    if (!c.raw) {
      EXPECT_THROW(invoices::AmountFromText(c.text, c.locale), MoneyError);
      continue;
    }
    EXPECT_EQ(invoices::AmountFromText(c.text, c.locale).raw(), *c.raw);
  }
}

TEST(AmountFromText, BeyondTheCurrencyRangeIsAnOverflow) {
  // 1E15 is 1E19 ten-thousandths, more than 64 signed bits hold. 1E400 does not fit a double
  // either, but it is still a number, so the kind must be Overflow and not TypeMismatch.
  for (const char* text : {"1E15", "-1E15", "1E400"}) {
    try {
      invoices::AmountFromText(text, Us());
      ADD_FAILURE() << text << " was read";
    } catch (const MoneyError& e) {
      EXPECT_EQ(e.kind(), MoneyErrorKind::Overflow) << text;
    }
  }
}

// AmountText drops trailing zeros and uses the locale's decimal sign, so -100 raw is "-0,01" in
// German. The fixed two decimals come from TwoDecimals.
TEST(ShownNumbers, UnitsAsWholeNumbersAndMoneyAsPlainDecimals) {
  EXPECT_EQ(invoices::UnitsText(0), "0");
  EXPECT_EQ(invoices::UnitsText(-32768), "-32768");
  EXPECT_EQ(invoices::AmountText(Currency::fromRaw(125000), Us()), "12.5");
  EXPECT_EQ(invoices::AmountText(Currency(), Us()), "0");
  EXPECT_EQ(invoices::AmountText(Currency::fromRaw(-100), money::MoneyLocale("de_DE")), "-0,01");
}

}  // namespace
