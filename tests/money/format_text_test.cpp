/*
 * Checks how FormatText displays texts, Currency amounts and doubles under the patterns "0.00",
 * "$0.00" and "currency". Each table row holds one value with its three expected forms, and
 * expectShown compares them. The first two patterns use a full stop and no grouping in the tested
 * locales, while "currency" follows the locale's separators, currency sign and negative form. Text
 * that cannot be read comes back unchanged, but a double without a finite value or an unknown
 * pattern raises an error.
 */
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>

#include "money/money_text.h"

namespace money {
namespace {

// The three display patterns of one value.
struct Shown {
  std::string fixed;     // "0.00"
  std::string dollar;    // "$0.00"
  std::string currency;  // "currency"
};

// The parameter is a template, so the type of the argument selects the FormatText overload under
// test. "Currency" with a capital is accepted as a second spelling, although "CURRENCY" is refused
// further down.
void expectShown(auto value, const MoneyLocale& locale, const Shown& shown) {
  EXPECT_EQ(FormatText(value, "0.00", locale), shown.fixed);
  EXPECT_EQ(FormatText(value, "$0.00", locale), shown.dollar);
  EXPECT_EQ(FormatText(value, "currency", locale), shown.currency);
  EXPECT_EQ(FormatText(value, "Currency", locale), shown.currency);
}

TEST(FormatText, ShowsTextsInEveryPattern) {
  const MoneyLocale us("en_US");
  struct Case {
    std::string text;
    Shown shown;
  };
  // 2.665 separates this rounding from halves to even: 266.5 hundredths becomes 267, where the
  // even choice would be 266. The sign is settled after rounding, so "-0.004" shows as 0.00
  // without a minus while "-0.005" keeps it.
  const Case cases[] = {
      {"1234.5", {"1234.50", "$1234.50", "$1,234.50"}},
      {"-20", {"-20.00", "-$20.00", "($20.00)"}},
      {" 42 ", {"42.00", "$42.00", "$42.00"}},
      {"1.5E3", {"1500.00", "$1500.00", "$1,500.00"}},
      {"+.5", {"0.50", "$0.50", "$0.50"}},
      {"0", {"0.00", "$0.00", "$0.00"}},
      // Two-place display rounding is half away from zero on the exact decimal.
      {"2.675", {"2.68", "$2.68", "$2.68"}},
      {"-2.675", {"-2.68", "-$2.68", "($2.68)"}},
      {"0.005", {"0.01", "$0.01", "$0.01"}},
      {"-0.005", {"-0.01", "-$0.01", "($0.01)"}},
      {"2.665", {"2.67", "$2.67", "$2.67"}},
      {"2.6749999", {"2.67", "$2.67", "$2.67"}},
      {"-0.004", {"0.00", "$0.00", "$0.00"}},
      {"9.995", {"10.00", "$10.00", "$10.00"}},
      // Locale money text is read when the text is not a plain number.
      {"$1,234.50", {"1234.50", "$1234.50", "$1,234.50"}},
      {"(20.00)", {"-20.00", "-$20.00", "($20.00)"}},
      // Display has no Currency range limit.
      {"123456789012345678901234567890.125",
       {"123456789012345678901234567890.13", "$123456789012345678901234567890.13",
        "$123,456,789,012,345,678,901,234,567,890.13"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Without the explicit view, the template parameter would be deduced as std::string.
    expectShown(std::string_view(c.text), us, c.shown);
  }
}

TEST(FormatText, LeavesTextsThatAreNoNumberAsTheyAre) {
  const MoneyLocale us("en_US");
  // "1E999999" is well formed, yet it is left alone and not written out with a million digits. "5
  // €" stays as it is because the euro is not the currency of en_US.
  for (const char* text : {"", "  ", "abc", "12abc", "1.2.3", "-", "$", "5 €", "1E999999"}) {
    SCOPED_TRACE(text);
    for (const char* pattern : {"0.00", "$0.00", "currency"}) EXPECT_EQ(FormatText(std::string_view(text), pattern, us), text);
  }
}

TEST(FormatText, ReadsPlainNumbersBeforeLocaleTextInGerman) {
  const MoneyLocale german("de_DE");
  // "1234.5" is a valid plain number and is taken as such; read as German money its full stop
  // would group digits and the amount would be 12345. "1.234,50 €" fails as a plain number and so
  // reaches the German reading.
  EXPECT_EQ(FormatText(std::string_view("1234.5"), "currency", german), "1.234,50\u00A0€");
  EXPECT_EQ(FormatText(std::string_view("1.234,50 €"), "0.00", german), "1234.50");
  EXPECT_EQ(FormatText(std::string_view("-2,675"), "$0.00", german), "-$2.68");
  EXPECT_EQ(FormatText(std::string_view("-1234.5"), "currency", german), "-1.234,50\u00A0€");
  EXPECT_EQ(FormatText(std::string_view("-0.001"), "currency", german), "0,00\u00A0€");
}

TEST(FormatText, ShowsCurrencyAmounts) {
  const MoneyLocale us("en_US");
  struct Case {
    std::int64_t raw;
    Shown shown;
  };
  // The raw count is rounded to hundredths, halves away from zero: 26750 is 267.5 hundredths and
  // shows as 2.68, 26749 as 2.67. The two ends of the range differ in their last digit but both
  // show .58.
  const Case cases[] = {
      {0, {"0.00", "$0.00", "$0.00"}},
      {12345000, {"1234.50", "$1234.50", "$1,234.50"}},
      {-200000, {"-20.00", "-$20.00", "($20.00)"}},
      {26750, {"2.68", "$2.68", "$2.68"}},
      {-26750, {"-2.68", "-$2.68", "($2.68)"}},
      {26749, {"2.67", "$2.67", "$2.67"}},
      {50, {"0.01", "$0.01", "$0.01"}},
      {-49, {"0.00", "$0.00", "$0.00"}},
      {std::numeric_limits<std::int64_t>::max(),
       {"922337203685477.58", "$922337203685477.58", "$922,337,203,685,477.58"}},
      {std::numeric_limits<std::int64_t>::min(),
       {"-922337203685477.58", "-$922337203685477.58", "($922,337,203,685,477.58)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.raw);
    expectShown(Currency::fromRaw(c.raw), us, c.shown);
  }
}

TEST(FormatText, ShowsTheGermanAndFrenchCurrencyForms) {
  const MoneyLocale german("de_DE");
  const MoneyLocale french("fr_FR");
  EXPECT_EQ(FormatText(Currency::fromRaw(12345000), "currency", german), "1.234,50\u00A0€");
  EXPECT_EQ(FormatText(Currency::fromRaw(-12345000), "currency", german), "-1.234,50\u00A0€");
  // The locale has no influence on "0.00": the decimal separator stays a full stop and no digits
  // are grouped.
  EXPECT_EQ(FormatText(Currency::fromRaw(-12345000), "0.00", german), "-1234.50");
  EXPECT_EQ(FormatText(Currency::fromRaw(12345000), "currency", french), "1\u202F234,50\u00A0€");
  // French negatives go into parentheses while German ones take a leading minus, so the negative
  // form has to come from the locale.
  EXPECT_EQ(FormatText(Currency::fromRaw(-12345000), "currency", french), "(1\u202F234,50\u00A0€)");
}

// Taking fifteen digits first and rounding to two places afterwards is what makes 2.675 show as
// 2.68; rounding the stored binary value directly would give 2.67. 1e20 is written out in full,
// not with an exponent.
TEST(FormatText, ShowsDoublesByTheirFifteenDigitDecimal) {
  const MoneyLocale us("en_US");
  struct Case {
    double value;
    Shown shown;
  };
  // 2.675 and 1.005 are stored a little below the half; at fifteen digits they are halves.
  const Case cases[] = {
      {2.675, {"2.68", "$2.68", "$2.68"}},
      {1.005, {"1.01", "$1.01", "$1.01"}},
      {-2.675, {"-2.68", "-$2.68", "($2.68)"}},
      {0.1 + 0.2, {"0.30", "$0.30", "$0.30"}},
      {1234.5, {"1234.50", "$1234.50", "$1,234.50"}},
      {-0.0, {"0.00", "$0.00", "$0.00"}},
      {-0.001, {"0.00", "$0.00", "$0.00"}},
      {1e20, {"100000000000000000000.00", "$100000000000000000000.00", "$100,000,000,000,000,000,000.00"}},
      {1.5e-5, {"0.00", "$0.00", "$0.00"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    expectShown(c.value, us, c.shown);
  }
  // These values have no decimal digits to show, and unlike unreadable text there is no original
  // text to hand back.
  for (double value : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
    EXPECT_THROW(FormatText(value, "0.00", us), MoneyError);
  }
}

TEST(FormatText, RejectsUnknownPatterns) {
  const MoneyLocale us("en_US");
  // A pattern has to match exactly, down to the trailing blank in "$0.00 ". It is judged whatever
  // the value: "abc" would otherwise be returned unchanged and hide the mistake. The exception is
  // std::invalid_argument, which keeps a wrong pattern apart from a bad amount.
  for (const char* pattern : {"", "0.0", "#,##0.00", "CURRENCY", "$0.00 "}) {
    SCOPED_TRACE(pattern);
    EXPECT_THROW(FormatText(std::string_view("1"), pattern, us), std::invalid_argument);
    EXPECT_THROW(FormatText(std::string_view("abc"), pattern, us), std::invalid_argument);
    EXPECT_THROW(FormatText(Currency(), pattern, us), std::invalid_argument);
    EXPECT_THROW(FormatText(1.0, pattern, us), std::invalid_argument);
  }
}

}  // namespace
}  // namespace money
