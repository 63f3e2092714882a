// The widths of the texts of a group of values, told from the pairs of a font whose digits
// are not alike (Liberation Sans kerns "11"): exactly the width the grid measures for each
// text, and the widest of the group exactly.
#include <gtest/gtest.h>

#include <QFont>
#include <QFontInfo>
#include <algorithm>
#include <cstdint>
#include <random>
#include <string>

#include "kit/grid.h"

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

INSTANTIATE_TEST_SUITE_P(UprightAndItalic, DigitWidthsTest, testing::Bool());

}  // namespace
