/*
 * Checks how money text in a given locale becomes a Currency, whose raw count is in
 * ten-thousandths of a unit. Most tests hand a locale and a table of texts to expectReadings or
 * expectRejections, which read the rows one at a time and catch MoneyError inside the loop, so one
 * bad row does not hide the rest. A parameterised suite sends amounts out through FormatText and
 * back through CurrencyFromText, once for each listed locale. The last test covers
 * CurrencyFromShownText, which tries a plain number before the locale's own money text.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "money/money_text.h"

namespace money {
namespace {

// The expected raw value counts ten-thousandths, so "1234.5" must give 12345000.
struct Reading {
  std::string text;
  std::int64_t raw;
};

// The kind matters as much as the refusal: TypeMismatch stands for text that is not money in the
// locale, Overflow for well-formed money outside the 64-bit range.
struct Rejection {
  std::string text;
  MoneyErrorKind kind;
};

void expectReadings(const MoneyLocale& locale, const std::vector<Reading>& readings) {
  for (const Reading& r : readings) {
    // The rows share one EXPECT line, so a failure could not be told from its neighbours without
    // the text and locale in the trace.
    SCOPED_TRACE("\"" + r.text + "\" in " + locale.id());
    try {
      EXPECT_EQ(CurrencyFromText(r.text, locale).raw(), r.raw);
    } catch (const MoneyError& error) {
      // Only MoneyError is turned into a row failure; an exception of another type leaves the loop
      // and ends the test.
      ADD_FAILURE() << "raised " << error.what();
    }
  }
}

void expectRejections(const MoneyLocale& locale, const std::vector<Rejection>& rejections) {
  for (const Rejection& r : rejections) {
    SCOPED_TRACE("\"" + r.text + "\" in " + locale.id());
    try {
      // Control gets past this line only if the text was wrongly accepted; the value is kept so
      // that the failure can say what it was read as.
      const Currency value = CurrencyFromText(r.text, locale);
      ADD_FAILURE() << "read as " << value.raw();
    } catch (const MoneyError& error) {
      EXPECT_EQ(error.kind(), r.kind);
    }
  }
}

TEST(CurrencyFromText, ReadsUsMoneyText) {
  // A minus may stand before or after the currency sign or at the very end, and parentheses negate
  // too. U+2212 counts as a minus, and blanks, tabs and U+00A0 around the amount are skipped. The
  // exponent is applied before scaling: "1.5e-3" is 0.0015, hence 15 ten-thousandths. An amount
  // too small to show, such as "1E-30", becomes 0 and raises nothing.
  expectReadings(MoneyLocale("en_US"),
                 {
                     {"-20", -200000},           {"(20.00)", -200000},      {"($20.00)", -200000},
                     {"-$20.00", -200000},       {"$-20.00", -200000},      {"20-", -200000},
                     {"$20.00-", -200000},       {"\u2212" "20", -200000},  {"( $ 20 )", -200000},
                     {" $1,234.50 ", 12345000},  {"\t$1,234.50\u00A0", 12345000}, {"1234.5", 12345000},
                     {"1,234.5", 12345000},      {"1,234,567.891234", 12345678912}, {"+7", 70000},
                     {"$ +7", 70000},            {"USD 5", 50000},          {"5USD", 50000},
                     {"$.5", 5000},              {"5.", 50000},             {"0", 0},
                     {"-0.00", 0},               {"1.5E3", 15000000},       {"1.5e-3", 15},
                     {"-1.5E+3", -15000000},     {"$1E2", 1000000},         {"1E-30", 0},
                 });
}

TEST(CurrencyFromText, RoundsToFourPlacesHalvesToEven) {
  // Two hundred zeros go far past the precision of a double or a 64-bit integer, so a reader that
  // cut the digits short would lose the last one.
  const std::string manyZeros(200, '0');
  // In ten-thousandths, 0.00015 is 1.5 and 0.00025 is 2.5, and both go to the even 2, while
  // 0.000250001 lies past the half and goes to 3. Negative amounts mirror this. 1.00005 is 10000.5
  // and stays at 10000 until a nonzero digit follows, however late, and then becomes 10001.
  expectReadings(MoneyLocale("en_US"),
                 {
                     {"0.00005", 0},
                     {"0.00015", 2},
                     {"0.00025", 2},
                     {"0.000250001", 3},
                     {"-0.00015", -2},
                     {"-0.00025", -2},
                     {"-0.000051", -1},
                     {"1.23449", 12345},
                     // Exact however long the text: the deciding digit may come very late.
                     {"1.00005" + manyZeros, 10000},
                     {"1.00005" + manyZeros + "1", 10001},
                     {"0.0000" + manyZeros + "9", 0},
                 });
}

TEST(CurrencyFromText, ReadsTheLimitsAndNothingBeyond) {
  const MoneyLocale us("en_US");
  // The negative side reaches one ten-thousandth further than the positive one, so the sign has to
  // be known before the range is judged: 922,337,203,685,477.5808 fits here only because its
  // parentheses make it negative. The amount ending in .58065 is a half, 9223372036854775806.5,
  // and goes down to the even count, which keeps it inside the range.
  expectReadings(us, {
                         {"922337203685477.5807", std::numeric_limits<std::int64_t>::max()},
                         {"-922337203685477.5808", std::numeric_limits<std::int64_t>::min()},
                         {"$922,337,203,685,477.58065", 9223372036854775806},
                         {"(922,337,203,685,477.5808)", std::numeric_limits<std::int64_t>::min()},
                         {"9.223372036854775807E14", std::numeric_limits<std::int64_t>::max()},
                     });
  // The range is judged after rounding: .58075 is 9223372036854775807.5 ten-thousandths, whose
  // even neighbour is one above the maximum. The 2^64 row would wrap to 0 in an unsigned 64-bit
  // count and pass unnoticed, and the exponent of forty nines would not fit an integer if it were
  // gathered without a limit.
  expectRejections(us, {
                           {"922337203685477.5808", MoneyErrorKind::Overflow},
                           {"-922337203685477.5809", MoneyErrorKind::Overflow},
                           {"922337203685477.58075", MoneyErrorKind::Overflow},  // rounds up to .5808
                           {"1E30", MoneyErrorKind::Overflow},
                           {"-1E30", MoneyErrorKind::Overflow},
                           {"1E15", MoneyErrorKind::Overflow},
                           {"1844674407370955.1616", MoneyErrorKind::Overflow},  // 2^64 ten-thousandths
                           {"1E" + std::string(40, '9'), MoneyErrorKind::Overflow},
                           {"1" + std::string(300, '0'), MoneyErrorKind::Overflow},
                       });
}

TEST(CurrencyFromText, RejectsWhatIsNotMoneyText) {
  // At most one sign is allowed, and parentheses count as one, so "(-5)" and "+5-" fail. The same
  // goes for the currency mark: "$5 USD" has two. A grouping comma needs a digit on both sides and
  // may not follow the decimal point. "&HFF" is refused here although NumericValue reads it as
  // 255.
  expectRejections(MoneyLocale("en_US"),
                   {
                       {"", MoneyErrorKind::TypeMismatch},       {"   ", MoneyErrorKind::TypeMismatch},
                       {"abc", MoneyErrorKind::TypeMismatch},    {"-", MoneyErrorKind::TypeMismatch},
                       {"$", MoneyErrorKind::TypeMismatch},      {"()", MoneyErrorKind::TypeMismatch},
                       {"($)", MoneyErrorKind::TypeMismatch},    {"-$", MoneyErrorKind::TypeMismatch},
                       {".", MoneyErrorKind::TypeMismatch},      {"1.2.3", MoneyErrorKind::TypeMismatch},
                       {"--5", MoneyErrorKind::TypeMismatch},    {"-5-", MoneyErrorKind::TypeMismatch},
                       {"+5-", MoneyErrorKind::TypeMismatch},    {"(-5)", MoneyErrorKind::TypeMismatch},
                       {"(5", MoneyErrorKind::TypeMismatch},     {"$$5", MoneyErrorKind::TypeMismatch},
                       {"$5 USD", MoneyErrorKind::TypeMismatch}, {"12abc", MoneyErrorKind::TypeMismatch},
                       {"1 234", MoneyErrorKind::TypeMismatch},  {"1,,234", MoneyErrorKind::TypeMismatch},
                       {",123", MoneyErrorKind::TypeMismatch},   {"123,", MoneyErrorKind::TypeMismatch},
                       {"1.5,0", MoneyErrorKind::TypeMismatch},  {"1E", MoneyErrorKind::TypeMismatch},
                       {"E5", MoneyErrorKind::TypeMismatch},     {"5 €", MoneyErrorKind::TypeMismatch},
                       {"&HFF", MoneyErrorKind::TypeMismatch},   {"1E5.5", MoneyErrorKind::TypeMismatch},
                   });
}

TEST(CurrencyFromText, ReadsGermanMoneyText) {
  const MoneyLocale german("de_DE.UTF-8");
  // The currency may be the sign or the three-letter code, on either side of the number, and the
  // minus may stand between them, as in "EUR-5". A plain blank and U+00A0 are equally good before
  // the euro sign.
  expectReadings(german, {
                             {"1.234,50 €", 12345000},
                             {"1.234,50\u00A0€", 12345000},
                             {"-1.234,50\u00A0€", -12345000},
                             {"1234,5", 12345000},
                             {"€ 5", 50000},
                             {"5 EUR", 50000},
                             {"EUR-5", -50000},
                             {"1,5E3", 15000000},
                             {"0,00015", 2},
                             // The full stop groups digits in this locale, wherever it stands.
                             {"1.5", 150000},
                         });
  // Only the locale's own currency is accepted, so "$5" fails here although en_US reads it.
  // "1,2,3" fails because the comma is the decimal separator and may occur once.
  expectRejections(german, {
                               {"1,2,3", MoneyErrorKind::TypeMismatch},
                               {"$5", MoneyErrorKind::TypeMismatch},
                               {"5 €€", MoneyErrorKind::TypeMismatch},
                           });
}

TEST(CurrencyFromText, TakesAnyBlankAsGroupingWhereTheLocaleGroupsWithOne) {
  const MoneyLocale french("fr_FR");
  // FormatText writes U+202F between French digit groups, but people type a plain blank or paste
  // U+00A0, and each of them has to group. Both negative forms are read: the parentheses that
  // "currency" writes and a leading minus.
  expectReadings(french, {
                             {"1\u202F234,50\u00A0€", 12345000},
                             {"1\u00A0234,50 €", 12345000},
                             {"1 234 567,5 €", 12345675000},
                             {"(1\u202F234,50\u00A0€)", -12345000},
                             {"-1 234,50 €", -12345000},
                         });
  // Blanks follow the same rule as the grouping comma in en_US: two in a row enclose an empty
  // group, and one before the decimal comma has no digit after it.
  expectRejections(french, {
                               {"1  234", MoneyErrorKind::TypeMismatch},
                               {"1 234 ,5", MoneyErrorKind::TypeMismatch},
                           });
}

// Everything "currency" writes reads back as the amount it showed, in each locale the
// program supports. The table gives each amount and the two-place amount it shows.
class CurrencyRoundTrip : public testing::TestWithParam<const char*> {};

TEST_P(CurrencyRoundTrip, ReadsBackEveryCurrencyText) {
  const MoneyLocale locale(GetParam());
  struct Case {
    std::int64_t raw;
    std::int64_t shown;
  };
  // The second column is the first rounded to hundreds of ten-thousandths, halves away from zero:
  // 50 shows as 0.01 and returns as 100, while 49 and -49 show as zero and return as 0. Both ends
  // of the range round towards zero, to 9223372036854775800 and its negative, so what is shown
  // there can still be read without overflow.
  const Case cases[] = {
      {0, 0},
      {1, 0},
      {49, 0},
      {-49, 0},
      {50, 100},
      {-50, -100},
      {26750, 26800},
      {-26750, -26800},
      {12345000, 12345000},
      {-12345000, -12345000},
      {-200000, -200000},
      {9999999999, 10000000000},
      {1234567890123400, 1234567890123400},
      {9223372036854775700, 9223372036854775700},
      {-9223372036854775700, -9223372036854775700},
      {std::numeric_limits<std::int64_t>::min(), -9223372036854775800},
      {std::numeric_limits<std::int64_t>::max(), 9223372036854775800},
  };
  for (const Case& c : cases) {
    const std::string text = FormatText(Currency::fromRaw(c.raw), "currency", locale);
    SCOPED_TRACE(text);
    try {
      EXPECT_EQ(CurrencyFromText(text, locale).raw(), c.shown);
    } catch (const MoneyError& error) {
      ADD_FAILURE() << "raised " << error.what();
    }
  }
}

// The expected column is the same for each locale, so a currency usually shown without decimals,
// such as the yen, must still get two places, or 50 could not return as 100. The list mixes
// separators, sign positions, Indian grouping and right-to-left scripts.
INSTANTIATE_TEST_SUITE_P(Locales, CurrencyRoundTrip,
                         testing::Values("en_US", "de_DE", "fr_FR", "de_CH", "nl_NL", "sv_SE", "en_IN", "ja_JP",
                                         "he_IL", "ar_EG", "fa_IR"));

}  // namespace
}  // namespace money

namespace money {
namespace {

// A field showing money in the "0.00" form shows a full stop in every locale: the shown
// reading takes a plain number first, then the locale's money text, exactly as the
// locale's reading does, and refuses anything else.
TEST(CurrencyFromShownText, ReadsAPlainNumberOrLocaleMoneyTextAndNothingElse) {
  const MoneyLocale us("en_US");
  const MoneyLocale german("de_DE");
  // The rows hold references to the two locales above, which must therefore outlive the table.
  // German "1234.50" tells the two readers apart: taken as a plain number it gives 12345000,
  // whereas CurrencyFromText would treat the full stop as grouping and read 123450 euros.
  // "1.250,00" is no plain number and falls through to the German reading.
  const struct {
    const MoneyLocale& locale;
    const char* text;
    std::int64_t raw;
  } readings[] = {
      {us, "1,250.00", 12500000}, {us, "($20.00)", -200000}, {us, " 45.555 ", 455550}, {us, "0.00015", 2},
      {us, "1.5E3", 15000000},    {german, "1234.50", 12345000}, {german, "1.250,00", 12500000},
      {german, "-2,5", -25000},
  };
  for (const auto& r : readings) EXPECT_EQ(CurrencyFromShownText(r.text, r.locale).raw(), r.raw) << r.text;
  // "1E400" is beyond even a double, and must still be reported as Overflow and not as text that
  // is no number. The second character of "5O.00" is a letter.
  const struct {
    const char* text;
    MoneyErrorKind kind;
  } rejections[] = {{"", MoneyErrorKind::TypeMismatch},    {"12a", MoneyErrorKind::TypeMismatch},
                    {"5O.00", MoneyErrorKind::TypeMismatch}, {"$75.5x", MoneyErrorKind::TypeMismatch},
                    {"1E400", MoneyErrorKind::Overflow},     {"1E15", MoneyErrorKind::Overflow}};
  for (const auto& r : rejections) {
    try {
      // The failure is recorded only once its whole message has been built, so when
      // CurrencyFromShownText throws, as it should, control goes to the catch block with nothing
      // reported.
      ADD_FAILURE() << r.text << " read as " << CurrencyFromShownText(r.text, us).raw();
    } catch (const MoneyError& e) {
      EXPECT_EQ(e.kind(), r.kind) << r.text;
    }
  }
}

}  // namespace
}  // namespace money
