// The widths of the texts of a group of values, told from the pairs of a font whose digits
// are not alike (Liberation Sans kerns "11"): exactly the width the grid measures for each
// text, and the widest of the group exactly.
#include <gtest/gtest.h>

#include <QFont>
#include <QFontInfo>
#include <algorithm>
#include <cstdint>
#include <random>
#include <memory>
#include <string>
#include <vector>

#include "kit/grid.h"
#include "money/money_text.h"

namespace {

struct Shape {
  std::string prefix;  // before the digits, grouped by `group` every three from the right
  std::string group;
  std::string decimals;  // the separator before the last two digits, or none
  std::string suffix;
};

std::string TextOf(std::uint64_t value, int digits, const Shape& shape) {
  std::string d = std::to_string(value);
  d.insert(0, static_cast<std::size_t>(std::max(0, digits - static_cast<int>(d.size()))), '0');
  std::string tail;
  if (!shape.decimals.empty()) {
    tail = shape.decimals + d.substr(d.size() - 2);
    d.resize(d.size() - 2);
  }
  if (!shape.group.empty())
    for (int at = static_cast<int>(d.size()) - 3; at > 0; at -= 3) d.insert(static_cast<std::size_t>(at), shape.group);
  return shape.prefix + d + tail + shape.suffix;
}

// In the upright face, and in the italic one, whose digits' ink reaches past their pen.
class DigitWidthsTest : public testing::TestWithParam<bool> {};

TEST_P(DigitWidthsTest, EachTextOfAGroupIsAsWideAsTheGridMeasuresIt) {
  QFont font("Liberation Sans");
  font.setPixelSize(23);
  font.setItalic(GetParam());
  if (QFontInfo(font).family() != font.family()) GTEST_SKIP() << "Liberation Sans is not installed";
  kit::Grid grid(2, 2);
  grid.setFont(font);
  kit::CodePageMeasure& measure = grid.codePageMeasure();
  EXPECT_FALSE(measure.digitsAlike());
  std::mt19937_64 random(29);
  // Digits alone, after and before a sign part, grouped, with fixed zeros before them
  // (cents under a dollar) and ending a text.
  const struct {
    Shape shape;
    int shown;   // digits the text shows
    int differ;  // of which the last differ in the group
  } cases[] = {
      {{"", "", "", ""}, 1, 1},          {{"", "", "", ""}, 7, 7},
      {{"-", "", "", ""}, 4, 4},         {{"$", ",", ".", ""}, 9, 9},
      {{"($", ",", ".", ")"}, 8, 8},     {{"$", ",", ".", ""}, 3, 1},
      {{"($", ",", ".", ")"}, 3, 2},     {{"", " ", ",", " \x80"}, 6, 6},  // a euro sign in the code page
  };
  for (const auto& c : cases) {
    std::uint64_t low = 1;
    for (int i = 1; i < c.differ; ++i) low *= 10;
    const std::uint64_t high = c.differ == 1 ? 10 : low * 10;
    if (c.differ == 1) low = 0;
    const std::string sample = TextOf(low, c.shown, c.shape);
    const std::optional<kit::DigitWidths> widths = measure.digitWidths(sample, c.differ);
    ASSERT_TRUE(widths.has_value()) << sample;
    // Every value of a small group, a sample of a large one; the widest found among them
    // is the widest of the group where they are all.
    const bool all = high - low <= 20000;
    std::int64_t widest = 0;
    for (std::uint64_t n = 0; n < (all ? high - low : 3000); ++n) {
      const std::uint64_t value = all ? low + n : low + random() % (high - low);
      const std::string text = TextOf(value, c.shown, c.shape);
      const kit::CodePageMeasure::Estimate measured = measure.estimate(text);
      ASSERT_EQ(measured.width, measured.atMost) << text;
      ASSERT_EQ(widths->of(value), measured.width) << text;
      widest = std::max(widest, measured.width);
    }
    if (all) {
      EXPECT_EQ(widths->widest(), widest) << sample;
    } else {
      EXPECT_GE(widths->widest(), widest) << sample;
    }
  }
}

// Lines of amounts shown "$1,234.56" whose pass was told they are written otherwise.
class AmountLines : public kit::GridLines {
 public:
  AmountLines(std::vector<std::string> shown, kit::WidestLines widest) : shown_(std::move(shown)), widest_(std::move(widest)) {}
  std::int32_t count() const override { return static_cast<std::int32_t>(shown_.size()); }
  std::vector<QString> cells(std::int32_t line) const override {
    return {QString::fromStdString(shown_[static_cast<std::size_t>(line)])};
  }
  void sheet(std::int32_t, std::int32_t, kit::SheetLines&) const override {}
  kit::WidestLines widestCandidates(int) const override { return widest_; }

 private:
  std::vector<std::string> shown_;
  kit::WidestLines widest_;
};

// A pass that measured the values as other texts than the column shows (here in the form
// "0.00", without the currency sign and the grouping comma, which parts a "11") cannot
// narrow the column: the grid finds its line not as wide as the pass said, and measures
// every line.
TEST(DigitWidths, APassToldOtherTextsThanTheColumnShowsLeavesTheColumnAsWide) {
  QFont font("Liberation Sans");
  font.setPixelSize(40);
  if (QFontInfo(font).family() != font.family()) GTEST_SKIP() << "Liberation Sans is not installed";
  // As the pass formats them, "1010.11" and "1101.10" each kern one "11", so the pass keeps
  // the first; as shown, "$1,010.11" kerns one and "$1,101.10" none: the second is the widest.
  const std::vector<std::uint64_t> cents = {101011, 110110};
  const std::vector<std::string> shown = {"$1,010.11", "$1,101.10"};
  kit::Grid grid(4, 1);
  grid.setFont(font);
  grid.setColWidthTwips(0, 15);
  const money::MoneyLocale locale("en_US");
  kit::WidestNumbers widest(grid.codePageMeasure(), "0.00", locale);
  for (std::size_t line = 0; line < cents.size(); ++line)
    widest.addAmount(static_cast<std::int32_t>(line), static_cast<std::int64_t>(cents[line]) * 100);
  grid.setLines(1, std::make_shared<AmountLines>(shown, widest.lines()));
  grid.fitColumnsToContents();

  kit::Grid written(4, 1);
  written.setFont(font);
  written.setColWidthTwips(0, 15);
  written.setColumn(0, 1, {QString::fromStdString(shown[0]), QString::fromStdString(shown[1])});
  written.fitColumnsToContents();
  kit::Grid first(4, 1);
  first.setFont(font);
  first.setColWidthTwips(0, 15);
  first.setColumn(0, 1, {QString::fromStdString(shown[0])});
  first.fitColumnsToContents();
  ASSERT_GT(written.columnWidth(0), first.columnWidth(0)) << "the second text is the wider";
  EXPECT_EQ(grid.columnWidth(0), written.columnWidth(0));
}

// A face whose zero is twice as wide as any other character, with no pair kerned.
class WideZeros : public kit::CodePageMeasure {
 public:
  Estimate estimate(std::string_view bytes) override {
    std::int64_t width = 0;
    for (const char c : bytes) width += c == '0' ? 2 * Unit : Unit;
    return {width, width};
  }
  bool digitsAlike() override { return false; }
  std::optional<kit::DigitWidths> digitWidths(std::string_view sample, int digits) override {
    kit::DigitWidths widths;
    widths.constant = static_cast<std::int64_t>(sample.size() - static_cast<std::size_t>(digits)) * Unit;
    widths.places.assign(static_cast<std::size_t>(digits), {});
    for (auto& place : widths.places)
      for (std::size_t i = 0; i < place.size(); ++i) place[i] = i % 10 == 0 ? 2 * Unit : Unit;
    return widths;
  }
};

// A text column's shape of digits may start with a zero: where zeros are the widest
// digits, its widest text is one, and a text of the shape after a narrower one is kept.
TEST(DigitWidths, AShapeOfATextColumnMayBeWidestWithAZeroFirst) {
  WideZeros font;
  kit::WidestTexts widest(font);
  widest.add(0, "A10");
  widest.add(1, "A00");
  widest.add(2, "A20");
  EXPECT_EQ(widest.lines().lines, std::vector<std::int32_t>{1});
}

INSTANTIATE_TEST_SUITE_P(UprightAndItalic, DigitWidthsTest, testing::Bool());

}  // namespace
