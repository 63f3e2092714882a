// A list's lines shown straight from a book (kit/grid_lines.h): what the grid shows of
// them, what is written over them, and a line that cannot be read.
#include "kit/grid_lines.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <QSignalSpy>
#include <QTest>
#include <memory>
#include <array>
#include <random>
#include <set>

#include "kit/grid.h"
#include "kit/grid_export.h"
#include "records/code_page.h"
#include "records/file_error.h"

namespace {

// Lines "n", "name n", amount n cents; lines in `unreadable` raise a file error, and every
// line built is counted.
class NumberedLines : public kit::GridLines {
 public:
  explicit NumberedLines(std::int32_t count) : count_(count) {}

  std::int32_t count() const override { return count_; }
  std::vector<QString> cells(std::int32_t line) const override {
    ++built;
    if (unreadable.contains(line)) throw records::FileError(57, "read");
    return {QString::number(line + 1), QStringLiteral("name %1").arg(line + 1), QStringLiteral("$%1.00").arg(line + 1)};
  }
  void sheet(std::int32_t first, std::int32_t count, kit::SheetLines& out) const override {
    for (std::int32_t line = first; line < first + count; ++line) {
      out.text(std::to_string(line + 1));
      out.text("name " + std::to_string(line + 1));
      out.amount(money::Currency::fromRaw(10000LL * (line + 1)));
      out.endLine();
    }
  }
  kit::WidestLines widestCandidates(int col) const override {
    if (col != 1) return {};
    return {{count_ - 1}, false};
  }

  std::set<std::int32_t> unreadable;
  mutable int built = 0;

 private:
  std::int32_t count_;
};

// Lines of one text column from code-page texts (ASCII is the same in UTF-8), with the
// widest found as a page's pass over its book finds it, in the grid's font; column 0
// numbers the lines.
class TextLines : public kit::GridLines {
 public:
  TextLines(std::vector<std::string> texts, kit::CodePageMeasure& measure) : texts_(std::move(texts)) {
    kit::WidestNumbers numbers;
    kit::WidestTexts widest(measure);
    for (std::size_t line = 0; line < texts_.size(); ++line) {
      numbers.addNumber(static_cast<std::int32_t>(line), static_cast<std::int64_t>(line) + 1);
      widest.add(static_cast<std::int32_t>(line), texts_[line]);
    }
    widest_ = {numbers.lines(), widest.lines()};
  }
  std::int32_t count() const override { return static_cast<std::int32_t>(texts_.size()); }
  std::vector<QString> cells(std::int32_t line) const override {
    return {QString::number(line + 1), QString::fromStdString(records::FromCodePage(texts_[static_cast<std::size_t>(line)]))};
  }
  void sheet(std::int32_t, std::int32_t, kit::SheetLines&) const override {}
  kit::WidestLines widestCandidates(int col) const override { return widest_[static_cast<std::size_t>(col)]; }

 private:
  std::vector<std::string> texts_;
  std::array<kit::WidestLines, 2> widest_;
};

QStringList Row(const kit::Grid& grid, int row) {
  QStringList cells;
  for (int col = 0; col < grid.cols(); ++col) cells << grid.text(row, col);
  return cells;
}

TEST(GridLines, AreShownFromTheirFirstRowAndGrowTheGrid) {
  kit::Grid grid(10, 3);
  grid.setText(0, 1, "Name");
  auto lines = std::make_shared<NumberedLines>(1000);
  grid.setLines(1, lines);
  grid.setText(1001, 0, "Total");

  EXPECT_EQ(grid.rows(), 1002);
  EXPECT_EQ(Row(grid, 0), (QStringList{"", "Name", ""}));
  EXPECT_EQ(Row(grid, 1), (QStringList{"1", "name 1", "$1.00"}));
  EXPECT_EQ(Row(grid, 1000), (QStringList{"1000", "name 1000", "$1000.00"}));
  EXPECT_EQ(Row(grid, 1001), (QStringList{"Total", "", ""}));
  EXPECT_FALSE(grid.isBlankRow(500));
  EXPECT_TRUE(grid.isBlankRow(0) == false && grid.isBlankRow(1001) == false);

  grid.setRowCount(10);
  EXPECT_EQ(grid.rows(), 10);
  EXPECT_EQ(grid.text(9, 1), "name 9");
  EXPECT_EQ(grid.text(10, 1), "") << "outside the grid";
}

TEST(GridLines, AreBuiltOnceWhileShownAndForAColumnFitOnlyTheWidest) {
  kit::Grid grid(10, 3);
  auto lines = std::make_shared<NumberedLines>(100000);
  grid.setLines(1, lines);
  grid.resize(400, 300);
  grid.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
  QApplication::processEvents();
  const int shown = lines->built;
  EXPECT_GT(shown, 0);
  EXPECT_LT(shown, 100) << "only the rows on screen are built";
  grid.viewport()->repaint();
  EXPECT_EQ(lines->built, shown) << "drawn again from the lines built";
  grid.fitColumnsToContents();
  EXPECT_EQ(lines->built, shown + 1) << "the fit builds only the line its pass found widest";
  EXPECT_GE(grid.columnWidth(1), grid.fontMetrics().horizontalAdvance("name 100000"));
}

// A column shown from lines gets the width the same texts written into it would get:
// kerning, ligatures and wide letters measured as the grid measures any text.
TEST(GridLines, AColumnOfLinesIsFittedAsTheSameTextsWrittenWouldBe) {
  std::vector<std::vector<std::string>> lists = {
      {"AVAVAVAVAV", "WWWWWWW", "Tojo Ltd", "office ffi", "iiiiiiiiiiiiiii"},
      {"ffffffffff", "fifififi", "ffiffiffi", "To", "Wa"},
  };
  std::mt19937 random(3);
  std::vector<std::string> many;
  for (int i = 0; i < 3000; ++i) {
    std::string text;
    const int length = static_cast<int>(random() % 20) + 1;
    for (int c = 0; c < length; ++c) text += "AVWTafiloy .,'1"[random() % 15];
    many.push_back(text);
  }
  lists.push_back(many);
  for (const std::vector<std::string>& texts : lists) {
    kit::Grid shown(10, 2);
    shown.setLines(1, std::make_shared<TextLines>(texts, shown.codePageMeasure()));
    shown.fitColumnsToContents();
    kit::Grid written(10, 2);
    std::vector<QString> numbers;
    std::vector<QString> cells;
    for (std::size_t i = 0; i < texts.size(); ++i) {
      numbers.push_back(QString::number(i + 1));
      cells.push_back(QString::fromStdString(texts[i]));
    }
    written.setColumn(0, 1, numbers);
    written.setColumn(1, 1, cells);
    written.fitColumnsToContents();
    EXPECT_EQ(shown.columnWidth(0), written.columnWidth(0)) << texts.front();
    EXPECT_EQ(shown.columnWidth(1), written.columnWidth(1)) << texts.front();
  }
}

// The same for code-page letters beyond ASCII, for texts repeated line after line (the
// pass measures such a text once) and for pairs the grid meets only late in a list.
TEST(GridLines, AColumnOfCodePageLinesIsFittedAsTheSameTextsWrittenWouldBe) {
  const std::vector<std::vector<std::string>> lists = {
      {"Caf\xE9 M\xFCller", "Caf\xE9 M\xFCller", "\xC6sir \x8C\xC6", "\xC6sir \x8C\xC6", "Stra\xDF" "e"},
      {"WWW", "WWW", "iiii", "WWWW", "WWWW", "WW", "\xC0\xC0\xC0", "\xC0\xC0\xC0"},
      {"ii", "ii", "\x80 \x99 \xA9", "\x80 \x99 \xA9", "i", "\xBD\xBD\xBD\xBD\xBD\xBD"},
  };
  for (const std::vector<std::string>& texts : lists) {
    kit::Grid shown(10, 2);
    shown.setLines(1, std::make_shared<TextLines>(texts, shown.codePageMeasure()));
    shown.fitColumnsToContents();
    kit::Grid written(10, 2);
    std::vector<QString> cells;
    for (const std::string& text : texts) cells.push_back(QString::fromStdString(records::FromCodePage(text)));
    written.setColumn(1, 1, cells);
    written.fitColumnsToContents();
    EXPECT_EQ(shown.columnWidth(1), written.columnWidth(1)) << records::FromCodePage(texts.front());
  }
}

// Texts that differ only in their digits, in fonts whose digits are all as wide (DejaVu)
// and in fonts that kern some pairs of digits (Liberation Sans and Serif): the pass takes
// one text for a shape only where the font makes them all as wide, so a shape's widest
// text is found wherever it is.
TEST(GridLines, AColumnOfTextsDifferingInDigitsIsFittedAsTheSameTextsWrittenWouldBe) {
  std::mt19937 random(14);
  // The widest of the column last, of the shape of the first, which kerns the most.
  std::vector<std::string> texts = {"C-1111111111111111111111111", "Invoice 1111-1111-1111", "1/11/2011"};
  for (int i = 0; i < 300; ++i) {
    std::string text = std::string(1, "CIx"[random() % 3]) + (random() % 2 ? "-" : "/");
    for (int digits = 25; digits > 0; --digits) text += static_cast<char>(random() % 2 ? '1' : '0' + random() % 10);
    texts.push_back(text);
  }
  texts.insert(texts.end(), {"C-0000000000000000000000000", "Invoice 2020-2020-2020", "10/20/2030"});
  int fonts = 0;
  for (const char* family : {"DejaVu Sans", "DejaVu Serif", "Liberation Sans", "Liberation Serif"}) {
    const QFont font(family, 11);
    if (QFontInfo(font).family() != font.family()) continue;  // not installed
    kit::Grid shown(10, 2);
    shown.setFont(font);
    shown.setColWidthTwips(1, 15);  // a pixel: the texts decide
    shown.setLines(1, std::make_shared<TextLines>(texts, shown.codePageMeasure()));
    shown.fitColumnsToContents();
    kit::Grid written(10, 2);
    written.setFont(font);
    written.setColWidthTwips(1, 15);
    std::vector<QString> cells;
    for (const std::string& text : texts) cells.push_back(QString::fromStdString(text));
    written.setColumn(1, 1, cells);
    written.fitColumnsToContents();
    EXPECT_EQ(shown.columnWidth(1), written.columnWidth(1)) << family;
    ++fonts;
  }
  EXPECT_GE(fonts, 1);
}

TEST(GridLines, ACellWrittenIntoALinesRowShowsOverItsOwnAndClearDropsTheLines) {
  kit::Grid grid(10, 3);
  grid.setLines(1, std::make_shared<NumberedLines>(5));
  grid.setText(3, 0, "X");
  grid.setText(4, 1, "");
  EXPECT_EQ(Row(grid, 3), (QStringList{"X", "name 3", "$3.00"}));
  EXPECT_EQ(Row(grid, 4), (QStringList{"4", "", "$4.00"})) << "an empty text written is shown as written";

  grid.clear();
  EXPECT_EQ(grid.rows(), 10);
  EXPECT_EQ(Row(grid, 3), (QStringList{"", "", ""}));
  EXPECT_TRUE(grid.isBlankRow(2));
}

TEST(GridLines, AnUnreadableLineShowsBlankAndIsToldOncePerDisplay) {
  kit::Grid grid(10, 3);
  QSignalSpy told(&grid, &kit::Grid::linesUnreadable);
  auto lines = std::make_shared<NumberedLines>(1000);
  lines->unreadable = {4, 500, 900};
  grid.setLines(1, lines);
  EXPECT_EQ(Row(grid, 5), (QStringList{"", "", ""}));
  EXPECT_EQ(Row(grid, 501), (QStringList{"", "", ""}));
  EXPECT_EQ(Row(grid, 901), (QStringList{"", "", ""}));
  EXPECT_EQ(Row(grid, 6), (QStringList{"6", "name 6", "$6.00"}));
  EXPECT_EQ(told.count(), 0) << "told after the drawing, not inside it";
  QApplication::processEvents();
  ASSERT_EQ(told.count(), 1);
  EXPECT_EQ(told[0][0].toString(), "Device I/O Error");

  grid.setLines(1, lines);  // the next display
  EXPECT_EQ(grid.text(5, 1), "");
  QApplication::processEvents();
  EXPECT_EQ(told.count(), 2);
}

// A cell's text as the record files hold it, in their code page, goes into a spreadsheet as
// UTF-8: ASCII as it lies, any other byte converted, wherever it stands in the text.
TEST(SheetLines, TakeCodePageTextsAsUtf8) {
  struct Case {
    std::string bytes;  // in the code page
    std::string cell;   // as written, by hand
  };
  for (const Case& c : {Case{"Acme", "Acme"}, Case{"", ""}, Case{"Caf\xE9", "Caf\xC3\xA9"},
                        Case{"\x80 5 and more", "\xE2\x82\xAC 5 and more"},
                        Case{"twelve bytes\x9F", "twelve bytes\xC5\xB8"},  // past the first eight
                        Case{"Smith, Jones", "\"Smith, Jones\""}, Case{"-\xE9", "'-\xC3\xA9"}}) {
    kit::DelimitedText out(kit::CommaFile());
    kit::SheetLines lines(out, 0, 0);
    lines.codePageText(c.bytes);
    lines.endLine();
    EXPECT_EQ(out.bytes(), c.cell + "\r\n") << c.bytes;
  }
}

// A marked column shows its mark over a line's own text, a code-page text as much as any.
TEST(SheetLines, AMarkShowsOverACodePageText) {
  const kit::LineMarks marks{1, QStringLiteral("X"), {true, false}};
  kit::DelimitedText out(kit::CommaFile());
  kit::SheetLines lines(out, 0, 1, marks, 0);
  for (int line = 0; line < 2; ++line) {
    lines.codePageText("Caf\xE9");
    lines.codePageText("Ref. \xE9t\xE9");
    lines.endLine();
  }
  EXPECT_EQ(out.bytes(), "Caf\xC3\xA9,X\r\nCaf\xC3\xA9,\r\n");
}

TEST(GridLines, AreExportedStraightFromTheBookAsTheGridShowsThem) {
  kit::Grid grid(10, 3);
  grid.setAmountColumns({2});
  grid.setText(0, 1, "Name");
  grid.setText(0, 2, "Amount");
  grid.setLines(1, std::make_shared<NumberedLines>(3));
  grid.setText(2, 1, "written, over");  // this row goes cell by cell
  grid.setText(5, 0, "Total");
  grid.setText(5, 2, "$6.00");

  const money::MoneyLocale locale("en_US");
  EXPECT_EQ(kit::GridText(grid, kit::ListedRows(grid), 0, 2, {',', ".", ""}, locale),
            ",Name,Amount\r\n"
            "1,name 1,1.00\r\n"
            "2,\"written, over\",2.00\r\n"
            "3,name 3,3.00\r\n"
            "Total,,6.00\r\n");
  EXPECT_EQ(kit::GridText(grid, {1, 2, 3}, 1, 1, {'\t', ".", ""}, locale), "name 1\r\nwritten, over\r\nname 3\r\n");
}

}  // namespace
