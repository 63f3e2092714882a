// Delimited text for spreadsheets: the bytes of a row, amounts read from what the grids
// show, and the extension a file name gets.
#include "kit/delimited_text.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <ostream>
#include <random>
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

// Texts are scanned a block of 16 bytes at a time (8 to 15 bytes as two overlapping
// halves, fewer byte by byte): a byte that asks for quotes is seen wherever it stands in
// a block or the overlapping last one, in a text and in a code-page text alike.
TEST(DelimitedText, SeesAByteAskingForQuotesAnywhereInAField) {
  for (const std::size_t length : {std::size_t{3}, std::size_t{8}, std::size_t{9}, std::size_t{15}, std::size_t{16},
                                   std::size_t{17}, std::size_t{19}, std::size_t{30}, std::size_t{32}, std::size_t{33}}) {
    const std::string plain(length, 'a');
    for (const char asking : {',', ';', '\t', '"', '\r', '\n'}) {
      for (std::size_t at = 0; at < length; ++at) {
        std::string field = plain;
        field[at] = asking;
        // By hand: quoted, a quote doubled, a tab or CR in front an apostrophe first.
        std::string cell = field;
        if (asking == '"') cell.insert(at, 1, '"');
        if (at == 0 && (asking == '\t' || asking == '\r')) cell.insert(0, 1, '\'');
        cell = "\"" + cell + "\"";
        kit::DelimitedText text(Commas);
        text.text("x");
        text.text(field);
        text.endRow();
        EXPECT_EQ(text.bytes(), "x," + cell + "\r\n") << length << " bytes, " << int(asking) << " at " << at;
        kit::DelimitedText codePage(Commas);
        codePage.codePageText("x");
        codePage.codePageText(field);
        codePage.endRow();
        EXPECT_EQ(codePage.bytes(), "x," + cell + "\r\n") << length << " bytes, " << int(asking) << " at " << at;
      }
    }
    // Bare at these lengths, and with a byte beyond ASCII anywhere.
    kit::DelimitedText bare(Commas);
    bare.text(plain);
    bare.codePageText(plain);
    EXPECT_EQ(bare.bytes(), plain + "," + plain) << length;
    for (std::size_t at = 0; at < length; ++at) {
      std::string field = plain;
      field[at] = '\xE9';
      std::string utf8 = plain;
      utf8.replace(at, 1, "\xC3\xA9");
      kit::DelimitedText beyond(Commas);
      beyond.codePageText(field);
      beyond.text(utf8);
      EXPECT_EQ(beyond.bytes(), utf8 + "," + utf8) << length << " bytes, \\xE9 at " << at;
    }
  }
}

TEST(DelimitedText, WritesFieldsAtTheEdgesOfItsBlocksByHand) {
  struct Case {
    std::string field;  // in the code page; written by codePageText(), and by text() where ASCII
    std::string cell;   // in a file with semicolons, by hand
  };
  const Case cases[] = {
      {"", ""},
      {"12345678", "12345678"},
      {"0123456789abcdef", "0123456789abcdef"},
      {"Cafe Supply Company Limited 30", "Cafe Supply Company Limited 30"},
      {"Caf\xE9, Supply", "\"Caf\xC3\xA9, Supply\""},
      {"\xE9,", "\"\xC3\xA9,\""},
      {"abcdefg\xE9,abcdefg", "\"abcdefg\xC3\xA9,abcdefg\""},
      {"abcdefghijklmno\xE9\"", "\"abcdefghijklmno\xC3\xA9\"\"\""},
      {"=SUM(A1:A9) and more", "'=SUM(A1:A9) and more"},
      {"-12345678901234567", "'-12345678901234567"},
      {"@abcdefghijklmno;", "\"'@abcdefghijklmno;\""},
      {"+\xE9\xE9\xE9\xE9\xE9\xE9\xE9\xE9", "'+\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"},
      {"Invoice 2026-0001 for the month of", "Invoice 2026-0001 for the month of"},
      {"Invoice 2026-0001 for the month,of", "\"Invoice 2026-0001 for the month,of\""},
  };
  for (const Case& c : cases) {
    kit::DelimitedText out(Semicolons);
    out.codePageText(c.field);
    out.codePageText(c.field);
    out.endRow();
    EXPECT_EQ(out.bytes(), c.cell + ";" + c.cell + "\r\n") << c.field;
    if (!records::IsAscii(c.field)) continue;
    kit::DelimitedText text(Semicolons);
    text.text(c.field);
    EXPECT_EQ(text.bytes(), c.cell) << c.field;
  }
}

// Whole numbers, as QString::number writes them and text() writes that.
TEST(DelimitedText, WritesWholeNumbersAsTheirDigits) {
  kit::DelimitedText out(Commas);
  for (const std::int64_t value : {std::int64_t{0}, std::int64_t{7}, std::int64_t{10}, std::int64_t{99}, std::int64_t{100},
                                   std::int64_t{1234567}, std::int64_t{4294967295}, std::int64_t{4294967296},
                                   std::numeric_limits<std::int64_t>::max(), std::int64_t{-5}})
    out.number(value);
  out.endRow();
  EXPECT_EQ(out.bytes(), "0,7,10,99,100,1234567,4294967295,4294967296,9223372036854775807,'-5\r\n");
  kit::DelimitedText digitSeparator({'1', ".", ""});
  digitSeparator.number(12);
  digitSeparator.number(3);
  EXPECT_EQ(digitSeparator.bytes(), "\"12\"13") << "digits that ask for quotes";
}

// A row as written byte by byte, the simplest way, for the random rows below.
class ReferenceRow {
 public:
  explicit ReferenceRow(DelimitedFormat format) : format_(std::move(format)) {}
  void text(const std::string& utf8) {
    const bool formula = !utf8.empty() && std::string_view("=+-@\t\r").find(utf8[0]) != std::string_view::npos;
    field((formula ? "'" : "") + utf8);
  }
  void codePageText(const std::string& bytes) {
    std::string utf8;
    for (const char b : bytes) utf8 += records::FromCodePage(std::string(1, b));  // one byte at a time
    text(utf8);
  }
  void number(std::int64_t value) { text(std::to_string(value)); }
  void amount(std::int64_t raw) {
    // In ten-thousandths; to cents, halves away from zero.
    const std::uint64_t magnitude = raw < 0 ? 0 - static_cast<std::uint64_t>(raw) : static_cast<std::uint64_t>(raw);
    const std::uint64_t cents = magnitude / 100 + (magnitude % 100 >= 50 ? 1 : 0);
    std::string number = raw < 0 && cents != 0 ? "-" : "";
    number += std::to_string(cents / 100) + format_.decimalSeparator;
    number += static_cast<char>('0' + cents % 100 / 10);
    number += static_cast<char>('0' + cents % 10);
    field(number);
  }
  void endRow() {
    bytes += "\r\n";
    started_ = false;
  }
  std::string bytes;

 private:
  void field(const std::string& text) {
    if (started_) bytes += format_.separator;
    started_ = true;
    const std::string asking = format_.alsoQuoted + format_.separator + "\"\r\n";
    if (text.find_first_of(asking) == std::string::npos) {
      bytes += text;
      return;
    }
    bytes += '"';
    for (const char c : text) {
      if (c == '"') bytes += '"';
      bytes += c;
    }
    bytes += '"';
  }
  DelimitedFormat format_;
  bool started_ = false;
};

// Random rows of every kind of cell, in every format, against the reference: bytes that ask
// for quotes, start formulas or lie beyond ASCII anywhere in texts of every length, long
// texts and many rows past the buffer rows are made in, amounts that repeat.
TEST(DelimitedText, WritesRandomRowsAsTheSimplestWriterDoes) {
  const DelimitedFormat formats[] = {Commas, Semicolons, Tabs, kit::SemicolonFile("\u066B"), {'\xA9', ".", ""},
                                     {'\'', ".", ""}, {'5', ",", ""}, {',', ".", "abcdefghij"}};
  const std::string alphabet = "abcdefgh XYZ0123456789=+-@'\t\r\n\",;.\xE9\xA9\x93\x80\xFF\xC3";
  std::mt19937_64 random(20261214);
  for (const DelimitedFormat& format : formats) {
    kit::DelimitedText out(format);
    ReferenceRow reference(format);
    std::size_t pieces = 0;
    std::string handedOn;
    out.handPiecesTo(
        [&](std::string& piece) {
          handedOn += piece;
          ++pieces;
        },
        10000);
    std::int64_t lastAmount = 0;
    for (int row = 0; row < 400; ++row) {
      const int cells = static_cast<int>(random() % 12);
      for (int cell = 0; cell < cells; ++cell) {
        const auto kind = random() % 5;
        if (kind < 2) {
          // Mostly short, some past a block, a few past the buffer rows are made in.
          const std::size_t length = random() % 8 == 0 ? random() % 5000 : random() % 40;
          std::string bytes;
          const bool plain = random() % 3 == 0;
          for (std::size_t i = 0; i < length; ++i) bytes += plain ? 'p' : alphabet[random() % alphabet.size()];
          if (plain && length > 0) bytes[random() % length] = alphabet[random() % alphabet.size()];
          if (kind == 0) {
            out.codePageText(bytes);
            reference.codePageText(bytes);
          } else {
            const std::string utf8 = records::FromCodePage(bytes);
            out.text(utf8);
            reference.text(utf8);
          }
        } else if (kind == 2) {
          const auto value = static_cast<std::int64_t>(random() >> (1 + random() % 63)) * (random() % 4 == 0 ? -1 : 1);
          out.number(value);
          reference.number(value);
        } else {
          if (random() % 3 != 0) lastAmount = static_cast<std::int64_t>(random() >> (random() % 64));
          out.amount(money::Currency::fromRaw(lastAmount));
          reference.amount(lastAmount);
        }
      }
      out.endRow();
      reference.endRow();
    }
    out.flush();
    EXPECT_EQ(handedOn, reference.bytes) << int(static_cast<unsigned char>(format.separator));
    EXPECT_GT(pieces, 2u);
  }
}

// What bytes() gives is the text so far, the row not yet ended included, however it was
// made; writing goes on after it.
TEST(DelimitedText, GivesTheRowBeingMadeWithItsBytes) {
  kit::DelimitedText out(Commas);
  out.codePageText("Caf\xE9");
  out.amount(money::Currency::fromRaw(12345));
  EXPECT_EQ(out.bytes(), "Caf\xC3\xA9,1.23");
  out.text("zzzzzzzzzz");
  out.amount(money::Currency::fromRaw(12345));
  out.number(42);
  EXPECT_EQ(out.bytes(), "Caf\xC3\xA9,1.23,zzzzzzzzzz,1.23,42");
  out.bytes() = "head;";
  out.endRow();
  out.amount(money::Currency::fromRaw(-12345));
  out.amount(money::Currency::fromRaw(-12345));
  out.text("a,b");
  out.endRow();
  EXPECT_EQ(out.bytes(), "head;\r\n-1.23,-1.23,\"a,b\"\r\n");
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
