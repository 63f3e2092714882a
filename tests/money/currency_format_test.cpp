// The money format put together from its learned pieces gives ICU's own text, in every
// locale and for every kind of amount; where the pieces do not fit, ICU writes it.
#include <gtest/gtest.h>
#include <unicode/currunit.h>
#include <unicode/locid.h>
#include <unicode/numberformatter.h>
#include <unicode/ucurr.h>

#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "money/money_locale.h"
#include "money/money_text.h"

namespace {

using money::Currency;
using money::MoneyLocale;

// ICU's accounting money format, set up here as the program's format is described: the
// locale's currency, parentheses or the locale's sign for negatives, two decimals rounded
// half up.
std::string IcuMoney(const std::string& localeName, const std::string& plain) {
  const icu::Locale locale(localeName.c_str());
  UChar iso[4] = {};
  UErrorCode status = U_ZERO_ERROR;
  ucurr_forLocale(localeName.c_str(), iso, 4, &status);
  const icu::CurrencyUnit unit(iso, status);
  const auto formatter = icu::number::NumberFormatter::withLocale(locale)
                             .unit(unit)
                             .sign(UNUM_SIGN_ACCOUNTING)
                             .precision(icu::number::Precision::fixedFraction(2))
                             .roundingMode(UNUM_ROUND_HALFUP);
  std::string out;
  formatter.formatDecimal(plain.c_str(), status).toTempString(status).toUTF8String(out);
  EXPECT_TRUE(U_SUCCESS(status)) << u_errorName(status);
  return out;
}

// The raw amount rounded to cents, half away from zero (as every display pattern rounds),
// as the plain decimal ICU is given.
std::string PlainCents(std::int64_t raw) {
  const bool negative = raw < 0;
  const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(raw) : static_cast<std::uint64_t>(raw);
  const std::uint64_t cents = magnitude / 100 + (magnitude % 100 >= 50 ? 1 : 0);
  std::string fraction = std::to_string(cents % 100);
  fraction.insert(0, 2 - fraction.size(), '0');
  return (negative && cents != 0 ? "-" : "") + std::to_string(cents / 100) + "." + fraction;
}

std::vector<std::int64_t> Amounts() {
  std::vector<std::int64_t> amounts = {0,       1,        49,       50,         -50,     5000,  -5000, 12345000,
                                       -12345000, 10000000, 99995000, -99995000, 999999999950,
                                       std::numeric_limits<std::int64_t>::max(), std::numeric_limits<std::int64_t>::min()};
  std::mt19937_64 random(2024);
  for (int i = 0; i < 400; ++i) {
    // Every magnitude from cents to the top of the range.
    const int shift = static_cast<int>(random() % 63);
    amounts.push_back(static_cast<std::int64_t>(random() >> shift) * (i % 2 ? -1 : 1));
  }
  return amounts;
}

class CurrencyFormat : public ::testing::TestWithParam<const char*> {};

TEST_P(CurrencyFormat, IsIcusTextForEveryAmount) {
  const MoneyLocale locale(GetParam());
  for (std::int64_t raw : Amounts()) {
    ASSERT_EQ(money::FormatText(Currency::fromRaw(raw), "Currency", locale), IcuMoney(locale.id(), PlainCents(raw)))
        << raw;
  }
  // Texts beyond the money range too.
  const std::pair<const char*, const char*> texts[] = {{"123456789012345678901.125", "123456789012345678901.13"},
                                                       {"-9999999999999999.995", "-10000000000000000.00"},
                                                       {"-0.004", "0.00"}};
  for (const auto& [text, cents] : texts) {
    ASSERT_EQ(money::FormatText(text, "Currency", locale), IcuMoney(locale.id(), cents)) << text;
  }
}

INSTANTIATE_TEST_SUITE_P(Locales, CurrencyFormat,
                         ::testing::Values("en_US", "de_DE", "fr_FR", "de_CH", "en_IN", "es_ES", "ja_JP", "nl_NL",
                                           "ar_EG", "pt_BR", "en_GB", "sv_SE", "hi_IN", "fa_IR"),
                         [](const auto& info) { return std::string(info.param); });

// The common shapes are put together directly; the others are left to ICU.
TEST(CurrencyFormat, IsPutTogetherDirectlyWhereTheLocalesShapeAllowsIt) {
  EXPECT_TRUE(MoneyLocale("en_US").impl().currencyLayout.fast);
  EXPECT_TRUE(MoneyLocale("de_DE").impl().currencyLayout.fast);
  EXPECT_TRUE(MoneyLocale("fr_FR").impl().currencyLayout.fast);
  EXPECT_TRUE(MoneyLocale("de_CH").impl().currencyLayout.fast);
  EXPECT_FALSE(MoneyLocale("hi_IN").impl().currencyLayout.fast) << "groups of two above the thousands";
  EXPECT_FALSE(MoneyLocale("ar_EG").impl().currencyLayout.fast) << "digits of its own";
  EXPECT_FALSE(MoneyLocale("es_ES").impl().currencyLayout.fast) << "no group in four-digit amounts";
}

}  // namespace
