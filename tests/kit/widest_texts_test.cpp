// Finding the lines of a long list's column that may hold its widest text, in one pass:
// whatever the font's pairs make of the texts, the widest must be among the lines kept.
#include "kit/widest_texts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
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
    EXPECT_EQ(kit::DigitCount(n), static_cast<int>(std::to_string(n).size())) << n;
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

// A record's text fields beside the record before's, as stored: the same byte for byte,
// apart only where both hold a digit, or otherwise; wherever in the record the bytes lie
// (either side of the 64th byte, in the last sixteen, which overlap the sixteen before).
// Each way of comparing records: in blocks of sixteen bytes, and byte by byte.
template <bool InBlocks>
void ExpectEachFieldAsItsBytesCompareWithTheRecordBefore() {
  using Was = kit::TextWords::Was;
  using Texts = kit::RecordTexts<100, InBlocks>;
  // Fields: 0 to 29, 30 to 79 (across byte 64), 80 to 99 (the last bytes).
  const std::array<std::pair<std::size_t, std::size_t>, 3> fields = {{{0, 30}, {30, 50}, {80, 20}}};
  std::string base(100, ' ');
  base.replace(0, 10, "2024-04-15");
  base.replace(30, 14, "Customer 10042");
  base.replace(50, 1, "1");
  base.replace(64, 4, "99ab");
  base.replace(80, 5, "INV-1");
  base.replace(99, 1, "7");
  struct Case {
    std::string name;
    std::size_t at;  // the byte changed
    char to;
    std::array<Was, 3> expected;
  };
  const std::vector<Case> cases = {
      {"nothing changed", 0, '2', {Was::Same, Was::Same, Was::Same}},
      {"a digit for a digit, the first byte", 0, '3', {Was::SameShape, Was::Same, Was::Same}},
      {"a letter for a digit", 9, 'x', {Was::Other, Was::Same, Was::Same}},
      {"a digit for a blank, in the padding", 29, '1', {Was::Other, Was::Same, Was::Same}},
      {"a digit for a digit, byte 64", 64, '0', {Was::Same, Was::SameShape, Was::Same}},
      {"a digit for a blank, byte 63", 63, '5', {Was::Same, Was::Other, Was::Same}},
      {"a colon for a digit", 65, ':', {Was::Same, Was::Other, Was::Same}},
      {"a slash for a digit", 50, '/', {Was::Same, Was::Other, Was::Same}},
      {"a superscript one for a digit", 50, '\xB9', {Was::Same, Was::Other, Was::Same}},
      {"a letter for a letter, the last field's first byte", 80, 'J', {Was::Same, Was::Same, Was::Other}},
      {"a digit for a digit, the last byte", 99, '0', {Was::Same, Was::Same, Was::SameShape}},
      {"a blank for a digit, the last byte", 99, ' ', {Was::Same, Was::Same, Was::Other}},
      {"a digit for a digit, a byte the last sixteen overlap", 84, '2', {Was::Same, Was::Same, Was::SameShape}},
  };
  for (const Case& test : cases) {
    Texts texts;
    const typename Texts::Change first = texts.next(reinterpret_cast<const std::byte*>(base.data()));
    for (const auto& [offset, size] : fields) EXPECT_EQ(first.was(offset, size), Was::Other) << "no record before";
    std::string changed = base;
    changed[test.at] = test.to;
    const typename Texts::Change change = texts.next(reinterpret_cast<const std::byte*>(changed.data()));
    for (std::size_t field = 0; field < fields.size(); ++field)
      EXPECT_EQ(change.was(fields[field].first, fields[field].second), test.expected[field]) << test.name << ", field " << field;
    // Compared with the record given last, not the first.
    const typename Texts::Change again = texts.next(reinterpret_cast<const std::byte*>(changed.data()));
    EXPECT_EQ(again.was(0, 64), Was::Same) << test.name;
    EXPECT_EQ(again.was(36, 64), Was::Same) << test.name;
  }
  Texts texts;
  texts.next(reinterpret_cast<const std::byte*>(base.data()));
  const typename Texts::Change same = texts.next(reinterpret_cast<const std::byte*>(base.data()));
  EXPECT_EQ(same.was(0, 64), Was::Same);
  EXPECT_EQ(same.was(0, 65), Was::Other) << "longer than a text TextWords compares";
  EXPECT_EQ(same.was(90, 11), Was::Other) << "past the bytes compared";
}

TEST(RecordTexts, TellsEachFieldAsItsBytesCompareWithTheRecordBefore) {
  {
    SCOPED_TRACE("compared as this processor compares them");
    ExpectEachFieldAsItsBytesCompareWithTheRecordBefore<kit::CompareRecordsInBlocks>();
  }
  SCOPED_TRACE("compared byte by byte");
  ExpectEachFieldAsItsBytesCompareWithTheRecordBefore<false>();
}

// The bytewise answer for records of random bytes, each a few changes from the one before.
template <bool InBlocks>
void ExpectAByteByByteComparisonOfRandomRecords() {
  using Was = kit::TextWords::Was;
  std::mt19937 random(13);
  const std::string alphabet = "0123456789 aZ:/\xB0\xB9";
  std::string before(95, ' ');
  kit::RecordTexts<95, InBlocks> texts;
  texts.next(reinterpret_cast<const std::byte*>(before.data()));
  for (int round = 0; round < 5000; ++round) {
    std::string record = before;
    for (int changes = static_cast<int>(random() % 4); changes > 0; --changes)
      record[random() % record.size()] = alphabet[random() % alphabet.size()];
    const typename kit::RecordTexts<95, InBlocks>::Change change = texts.next(reinterpret_cast<const std::byte*>(record.data()));
    for (int field = 0; field < 8; ++field) {
      const std::size_t size = random() % 64 + 1;
      const std::size_t offset = random() % (96 - size);
      bool same = true;
      bool sameShape = true;
      for (std::size_t at = offset; at < offset + size; ++at) {
        const auto digit = [](char c) { return c >= '0' && c <= '9'; };
        if (record[at] == before[at]) continue;
        same = false;
        sameShape = sameShape && digit(record[at]) && digit(before[at]);
      }
      EXPECT_EQ(change.was(offset, size), same ? Was::Same : sameShape ? Was::SameShape : Was::Other)
          << "round " << round << ", bytes " << offset << " to " << offset + size - 1;
    }
    before = record;
  }
}

TEST(RecordTexts, AgreesWithAByteByByteComparisonOfRandomRecords) {
  {
    SCOPED_TRACE("compared as this processor compares them");
    ExpectAByteByByteComparisonOfRandomRecords<kit::CompareRecordsInBlocks>();
  }
  SCOPED_TRACE("compared byte by byte");
  ExpectAByteByByteComparisonOfRandomRecords<false>();
}

// The texts of records' fields as stored (blanks after them), the next from the one before
// by a digit or two, a text of another length, or none at all.
std::vector<std::string> StoredTexts(std::mt19937& random, std::size_t fieldSize, int count) {
  std::vector<std::string> stored;
  std::string text = "C1042";
  for (int line = 0; line < count; ++line) {
    switch (random() % 6) {
      case 0:
      case 1: break;  // the same again
      case 2:
      case 3:
        for (char& c : text)
          if (c >= '0' && c <= '9' && random() % 2) c = static_cast<char>('0' + random() % 10);
        break;
      case 4: text = random() % 4 ? std::string(1, "CDWfi"[random() % 5]) + std::to_string(random() % 100000) : ""; break;
      default: text = std::string(random() % 3, ' ') + "Va" + std::to_string(random() % 100) + "fi";
    }
    stored.push_back((text + std::string(fieldSize, ' ')).substr(0, fieldSize));
  }
  return stored;
}

std::string_view Trimmed(std::string_view field) {
  while (!field.empty() && field.back() == ' ') field.remove_suffix(1);
  while (!field.empty() && field.front() == ' ') field.remove_prefix(1);
  return field;
}

// Each text added next by how its bytes compare with the line before's keeps the lines of
// texts added one by one, in a font of tabular digits, one of a narrow '1', and one with
// ligatures, and measures the very texts they measure: no fewer, no more.
TEST(WidestTexts, TextsAddedNextKeepTheLinesOfTextsAddedOneByOne) {
  std::mt19937 random(17);
  for (int round = 0; round < 60; ++round) {
    const std::vector<std::string> first = StoredTexts(random, 16, 500);
    const std::vector<std::string> second = StoredTexts(random, 40, 500);  // across byte 16 and 32
    const auto check = [&](auto& oneByOne, auto& next, const auto& asked) {
      kit::WidestTexts alone[2] = {kit::WidestTexts(oneByOne), kit::WidestTexts(oneByOne)};
      kit::WidestTexts added[2] = {kit::WidestTexts(next), kit::WidestTexts(next)};
      kit::RecordTexts<56> texts;
      for (std::size_t line = 0; line < first.size(); ++line) {
        const std::string record = first[line] + second[line];
        const kit::RecordTexts<56>::Change change = texts.next(reinterpret_cast<const std::byte*>(record.data()));
        const auto l = static_cast<std::int32_t>(line);
        alone[0].add(l, Trimmed(first[line]));
        alone[1].add(l, Trimmed(second[line]));
        added[0].addNext(l, change.was(0, 16), [&] { return Trimmed(first[line]); });
        added[1].addNext(l, change.was(16, 40), [&] { return Trimmed(second[line]); });
      }
      for (int field = 0; field < 2; ++field)
        EXPECT_EQ(added[field].lines().lines, alone[field].lines().lines) << "round " << round << ", field " << field;
      EXPECT_EQ(asked(next), asked(oneByOne)) << "round " << round;
    };
    for (const bool tabular : {true, false}) {
      DigitFont oneByOne(tabular);
      DigitFont next(tabular);
      check(oneByOne, next, [](const DigitFont& font) { return font.asked; });
    }
    FakeFont oneByOne;
    FakeFont next;
    check(oneByOne, next, [](const FakeFont& font) { return font.measured; });
  }
}

// The amounts shown in cents, rounded half away from zero, whose lines are kept: the first
// of each sign part and number of digits, told here from the cents' decimal text.
std::vector<std::int32_t> FirstOfEachGroup(const std::vector<std::int64_t>& amounts) {
  std::map<std::pair<int, std::size_t>, std::int32_t> first;
  for (std::size_t line = 0; line < amounts.size(); ++line) {
    const std::int64_t amount = amounts[line];
    const std::uint64_t magnitude = amount < 0 ? 0 - static_cast<std::uint64_t>(amount) : static_cast<std::uint64_t>(amount);
    const std::uint64_t cents = (magnitude + 50) / 100;
    const int kind = amount >= 0 ? 0 : cents > 0 ? 1 : 2;
    first.try_emplace({kind, std::to_string(cents).size()}, static_cast<std::int32_t>(line));
  }
  std::vector<std::int32_t> lines;
  for (const auto& [group, line] : first) lines.push_back(line);
  return lines;
}

// Amounts either side of where a number of cents gains a digit (100 × 10^k − 50 in
// ten-thousandths), in every order: the first of each group is kept however many of the
// groups beside it were met before.
TEST(WidestNumbers, KeepsTheFirstAmountOfEachGroupAtTheEdgesOfGroups) {
  const std::vector<std::vector<std::int64_t>> fixed = {
      {1234500, 9999949, 9999950},  // $123.45, $999.99, then $1,000.00
      {123400, 949, 5000, 94999, 950, 9950, 49},  // $12.34, $0.09, then $0.50 ... $0.00
      {0, 49, 50, 949, 950, 9949, 9950, 99949, 99950},
      {99950, 9950, 950, 50, 0, -49, -50, -9950},
      {INT64_MAX, 1, INT64_MIN, INT64_MAX - 1, 100},
  };
  for (const std::vector<std::int64_t>& amounts : fixed) {
    kit::WidestNumbers widest;
    for (std::size_t line = 0; line < amounts.size(); ++line) widest.addAmount(static_cast<std::int32_t>(line), amounts[line]);
    EXPECT_EQ(widest.lines().lines, FirstOfEachGroup(amounts)) << amounts.front() << " first";
  }
  std::mt19937_64 random(23);
  for (int round = 0; round < 200; ++round) {
    std::vector<std::int64_t> amounts;
    for (int line = 0; line < 400; ++line) {
      std::int64_t edge = 50;
      for (int k = static_cast<int>(random() % 17); k > 0; --k) edge *= 10;
      const std::int64_t amount = edge == 50 ? static_cast<std::int64_t>(random() % 60) : edge * 2 - 50 + static_cast<std::int64_t>(random() % 5) - 2;
      amounts.push_back(random() % 8 == 0 ? -amount : amount);
    }
    kit::WidestNumbers widest;
    for (std::size_t line = 0; line < amounts.size(); ++line) widest.addAmount(static_cast<std::int32_t>(line), amounts[line]);
    EXPECT_EQ(widest.lines().lines, FirstOfEachGroup(amounts)) << "round " << round;
  }
}

// A font whose digits are not alike: each digit its own width, "11" kerned closer, and no
// sign part; a number's width is its digits'.
class UnlikeDigits : public kit::CodePageMeasure {
 public:
  static constexpr std::array<std::int32_t, 10> Digit = {520, 300, 500, 500, 510, 500, 500, 480, 500, 505};
  static constexpr std::int32_t Kerning = 60;  // "11"
  static std::int64_t Width(const std::string& digits) {
    std::int64_t width = 0;
    for (std::size_t i = 0; i < digits.size(); ++i) {
      width += Digit[static_cast<std::size_t>(digits[i] - '0')];
      if (i > 0 && digits[i - 1] == '1' && digits[i] == '1') width -= Kerning;
    }
    return width;
  }
  Estimate estimate(std::string_view) override { return {0, 0}; }
  bool digitsAlike() override { return false; }
  std::optional<kit::DigitWidths> digitWidths(std::string_view, int digits) override {
    kit::DigitWidths widths;
    widths.places.assign(static_cast<std::size_t>(digits), {});
    for (auto& place : widths.places)
      for (int above = 0; above < 10; ++above)
        for (int digit = 0; digit < 10; ++digit)
          place[static_cast<std::size_t>(above * 10 + digit)] =
              Digit[static_cast<std::size_t>(digit)] - (above == 1 && digit == 1 ? Kerning : 0);
    return widths;
  }
};

// Where digits differ in width, each group keeps its widest line, the earliest of those as
// wide, whichever groups beside it already hold the widest their texts can be.
TEST(WidestNumbers, KeepsTheEarliestWidestOfEachGroupWhereDigitsDifferInWidth) {
  std::mt19937_64 random(31);
  for (int round = 0; round < 100; ++round) {
    std::vector<std::int64_t> numbers;
    for (int line = 0; line < 300; ++line) {
      std::string digits = std::to_string(random() % 9 + 1);
      for (int more = static_cast<int>(random() % 4); more > 0; --more) digits += "0194"[random() % 4];
      numbers.push_back(std::stoll(digits) * (random() % 10 == 0 ? -1 : 1));
    }
    UnlikeDigits font;
    kit::WidestNumbers widest(font);
    for (std::size_t line = 0; line < numbers.size(); ++line) widest.addNumber(static_cast<std::int32_t>(line), numbers[line]);
    // The earliest widest line of each sign and number of digits.
    std::map<std::pair<bool, std::size_t>, kit::WidestLines::GroupWidest> expected;
    for (std::size_t line = 0; line < numbers.size(); ++line) {
      const std::string digits = std::to_string(numbers[line] < 0 ? -numbers[line] : numbers[line]);
      const std::int64_t width = UnlikeDigits::Width(digits);
      const auto [at, added] = expected.try_emplace({numbers[line] < 0, digits.size()},
                                                    kit::WidestLines::GroupWidest{static_cast<std::int32_t>(line), width});
      if (!added && width > at->second.width) at->second = {static_cast<std::int32_t>(line), width};
    }
    std::vector<kit::WidestLines::GroupWidest> lines;
    for (const auto& [group, line] : expected) lines.push_back(line);
    std::sort(lines.begin(), lines.end());
    const kit::WidestLines kept = widest.lines();
    EXPECT_TRUE(kept.lines.empty()) << "round " << round;
    EXPECT_EQ(kept.widestOfGroups, lines) << "round " << round;
  }
}

}  // namespace
