// Delimited text for spreadsheets: the bytes of a row, amounts read from what the grids
// show, and the extension a file name gets.
#include "kit/delimited_text.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "records/code_page.h"

namespace {

using kit::DelimitedFormat;

struct Cell {
  bool amount;
  std::string text;
};
Cell T(std::string text) { return {false, std::move(text)}; }
Cell A(std::string number) { return {true, std::move(number)}; }

struct RowCase {
  const char* name;
  DelimitedFormat format;
  std::vector<Cell> cells;
  std::string bytes;  // the row as written, by hand
  friend void PrintTo(const RowCase& c, std::ostream* out) { *out << c.name; }
};

// The two file formats, and the clipboard's.
const DelimitedFormat Commas = kit::CommaFile();
const DelimitedFormat Semicolons = kit::SemicolonFile(",");
const DelimitedFormat Tabs{'\t', ".", ""};

class Row : public ::testing::TestWithParam<RowCase> {};

TEST_P(Row, IsWrittenAsASpreadsheetReadsIt) {
  kit::DelimitedText out(GetParam().format);
  for (const Cell& cell : GetParam().cells) cell.amount ? out.amount(cell.text) : out.text(cell.text);
  out.endRow();
  EXPECT_EQ(out.bytes(), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(
    DelimitedText, Row,
    ::testing::Values(
        RowCase{"PlainTextsAndEmptyCellsBare", Commas, {T("Acme"), T(""), T("INV-1"), T("")}, "Acme,,INV-1,\r\n"},
        // A spreadsheet may split a file on comma, semicolon and tab at once.
        RowCase{"EverySeparatorIsQuoted", Commas, {T("Smith, Jones"), T("a;b"), T("a\tb")},
                "\"Smith, Jones\",\"a;b\",\"a\tb\"\r\n"},
        RowCase{"ACharacterAskingForQuotesLastOrAloneIsQuoted", Commas, {T("Smith,"), T("say \""), T(";")},
                "\"Smith,\",\"say \"\"\",\";\"\r\n"},
        RowCase{"QuotesAreDoubledInsideQuotes", Commas, {T("The \"Best\" Shop")}, "\"The \"\"Best\"\" Shop\"\r\n"},
        RowCase{"LineBreaksAreQuoted", Commas, {T("one\ntwo"), T("one\r\ntwo")}, "\"one\ntwo\",\"one\r\ntwo\"\r\n"},
        RowCase{"FormulaStartsGetAnApostrophe", Commas, {T("=1+2"), T("+44"), T("-x"), T("@a"), T("\tt")},
                "'=1+2,'+44,'-x,'@a,\"'\tt\"\r\n"},
        RowCase{"AnApostropheGoesInsideTheQuotes", Commas, {T("=SUM(A1,A2)"), T("\rx")},
                "\"'=SUM(A1,A2)\",\"'\rx\"\r\n"},
        RowCase{"AFormulaSignLaterInTheTextIsNoFormula", Commas, {T("a=b"), T("x-1")}, "a=b,x-1\r\n"},
        RowCase{"LettersBeyondAsciiPassAsUtf8", Commas, {T("Café €")}, "Café €\r\n"},
        RowCase{"AmountsAreBareNumbers", Commas, {A("-1234.50"), A("0.00")}, "-1234.50,0.00\r\n"},
        RowCase{"SemicolonsQuoteEverySeparatorAndTheDecimalComma", Semicolons,
                {T("Smith, Jones"), T("a;b"), A("-1234.50"), A("20")}, "\"Smith, Jones\";\"a;b\";\"-1234,50\";20\r\n"},
        RowCase{"TabsQuoteTabs", Tabs, {T("a\tb"), T("c,d"), A("20.50")}, "\"a\tb\"\tc,d\t20.50\r\n"}),
    [](const ::testing::TestParamInfo<RowCase>& info) { return std::string(info.param.name); });

// A text in the record files' code page is written as its UTF-8 would be, in every format:
// quoted, its quotes doubled, an apostrophe before a formula, wherever the bytes beyond
// ASCII stand.
TEST(DelimitedText, WritesACodePageTextAsItsUtf8) {
  struct Case {
    std::string bytes;  // in the code page
    std::string cell;   // in a file with commas, by hand
  };
  const Case cases[] = {
      {"Caf\xE9", "Caf\xC3\xA9"},
      {"\xC9lan Supply Company", "\xC3\x89lan Supply Company"},
      {"Caf\xE9, Bar", "\"Caf\xC3\xA9, Bar\""},
      {"\x93" "Best\x94 \"x\"", "\"\xE2\x80\x9C" "Best\xE2\x80\x9D \"\"x\"\"\""},
      {"Stra\xDF" "e\r\nNo. 5", "\"Stra\xC3\x9F" "e\r\nNo. 5\""},
      {"=\xE9", "'=\xC3\xA9"},
      {"-\xE9;x", "\"'-\xC3\xA9;x\""},
      {"\xE9\t", "\"\xC3\xA9\t\""},
      {"\xE9", "\xC3\xA9"},
  };
  for (const Case& c : cases) {
    kit::DelimitedText out(Commas);
    out.text("a");
    out.codePageText(c.bytes);
    out.endRow();
    EXPECT_EQ(out.bytes(), "a," + c.cell + "\r\n") << c.bytes;
  }
  // The same bytes as the UTF-8 text gives, in the other formats too; one whose separator is
  // a byte beyond ASCII quotes a text whose UTF-8 holds that byte (\xE9 is \xC3\xA9).
  const DelimitedFormat formats[] = {Semicolons, Tabs, {'\xA9', ".", ""}};
  for (const DelimitedFormat& format : formats) {
    for (const Case& c : cases) {
      kit::DelimitedText fromCodePage(format);
      fromCodePage.codePageText(c.bytes);
      kit::DelimitedText fromUtf8(format);
      fromUtf8.text(records::FromCodePage(c.bytes));
      EXPECT_EQ(fromCodePage.bytes(), fromUtf8.bytes()) << c.bytes << " with " << int(static_cast<unsigned char>(format.separator));
    }
  }
  kit::DelimitedText highSeparator({'\xA9', ".", ""});
  highSeparator.codePageText("Caf\xE9");
  EXPECT_EQ(highSeparator.bytes(), "\"Caf\xC3\xA9\"");
}

// A text handed on in pieces: each ends with a row, and together they are the text made
// whole.
TEST(DelimitedText, HandsItsTextOnInPiecesOfWholeRows) {
  const auto write = [](kit::DelimitedText& out) {
    for (int row = 1; row <= 5; ++row) {
      out.text("row " + std::to_string(row));
      out.amount(money::Currency::fromRaw(12345 * row));
      out.endRow();
    }
  };
  std::vector<std::string> pieces;
  kit::DelimitedText out(Commas);
  out.bytes() = "BOM";
  out.handPiecesTo([&](std::string_view piece) { pieces.emplace_back(piece); }, 30);
  write(out);
  out.flush();
  EXPECT_EQ(pieces, (std::vector<std::string>{"BOMrow 1,1.23\r\nrow 2,2.47\r\nrow 3,3.70\r\n", "row 4,4.94\r\nrow 5,6.17\r\n"}));
  out.flush();
  EXPECT_EQ(pieces.size(), 2u) << "nothing left to hand on";
}

struct AmountCase {
  const char* name;
  const char* locale;
  std::string cell;
  std::optional<std::string> number;
  friend void PrintTo(const AmountCase& c, std::ostream* out) { *out << c.name; }
};

class Amount : public ::testing::TestWithParam<AmountCase> {};

TEST_P(Amount, IsReadAsAPlainNumber) {
  EXPECT_EQ(kit::AmountAsPlainNumber(GetParam().cell, money::MoneyLocale(GetParam().locale)), GetParam().number);
}

// The schedule's and the receipts' money text as this locale writes it.
std::string Money(std::int64_t raw, const char* locale) {
  return money::FormatText(money::Currency::fromRaw(raw), "Currency", money::MoneyLocale(locale));
}

INSTANTIATE_TEST_SUITE_P(
    Cells, Amount,
    ::testing::Values(
        AmountCase{"JournalDollars", "en_US", "$1234.50", "1234.50"},
        AmountCase{"JournalNegativeDollars", "en_US", "-$20.50", "-20.50"},
        AmountCase{"JournalDollarsInGermany", "de_DE", "$1234.50", "1234.50"},
        AmountCase{"JournalTotalBeyondTheMoneyRange", "de_DE", "-$1844674407370955.16", "-1844674407370955.16"},
        AmountCase{"CurrencyFormat", "en_US", Money(12345000, "en_US"), "1234.50"},
        AmountCase{"CurrencyFormatInParentheses", "en_US", Money(-205000, "en_US"), "-20.50"},
        AmountCase{"CurrencyTotalBeyondTheMoneyRange", "en_US", "$1,844,674,407,370,955.16", "1844674407370955.16"},
        AmountCase{"GermanMoney", "de_DE", Money(12345000, "de_DE"), "1234.50"},
        AmountCase{"GermanNegativeMoney", "de_DE", Money(-205000, "de_DE"), "-20.50"},
        AmountCase{"EmptyCell", "en_US", "", std::nullopt},
        AmountCase{"AWord", "en_US", "Totals", std::nullopt},
        AmountCase{"ADollarSignAlone", "en_US", "$", std::nullopt},
        AmountCase{"TwoMinusSigns", "en_US", "-$-5.00", std::nullopt}),
    [](const ::testing::TestParamInfo<AmountCase>& info) { return std::string(info.param.name); });

// An amount a list gives straight from a record is written as the cell that shows it
// would be: whatever the pattern and the locale, rounded the same way.
TEST(AmountOfAValue, IsTheNumberItsShownCellReadsAs) {
  const std::int64_t Min = std::numeric_limits<std::int64_t>::min();
  const std::int64_t Max = std::numeric_limits<std::int64_t>::max();
  const std::int64_t values[] = {0,     1,        49,      50,      -49,     -50,       -51,      9950,
                                 -9950, 12345000, -205000, 1234567, 9999950, -9999950, Max,      Min,
                                 Min + 1, 123456789012345678};
  for (const char* locale : {"en_US", "de_DE"}) {
    const money::MoneyLocale money(locale);
    for (const char* pattern : {"$0.00", "Currency"}) {
      for (const std::int64_t raw : values) {
        const money::Currency value = money::Currency::fromRaw(raw);
        kit::DelimitedText out(Commas);
        out.amount(value);
        const std::optional<std::string> shown = kit::AmountAsPlainNumber(money::FormatText(value, pattern, money), money);
        ASSERT_TRUE(shown) << raw;
        EXPECT_EQ(out.bytes(), *shown) << raw << " " << pattern << " " << locale;
      }
    }
  }
  kit::DelimitedText semicolons(Semicolons);
  semicolons.amount(money::Currency::fromRaw(-12345678));
  EXPECT_EQ(semicolons.bytes(), "\"-1234,57\"") << "quoted, as every field holding a comma";
}

// Amounts straight from records, several to a row, in each format: the decimal separator
// of the format whatever its length, the field separator between them, and quotes only
// where the format asks for them.
TEST(AmountOfAValue, IsWrittenWithTheFormatsSeparators) {
  const std::int64_t Min = std::numeric_limits<std::int64_t>::min();
  const std::int64_t Max = std::numeric_limits<std::int64_t>::max();
  // 0.00, a negative that rounds to 0.00, -0.01, 0.995 up, 1234.50, -20.50, 9999.995 up, the ends
  const std::int64_t values[] = {0, -49, -50, 9950, 12345000, -205000, 99999950, Max, Min};
  struct Case {
    const char* name;
    DelimitedFormat format;
    std::string row;  // by hand
  };
  const Case cases[] = {
      {"CommasAndAFullStop", Commas,
       "0.00,0.00,-0.01,1.00,1234.50,-20.50,10000.00,922337203685477.58,-922337203685477.58\r\n"},
      {"TabsAndADecimalComma", {'\t', ",", ""},
       "0,00\t0,00\t-0,01\t1,00\t1234,50\t-20,50\t10000,00\t922337203685477,58\t-922337203685477,58\r\n"},
      {"SemicolonsAndATwoByteSeparator", kit::SemicolonFile("\u066B"),
       "0\u066B00;0\u066B00;-0\u066B01;1\u066B00;1234\u066B50;-20\u066B50;10000\u066B00;922337203685477\u066B58;"
       "-922337203685477\u066B58\r\n"},
      {"SemicolonsQuoteADecimalComma", Semicolons,
       "\"0,00\";\"0,00\";\"-0,01\";\"1,00\";\"1234,50\";\"-20,50\";\"10000,00\";\"922337203685477,58\";"
       "\"-922337203685477,58\"\r\n"},
      {"ASeparatorThatIsADigitQuotesEveryAmount", {'0', ".", ""},
       "\"0.00\"0\"0.00\"0\"-0.01\"0\"1.00\"0\"1234.50\"0\"-20.50\"0\"10000.00\"0\"922337203685477.58\"0"
       "\"-922337203685477.58\"\r\n"},
  };
  for (const Case& c : cases) {
    kit::DelimitedText out(c.format);
    for (const std::int64_t raw : values) out.amount(money::Currency::fromRaw(raw));
    out.endRow();
    EXPECT_EQ(out.bytes(), c.row) << c.name;
  }
}

TEST(WithDefaultExtension, AddsTheExtensionOnlyToANameWithoutOne) {
  const std::pair<std::string, std::string> cases[] = {
      {"/books/march", "/books/march.csv"},
      {"/books/march.csv", "/books/march.csv"},
      {"/books/report.txt", "/books/report.txt"},
      {"/books.2026/march", "/books.2026/march.csv"},
      {"/books/.hidden", "/books/.hidden.csv"},
      {"/books/march.", "/books/march.csv"},
      {"march", "march.csv"},
  };
  for (const auto& [path, expected] : cases) EXPECT_EQ(kit::WithDefaultExtension(path, "csv"), expected) << path;
}

}  // namespace
