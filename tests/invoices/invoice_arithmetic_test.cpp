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

const money::MoneyLocale& Us() {
  static const money::MoneyLocale locale("en_US");
  return locale;
}

const money::MoneyLocale& German() {
  static const money::MoneyLocale locale("de_DE");
  return locale;
}

// A field counts as the number it shows once brought to two decimals; a text that shows
// as no number counts by its leading number.
TEST(LineTotalText, IsUnitsTimesPriceAsTheFieldsShowThem) {
  struct Case {
    const money::MoneyLocale& locale;
    const char* units;
    const char* price;
    const char* total;
  } const cases[] = {
      {Us(), "3", "1.1", "3.3"},              // 3.3000000000000003 in double, 15 digits shown
      {Us(), "", "5", "0"},                   // an empty field counts 0
      {Us(), "2", "", "0"},
      {Us(), "2.5", "2", "5"},                // units are not rounded for the line total
      {Us(), "12abc", "2", "24"},             // shows as typed: the leading number counts
      {Us(), "-2", "1.25", "-2.5"},
      {Us(), "1E5", "1E5", "10000000000"},
      {Us(), "2", "1,250.00", "2500"},        // shows as 1250.00
      {Us(), "4", "1,000.50", "4002"},
      {Us(), "3", "$5", "15"},                // shows as 5.00
      {Us(), "1,000", "2", "2000"},
      {Us(), "4", "1,5 kg", "4"},             // no amount: the comma ends the number
      {German(), "2", "1.250,00", "2500"},
      {German(), "2", "12,5", "25"},
      {German(), "12abc", "2", "24"},
      {German(), "2", "1.5", "3"},            // a plain number with a full stop, as shown
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LineTotalText(c.units, c.price, c.locale), c.total) << c.locale.id() << ": " << c.units << " x " << c.price;
  }
}

TEST(LineTotalText, BeyondTheDoubleRangeIsAnOverflowAndNoText) {
  EXPECT_THROW(LineTotalText("10", "1E308", Us()), MoneyError);
  EXPECT_THROW(LineTotalText("", "1E400", Us()), MoneyError);  // 0 times infinity
  EXPECT_THROW(LineTotalText("-1E308", "1E308", Us()), MoneyError);
}

TEST(SubtotalText, AddsTheFiveLineTotalsInLineOrder) {
  struct Case {
    std::array<std::string, 5> totals;
    const char* subtotal;
  } const cases[] = {
      {{"1.10", "2.20", "", "abc", "3"}, "6.3"},
      {{"0.10", "0.20", "", "", ""}, "0.3"},
      // In line order 1E16 + 1 is still 1E16, so the 1 is lost before -1E16 comes.
      {{"1E16", "1", "-1E16", "", ""}, "0"},
      {{"1", "1E16", "-1E16", "", ""}, "0"},
      {{"1E16", "-1E16", "1", "", ""}, "1"},
      {{"", "", "", "", ""}, "0"},
      {{"50", "-20.5", "0.00", "12abc", ""}, "41.5"},
      {{"1,000.00", "($20.00)", "", "", ""}, "980"},
  };
  for (const Case& c : cases) EXPECT_EQ(SubtotalText(c.totals, Us()), c.subtotal) << c.subtotal;
}

TEST(SubtotalText, BeyondTheDoubleRangeIsAnOverflow) {
  EXPECT_THROW(SubtotalText(std::array<std::string, 5>{"1E308", "1E308", "", "", ""}, Us()), MoneyError);
}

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
      {"0.1", "1,000.00", "100", "1100"},
  };
  for (const Case& c : cases) {
    const invoices::TaxTexts texts = TaxYesTexts(c.rate, c.subtotal, Us());
    EXPECT_EQ(texts.tax, c.tax) << c.rate;
    EXPECT_EQ(texts.total, c.total) << c.rate;
  }
  EXPECT_THROW(TaxYesTexts("1E300", "1E10", Us()), MoneyError);
}

TEST(TaxNoTexts, EmptiesTheTaxAndCopiesTheSubtotalAsItIs) {
  const invoices::TaxTexts texts = TaxNoTexts("100.00");
  EXPECT_EQ(texts.tax, "");
  EXPECT_EQ(texts.total, "100.00");
  EXPECT_EQ(TaxNoTexts("12abc").total, "12abc");
}

TEST(UnitsFromText, IsAWholeNumberWithinSixteenBitsOrNothing) {
  struct Case {
    const char* text;
    std::optional<std::int16_t> units;
  } const cases[] = {
      {"3", 3},            {"", 0},              {"12abc", 12},      {"32767", 32767},   {"-32768", -32768},
      {"-1E4", -10000},    {"&HFFFF", -1},       {"1,000", 1000},    {"3.0", 3},
      {"2.5", {}},         {"3.5", {}},          {"-2.5", {}},       {"2.51", {}},       {"32767.5", {}},
      {"99999", {}},       {"-32769", {}},       {"1E10", {}},       {"1E400", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(invoices::UnitsFromText(c.text, Us()), c.units) << c.text;
}

TEST(AmountFromText, IsTheNearestTenThousandthWithinTheCurrencyRange) {
  struct Case {
    const char* text;
    std::optional<std::int64_t> raw;
  } const cases[] = {
      {"12.5", 125000},
      {"", 0},
      {"abc", 0},
      {"3.30", 33000},
      {"0.00015", 2},  // halves to even
      {"0.00025", 2},
      {"-0.01", -100},
      {"922337203685477", 9223372036854770000},
      {"-922337203685477", -9223372036854770000},
      {"1E15", {}},
      {"-1E15", {}},
      {"1E400", {}},
      {"1,250.00", 12500000},
      {"($20.00)", -200000},
  };
  for (const Case& c : cases) {
    const std::optional<Currency> amount = invoices::AmountFromText(c.text, Us());
    ASSERT_EQ(amount.has_value(), c.raw.has_value()) << c.text;
    if (amount) {
      EXPECT_EQ(amount->raw(), *c.raw) << c.text;
    }
  }
}

TEST(ShownNumbers, UnitsAsWholeNumbersAndMoneyAsPlainDecimals) {
  EXPECT_EQ(invoices::UnitsText(0), "0");
  EXPECT_EQ(invoices::UnitsText(-32768), "-32768");
  EXPECT_EQ(invoices::AmountText(Currency::fromRaw(125000), Us()), "12.5");
  EXPECT_EQ(invoices::AmountText(Currency(), Us()), "0");
  EXPECT_EQ(invoices::AmountText(Currency::fromRaw(-100), money::MoneyLocale("de_DE")), "-0,01");
}

}  // namespace
