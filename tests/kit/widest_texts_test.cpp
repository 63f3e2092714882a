// Finding the lines of a long list's column that may hold its widest text, in one pass:
// whatever the font's pairs make of the texts, the widest must be among the lines kept.
#include "kit/widest_texts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "money/money_text.h"

namespace {

// A font where a text's letter count says little about its width: W is wide, i narrow,
// "AV" kerns closer, and "fi" becomes a ligature, which leaves a text's width known only
// within a bound.
class FakeFont : public kit::CodePageMeasure {
 public:
  static constexpr std::int64_t LigatureBound = 40;
  int measured = 0;  // texts estimated

  Estimate estimate(std::string_view bytes) override {
    ++measured;
    const std::int64_t width = Exact(bytes);
    const std::int64_t ligatures = Ligatures(bytes);
    return {width, width + ligatures * LigatureBound};
  }

  static std::int64_t Advance(char c) { return c == 'W' ? 700 : c == 'i' ? 150 : c == 'V' || c == 'A' ? 450 : 400; }
  static std::int64_t Exact(std::string_view bytes) {
    std::int64_t width = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      width += Advance(bytes[i]);
      if (i > 0 && bytes[i - 1] == 'A' && bytes[i] == 'V') width -= 120;
    }
    return width;
  }
  static std::int64_t Ligatures(std::string_view bytes) {
    std::int64_t count = 0;
    for (std::size_t i = 1; i < bytes.size(); ++i) count += bytes[i - 1] == 'f' && bytes[i] == 'i';
    return count;
  }
};

std::int64_t WholePixels(std::int64_t width) { return (width + 63) / 64; }

TEST(WidestTexts, KeepsTheWidestByItsPairsNotByItsLength) {
  FakeFont font;
  kit::WidestTexts widest(font);
  const std::vector<std::string> texts = {"iiiiiiiiii", "WWW", "", "abcde", "AVAVAV", "ab"};
  for (std::size_t line = 0; line < texts.size(); ++line) widest.add(static_cast<std::int32_t>(line), texts[line]);
  // WWW 2100; abcde 2000; AVAVAV 2700 - 3 * 120 = 2340.
  EXPECT_EQ(widest.lines().lines, (std::vector<std::int32_t>{4}));

  kit::WidestTexts none(font);
  none.add(0, "");
  EXPECT_TRUE(none.lines().lines.empty());
  EXPECT_FALSE(none.lines().digitGroups);
}

TEST(WidestTexts, KeepsATextWithALigatureOnlyWhileItsBoundReachesPastTheWidest) {
  FakeFont font;
  kit::WidestTexts widest(font);
  widest.add(0, "abc");   // 1200
  widest.add(1, "fiaa");  // 1350 to 1390
  EXPECT_EQ(widest.lines().lines, (std::vector<std::int32_t>{0, 1}));
  widest.add(2, "aaaai");  // 1750, 27.3 pixels: 28 whole
  EXPECT_EQ(widest.lines().lines, (std::vector<std::int32_t>{2}));
  widest.add(3, "fiaaa");  // 1750 to 1790: 28 whole pixels at most, no wider
  EXPECT_EQ(widest.lines().lines, (std::vector<std::int32_t>{2}));
  widest.add(4, "fiaaaa");  // 2150 to 2190
  EXPECT_EQ(widest.lines().lines, (std::vector<std::int32_t>{2, 4}));
  widest.add(5, "aaaaaa");  // 2400
  EXPECT_EQ(widest.lines().lines, (std::vector<std::int32_t>{5}));
}

// A text as the line before's is not measured again; one that differs anywhere, in the
// words compared at once or in the bytes after them, is.
TEST(WidestTexts, ATextRepeatedIsSkippedButOneThatDiffersAnywhereIsMeasured) {
  struct Case {
    std::vector<std::string> texts;
    std::vector<std::int32_t> kept;
    int measured;
  };
  const std::string longer(70, 'a');  // too long to remember
  const std::vector<Case> cases = {
      {{"iiiiiiii", "WWWWWWWW"}, {1}, 2},                  // one word apart
      {{"iiiiiiiia", "WWWWWWWWa"}, {1}, 2},                // the word apart, the byte after it the same
      {{"aaaaaaaai", "aaaaaaaaW"}, {1}, 2},                // the byte after the word apart
      {{"aaaaaaaaiiiiiiii", "aaaaaaaaWWWWWWWW"}, {1}, 2},  // the second word apart
      {{"iiiiiiiiii", "WWWWWWWWWW", "iiiiiiiiii", "WWWWWWWWWW"}, {1}, 4},
      {{"aaaaaaaaW", "aaaaaaaaW", "aaaaaaaaW", "aaaaaaaai"}, {0}, 2},  // the same again: measured once
      {{"iii", "iii", "WWW"}, {2}, 2},
      {{longer, longer, longer + "W"}, {2}, 3},
  };
  for (const Case& test : cases) {
    FakeFont font;
    kit::WidestTexts widest(font);
    for (std::size_t line = 0; line < test.texts.size(); ++line) widest.add(static_cast<std::int32_t>(line), test.texts[line]);
    EXPECT_EQ(widest.lines().lines, test.kept) << test.texts.back();
    EXPECT_EQ(font.measured, test.measured) << test.texts.back();
  }
}

TEST(WidestTexts, TheWidestOfManyRandomTextsIsAlwaysAmongTheLinesKept) {
  std::mt19937 random(7);
  for (int round = 0; round < 20; ++round) {
    FakeFont font;
    kit::WidestTexts widest(font);
    std::vector<std::string> texts;
    for (int line = 0; line < 3000; ++line) {
      std::string text;
      const int length = static_cast<int>(random() % 12) + 1;
      for (int c = 0; c < length; ++c) text += "WiAVfiab c"[random() % 10];
      texts.push_back(text);
      widest.add(line, text);
    }
    // The font's real width of a text with ligatures: anywhere within its bound.
    std::vector<std::int64_t> real;
    for (const std::string& text : texts)
      real.push_back(FakeFont::Exact(text) +
                     static_cast<std::int64_t>(random() % (FakeFont::Ligatures(text) * FakeFont::LigatureBound + 1)));
    const std::int64_t widestReal = WholePixels(*std::max_element(real.begin(), real.end()));
    const std::vector<std::int32_t> kept = widest.lines().lines;
    ASSERT_FALSE(kept.empty());
    EXPECT_LT(kept.size(), 100u);
    std::int64_t widestKept = 0;
    for (const std::int32_t line : kept) widestKept = std::max(widestKept, WholePixels(real[static_cast<std::size_t>(line)]));
    EXPECT_EQ(widestKept, widestReal) << "round " << round;
  }
}

// A measure for another thread: it cannot tell a text with a V (it has not met the pair).
class PartlyKnownFont : public FakeFont {
 public:
  Estimate estimate(std::string_view bytes) override {
    if (bytes.find('V') != std::string_view::npos) return {0, 0, false};
    return FakeFont::estimate(bytes);
  }
};

// Adds `texts` to `whole` in one pass, and to `first` and `later` as two parts meeting at
// line `split`, the later one's lines counted from its start; then joins the parts.
void AddWholeAndInTwoParts(const std::vector<std::string>& texts, std::int32_t split, kit::WidestTexts& whole,
                           kit::WidestTexts& first, kit::WidestTexts&& later) {
  for (std::int32_t line = 0; line < static_cast<std::int32_t>(texts.size()); ++line) {
    const std::string& text = texts[static_cast<std::size_t>(line)];
    whole.add(line, text);
    if (line < split) {
      first.add(line, text);
    } else {
      later.add(line - split, text);
    }
  }
  first.append(std::move(later), split);
}

// A column read in two parts, the later one on another thread with a measure that knows
// less, keeps the very lines one pass over it keeps, wherever the parts meet.
TEST(WidestTexts, AColumnReadInTwoPartsKeepsTheLinesOfOnePass) {
  std::mt19937 random(5);
  for (int round = 0; round < 40; ++round) {
    std::vector<std::string> texts;
    for (int line = 0; line < 400; ++line) {
      std::string text;
      const int length = static_cast<int>(random() % 10) + 1;
      for (int c = 0; c < length; ++c) text += "WiAVfiab c"[random() % 10];
      // Runs of one text, as a day's dates, across the parts' meeting too.
      texts.push_back(random() % 3 == 0 && !texts.empty() ? texts.back() : text);
    }
    const auto split = static_cast<std::int32_t>(random() % texts.size());
    FakeFont font;
    PartlyKnownFont copy;
    kit::WidestTexts one(font);
    kit::WidestTexts first(font);
    AddWholeAndInTwoParts(texts, split, one, first, kit::WidestTexts(copy));
    EXPECT_EQ(first.lines().lines, one.lines().lines) << "round " << round << ", split at " << split;
  }
}

TEST(WidestTexts, ATextNoMeasureCouldTellIsKept) {
  FakeFont font;
  PartlyKnownFont copy;
  kit::WidestTexts later(copy);
  later.add(0, "WWWW");
  later.add(1, "AV");
  EXPECT_EQ(later.lines().lines, (std::vector<std::int32_t>{0, 1}));
}

// Of two texts as wide, the earlier line is the widest, though taken in after the other.
TEST(WidestTexts, OfTwoTextsAsWideTheEarlierLineIsKeptWhateverTheOrderMeasured) {
  FakeFont font;
  PartlyKnownFont copy;
  kit::WidestTexts first(font);
  kit::WidestTexts later(copy);
  first.add(0, "ab");
  later.add(0, "WWi");  // 1550
  later.add(1, "WVa");  // 1550, told only when put together
  first.append(std::move(later), 1);
  EXPECT_EQ(first.lines().lines, (std::vector<std::int32_t>{1}));
}

// A font whose digits are all as wide (tabular) or not ('1' narrow), answering for a
// shape as a measure with the font's pairs does: only where every digit is as wide. A
// copy for another thread (`knowsV` false) tells nothing of a text with a V.
class DigitFont : public kit::CodePageMeasure {
 public:
  explicit DigitFont(bool tabular, bool knowsV = true) : tabular_(tabular), knowsV_(knowsV) {}
  int asked = 0;  // texts estimated and shapes asked for

  Estimate estimate(std::string_view bytes) override {
    ++asked;
    if (!knowsV_ && bytes.find('V') != std::string_view::npos) return {0, 0, false};
    return {Width(bytes), Width(bytes)};
  }
  std::optional<std::int64_t> shapeWidth(std::string_view shape) override {
    ++asked;
    if (!tabular_ || (!knowsV_ && shape.find('V') != std::string_view::npos)) return std::nullopt;
    return Width(shape);
  }
  std::int64_t Width(std::string_view bytes) const {
    std::int64_t width = 0;
    for (const char c : bytes) width += c == '1' && !tabular_ ? 250 : FakeFont::Advance(c);
    return width;
  }

 private:
  bool tabular_;
  bool knowsV_;
};

// After a text with digits, the next is taken as of its shape only where the two differ
// in digits alone: not in a letter, a length, a byte beside '0' to '9' (':', '/'), or a
// code-page byte whose low bits are a digit's ("\xB2", superscript two).
TEST(WidestTexts, ATextIsTakenAsOfTheShapeBeforeOnlyWhereTheyDifferInDigitsAlone) {
  struct Case {
    std::string first;
    std::string second;
    int asked;  // 1: the second is of the first's shape
  };
  const std::vector<Case> cases = {
      {"C1042", "C7310", 1},
      {"C1042", "C1042", 1},
      {"C1042", "C10420", 2},
      {"C1042", "D1042", 2},
      {"C1042", "C104:", 2},
      {"C1042", "C104/", 2},
      {"C1042", "C104\xB2", 2},
      {"C\xB1" "042", "C1042", 2},
      {"C\xB0\xB0", "C00", 2},
      {"2024-04-15 paid", "2025-12-31 paid", 1},
      {"Account 00000001x", "Account 99999999x", 1},  // digits across two words
      {"Account 00000001x", "Account 00000001y", 2},  // a letter apart in the third
      {"1234567890123456", "9876543210987654", 1},
      {"aaaaaaaa1", "aaaaaaaa2", 1},
      {"aaaaaaaa1", "aaaaaaaaW", 2},
      {"Ann", "Bob", 2},
  };
  for (const Case& test : cases) {
    DigitFont font(true);
    kit::WidestTexts widest(font);
    widest.add(0, test.first);
    widest.add(1, test.second);
    EXPECT_EQ(font.asked, test.asked) << test.first << " then " << test.second;
    const bool secondWider = font.Width(test.second) > (font.Width(test.first) + 63) / 64 * 64;
    EXPECT_EQ(widest.lines().lines, (std::vector<std::int32_t>{secondWider ? 1 : 0})) << test.first << " then " << test.second;
  }
}

// A shape met before, with other texts between, is known again: only its first line counts.
TEST(WidestTexts, AShapeMetEarlierIsKnownAgainAfterOtherTexts) {
  DigitFont font(true);
  kit::WidestTexts widest(font);
  std::int32_t line = 0;
  for (const char* text : {"C1042", "Ann Lee", "C7310", "I-0017", "C9999", "Ann Lee", "I-9999"}) widest.add(line++, text);
  EXPECT_EQ(font.asked, 4) << "one question for each shape, and each text without digits";
}

// Where the font's digits are not all as wide, a shape's texts differ in width and its
// widest may come late; where they are, its first line stands for it.
TEST(WidestTexts, TheWidestTextOfAShapeIsFoundWhereverItIsWhereDigitsDifferInWidth) {
  const std::vector<std::string> texts = {"C1111", "C1011", "Ann", "C0000", "C1111", "C0001"};
  for (const bool tabular : {false, true}) {
    DigitFont font(tabular);
    kit::WidestTexts widest(font);
    for (std::size_t line = 0; line < texts.size(); ++line) widest.add(static_cast<std::int32_t>(line), texts[line]);
    EXPECT_EQ(widest.lines().lines, (std::vector<std::int32_t>{tabular ? 0 : 3})) << "tabular " << tabular;
    EXPECT_EQ(font.asked, tabular ? 2 : 7) << "one question for the shape, and where it is no help every text; tabular " << tabular;
  }
}

// Texts of few shapes read in two parts, the later measured by a copy that cannot tell a
// text or shape with a V, keep the lines of one pass, in either font.
TEST(WidestTexts, AColumnOfShapesReadInTwoPartsKeepsTheLinesOfOnePass) {
  std::mt19937 random(9);
  for (int round = 0; round < 60; ++round) {
    const bool tabular = round % 2 == 0;
    std::vector<std::string> texts;
    for (int line = 0; line < 400; ++line) {
      std::string text = std::string(1, "CVI"[random() % 3]) + "-";
      for (int digits = static_cast<int>(random() % 3) + 2; digits > 0; --digits) text += static_cast<char>('0' + random() % 10);
      texts.push_back(random() % 5 == 0 ? "WW" : text);
    }
    const auto split = static_cast<std::int32_t>(random() % texts.size());
    DigitFont font(tabular);
    DigitFont copy(tabular, false);
    DigitFont alone(tabular);
    kit::WidestTexts one(alone);
    kit::WidestTexts first(font);
    AddWholeAndInTwoParts(texts, split, one, first, kit::WidestTexts(copy));
    std::int64_t widestWidth = 0;
    for (const std::string& text : texts) widestWidth = std::max(widestWidth, WholePixels(font.Width(text)));
    const std::vector<std::int32_t> kept = first.lines().lines;
    EXPECT_EQ(kept, one.lines().lines) << "round " << round << ", split at " << split;
    ASSERT_EQ(kept.size(), 1u) << "round " << round;
    const std::size_t widestLine = static_cast<std::size_t>(kept.front());
    EXPECT_EQ(WholePixels(font.Width(texts[widestLine])), widestWidth) << "round " << round;
    for (std::size_t line = 0; line < widestLine; ++line)
      EXPECT_LT(WholePixels(font.Width(texts[line])), widestWidth) << "the earliest of the widest; round " << round;
  }
}

TEST(WidestNumbers, AColumnReadInTwoPartsKeepsTheLinesOfOnePass) {
  std::mt19937_64 random(3);
  for (int round = 0; round < 40; ++round) {
    std::vector<std::int64_t> amounts;
    for (int line = 0; line < 300; ++line) {
      const std::int64_t value = static_cast<std::int64_t>(random() % 100000000);
      amounts.push_back(random() % 3 == 0 ? -value : value);
    }
    const auto split = static_cast<std::int32_t>(random() % amounts.size());
    kit::WidestNumbers one;
    kit::WidestNumbers first;
    kit::WidestNumbers later;
    for (std::int32_t line = 0; line < static_cast<std::int32_t>(amounts.size()); ++line) {
      one.addAmount(line, amounts[static_cast<std::size_t>(line)]);
      if (line < split) {
        first.addAmount(line, amounts[static_cast<std::size_t>(line)]);
      } else {
        later.addAmount(line - split, amounts[static_cast<std::size_t>(line)]);
      }
    }
    first.append(later, split);
    EXPECT_EQ(first.lines().lines, one.lines().lines) << "round " << round << ", split at " << split;
  }
}

// A text with its digits all made zeros: texts of one such shape differ only in digits.
std::string Shape(std::string text) {
  for (char& c : text)
    if (c >= '0' && c <= '9') c = '0';
  return text;
}

// Every amount text's shape is the shape of a line kept: the grid then needs to measure
// only those (where its font's digits are interchangeable).
TEST(WidestNumbers, KeepsALineOfEveryShapeOfAmountText) {
  std::mt19937_64 random(11);
  std::vector<std::int64_t> amounts = {0,       -40,      -49,    -50,   49,   50, 9999949, 9999950, -9999950,
                                       888888,  1111111,  INT64_MAX, INT64_MIN, -1, 1};
  for (int i = 0; i < 3000; ++i) {
    const int digits = static_cast<int>(random() % 18) + 1;
    std::int64_t value = static_cast<std::int64_t>(random() % 1000000000000000000ULL);
    for (int d = digits; d < 18; ++d) value /= 10;
    amounts.push_back(random() % 3 == 0 ? -value : value);
  }
  for (const char* locale : {"en_US", "de_DE"}) {
    for (const char* pattern : {"Currency", "$0.00"}) {
      const money::MoneyLocale money(locale);
      const auto text = [&](std::int64_t raw) { return money::FormatText(money::Currency::fromRaw(raw), pattern, money); };
      kit::WidestNumbers widest;
      for (std::size_t line = 0; line < amounts.size(); ++line) widest.addAmount(static_cast<std::int32_t>(line), amounts[line]);
      const kit::WidestLines kept = widest.lines();
      EXPECT_TRUE(kept.digitGroups);
      std::set<std::string> keptShapes;
      for (const std::int32_t line : kept.lines) keptShapes.insert(Shape(text(amounts[static_cast<std::size_t>(line)])));
      std::set<std::string> shapes;
      for (const std::int64_t raw : amounts) shapes.insert(Shape(text(raw)));
      EXPECT_EQ(keptShapes, shapes) << locale << " " << pattern;
      EXPECT_LE(kept.lines.size(), 3 * 20u) << "one line of each sign and number of digits";
    }
  }
}

TEST(WidestNumbers, CountsTheDigitsAsTheNumberIsWritten) {
  std::vector<std::uint64_t> numbers = {0, UINT64_MAX};
  for (std::uint64_t power = 1; power <= 10000000000000000000ULL; power *= 10) {
    numbers.insert(numbers.end(), {power - 1, power, power + 1});
    if (power == 10000000000000000000ULL) break;
  }
  for (const std::uint64_t n : numbers)
    EXPECT_EQ(kit::WidestNumbers::DigitCount(n), static_cast<int>(std::to_string(n).size())) << n;
}

// A zero amount (a sale without tax) is a line of one digit like any other.
TEST(WidestNumbers, KeepsTheLineOfAZeroAmount) {
  kit::WidestNumbers widest;
  widest.addAmount(0, 0);
  widest.addAmount(1, -40);  // shown as zero with a sign, or without
  EXPECT_EQ(widest.lines().lines, (std::vector<std::int32_t>{0, 1}));
}

TEST(WidestNumbers, KeepsTheFirstLineOfEachLengthOfRecordNumber) {
  kit::WidestNumbers widest;
  for (int n = 1; n <= 1999; ++n) widest.addNumber(n - 1, n);
  EXPECT_EQ(widest.lines().lines, (std::vector<std::int32_t>{0, 9, 99, 999}));
}

}  // namespace
