// Finding the lines of a long list's column that may hold its widest text, in the one pass
// over the book that makes the list's totals, without laying out a text per line: the grid
// then measures only these few as it measures any text (Grid::fitColumnsToContents).
//
// - A text column: each text's width is put together from its pairs of characters, as the
//   grid's fitting does (CodePageMeasure, given by the grid for its font), straight from
//   the record's code-page bytes. A text whose width is known only within a bound (a
//   ligature) is kept while its bound reaches past the widest width known. Texts that
//   differ only in their digits are measured once where the font makes them as wide
//   (text_shapes.h).
// - A column of numbers or amounts: a value is shown as a sign part (a minus, parentheses,
//   a currency sign: the same for every value of its kind) around its digits with their
//   grouping, so values of one kind and one number of digits differ only in their digits.
//   Where the font makes every digit as wide beside another, one line of each such group is
//   kept, and the grid checks that a digit in place of another leaves its text as wide.
//   Where it does not (a font that kerns "11"), a group's texts are measured from their
//   digits, a few lookups a value (DigitWidths), and the widest line of each group is kept.
//
// No Qt: the row builders beside the pages use it.
#pragma once

#include <algorithm>
#include <array>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kit/decimal_digits.h"
#include "kit/text_shapes.h"

namespace money {
class MoneyLocale;
}  // namespace money

namespace kit {

// The widths of the texts of a group of values shown alike but for their digits: the width
// of a text is `constant` plus a term for each digit place, from the units up, that depends
// on that place's digit and the one above it (the pair they make when they stand side by
// side). In 1/64 pixel.
struct DigitWidths {
  std::int64_t constant = 0;
  // Place 0 is the units; each by 10 × the digit above + the place's own digit (the top
  // place is read with 0 above it).
  std::vector<std::array<std::int32_t, 100>> places;

  // The width of the widest text of the group: its values have places.size() digits, the
  // first not a zero unless it is the only one or `leadingZeros` (texts, not numbers).
  std::int64_t widest(bool leadingZeros = false) const {
    // The widest of the places from each one up, by the place's digit.
    std::array<std::int64_t, 10> upTo{};
    for (std::size_t place = places.size(); place-- > 0;) {
      std::array<std::int64_t, 10> next{};
      const bool top = place + 1 == places.size();
      for (int digit = 0; digit < 10; ++digit) {
        std::int64_t most = INT64_MIN;
        if (top) {
          if (digit > 0 || places.size() == 1 || leadingZeros) most = places[place][static_cast<std::size_t>(digit)];
        } else {
          for (int above = 0; above < 10; ++above)
            if (upTo[static_cast<std::size_t>(above)] != INT64_MIN)
              most = std::max(most, upTo[static_cast<std::size_t>(above)] + places[place][static_cast<std::size_t>(above * 10 + digit)]);
        }
        next[static_cast<std::size_t>(digit)] = most;
      }
      upTo = next;
    }
    return constant + *std::max_element(upTo.begin(), upTo.end());
  }

  std::int64_t of(std::uint64_t shown) const {
    std::int64_t width = constant;
    for (const std::array<std::int32_t, 100>& place : places) {
      width += place[shown % 100];
      shown /= 10;
    }
    return width;
  }
};

// The widths of code-page texts in a grid's font, in 1/64 pixel (Grid::codePageMeasure).
class CodePageMeasure {
 public:
  static constexpr std::int64_t Unit = 64;
  struct Estimate {
    std::int64_t width = 0;   // exact when atMost == width
    std::int64_t atMost = 0;  // the text is no wider than this
    // False when this measure cannot tell without measuring in the font (one for another
    // thread, forAnotherThread): the text is then measured after that thread's pass.
    bool known = true;
  };
  virtual ~CodePageMeasure() = default;
  // A text's code-page bytes, trimmed as it is shown.
  virtual Estimate estimate(std::string_view bytes) = 0;
  // The width of every text that differs from `shape` only in its digits (`shape` has '0'
  // for each), when each is exactly that wide: every pair a digit takes part in is as wide
  // whichever digit stands in it, and the width is the sum of its pairs. None where a
  // digit in place of another may change a text's width, or where this measure cannot
  // tell; each text is then estimated on its own.
  virtual std::optional<std::int64_t> shapeWidth(std::string_view) { return std::nullopt; }
  // True when any digit beside another is as wide as any other there, and ends a text with
  // as much ink: a group of values' texts are then as wide unless the font kerns a digit
  // with its sign part. Also true where this measure cannot tell.
  virtual bool digitsAlike() { return true; }
  // The widths of every text that differs from `sample` only in its last `digits` digits,
  // exactly: none where a pair of the texts' characters is not measured alone (a ligature,
  // a character shaped in context) or where this measure cannot tell.
  virtual std::optional<DigitWidths> digitWidths(std::string_view /*sample*/, int /*digits*/) { return std::nullopt; }
  // A measure another thread may use while this one is in use: it reads what this one has
  // measured so far and measures nothing itself. None when this measure cannot make one;
  // a pass then stays on one thread.
  virtual std::unique_ptr<CodePageMeasure> forAnotherThread() const { return nullptr; }
};

// The lines of a column that may hold its widest text (GridLines::widestCandidates).
struct WidestLines {
  std::vector<std::int32_t> lines;
  // The lines stand for groups of texts that differ only in their digits.
  bool digitGroups = false;
  // Lines each the widest of its group of texts that differ only in their digits, measured
  // with the grid's font, with the width found for each text.
  struct GroupWidest {
    std::int32_t line = 0;
    std::int64_t width = 0;  // in 1/64 pixel (CodePageMeasure)
    bool operator==(const GroupWidest&) const = default;
    bool operator<(const GroupWidest& other) const { return line < other.line; }
  };
  std::vector<GroupWidest> widestOfGroups = {};
};

class WidestTexts {
 public:
  explicit WidestTexts(CodePageMeasure& measure) : measure_(&measure) {}

  void add(std::int32_t line, std::string_view bytes) {
    if (bytes.empty()) return;
    if (bytes.size() > TextWords::MaxSize) {
      before_ = TextWords::None();
      return addMeasured(line, bytes);
    }
    // A text as the one before (a day's dates, one customer's lines) is no wider; nor is
    // one of its shape where all of that shape are as wide as an earlier line.
    const TextWords::Was was = before_.become(bytes);
    if (was == TextWords::Was::Same || (was == TextWords::Was::SameShape && beforeAsWide_)) return;
    beforeAsWide_ = false;
    TextWords text = before_;
    if (text.foldDigits()) {
      // The first text of a shape stands for every later one where they are all as wide:
      // a later line as wide is never the widest (that is the earliest).
      if (ShapesMet::Shape* const shape = shapes_.find(text)) {
        if (!shape->met) {
          shape->met = true;
          const std::optional<std::int64_t> width = measure_->shapeWidth(text.view());
          shape->asWide = width.has_value();
          if (width) {
            consider(line, {*width, *width});
          } else if (const std::optional<DigitWidths> widths = measure_->digitWidths(text.view(), DigitsIn(text.view()))) {
            shape->widest = widths->widest(true);
          }
        }
        // Nor is a text whose shape has none wider than the widest known: nor will one be.
        beforeAsWide_ = shape->asWide || (shape->widest >= 0 && shape->widest <= wholePixels());
        if (beforeAsWide_) return;
      }
    }
    addMeasured(line, bytes);
  }

  // As add(`line`, text()), for the line after the one added last, whose text was to
  // that one's `was` as the record stores them (RecordTexts): texts the same or, where
  // every text of their shape is known to be no wider, of the same shape are passed over
  // without a look at them. Every line of a pass goes through add() or addNext(), in order.
  template <class Text>
  void addNext(std::int32_t line, TextWords::Was was, Text&& text) {
    // The text before is of the shape of the last one added (passed over only where of
    // its shape), and is that one where it was not passed over as of its shape.
    if (was == TextWords::Was::Same || (was == TextWords::Was::SameShape && beforeAsWide_)) return;
    add(line, text());
  }

  // Takes in the texts of a later part of the same column, added to `later` (its lines
  // `offset` lines before their place here), as if added here: the texts `later` could not
  // measure are measured with this one's measure.
  void append(WidestTexts&& later, std::int32_t offset) {
    for (const Deferred& text : later.deferred_) {
      const CodePageMeasure::Estimate estimate = measure_->estimate(text.bytes);
      if (estimate.known) {
        consider(text.line + offset, estimate);
      } else {
        deferred_.push_back({text.line + offset, text.bytes});
      }
    }
    if (later.widestLine_ >= 0) consider(later.widestLine_ + offset, {later.widest_, later.widest_});
    for (const Uncertain& text : later.uncertain_) keepUncertain(text.line + offset, text.atMost);
  }

  // The widest text's line first, then those that may be wider still.
  WidestLines lines() {
    prune();
    // In line order, however the column's parts were put together.
    std::sort(uncertain_.begin(), uncertain_.end(),
              [](const Uncertain& a, const Uncertain& b) { return a.line < b.line; });
    WidestLines lines;
    if (widestLine_ >= 0) lines.lines.push_back(widestLine_);
    for (const Uncertain& text : uncertain_) lines.lines.push_back(text.line);
    // A text no measure could tell may be the widest.
    for (const Deferred& text : deferred_) lines.lines.push_back(text.line);
    return lines;
  }

 private:
  static constexpr std::size_t PruneAt = 64;
  static int DigitsIn(std::string_view text) {
    return static_cast<int>(std::count_if(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }));
  }
  struct Uncertain {
    std::int64_t atMost;
    std::int32_t line;
  };
  struct Deferred {
    std::int32_t line;
    std::string bytes;
  };

  void addMeasured(std::int32_t line, std::string_view bytes) {
    const CodePageMeasure::Estimate estimate = measure_->estimate(bytes);
    if (!estimate.known) return deferred_.push_back({line, std::string(bytes)});
    consider(line, estimate);
  }

  // The widest is the earliest line of those needing the most whole pixels, whatever the
  // order the lines come in.
  void consider(std::int32_t line, const CodePageMeasure::Estimate& estimate) {
    if (estimate.width != estimate.atMost) return keepUncertain(line, estimate.atMost);
    const std::int64_t least = wholePixels();
    if (estimate.width > least || (line < widestLine_ && WholePixels(estimate.width) == least)) {
      widest_ = estimate.width;
      widestLine_ = line;
      if (uncertain_.size() > PruneAt) prune();
    }
  }
  void keepUncertain(std::int32_t line, std::int64_t atMost) {
    if (atMost > wholePixels()) uncertain_.push_back({atMost, line});
  }
  // A text can only widen the column when it needs more whole pixels than the widest.
  static std::int64_t WholePixels(std::int64_t width) {
    return (width + CodePageMeasure::Unit - 1) / CodePageMeasure::Unit * CodePageMeasure::Unit;
  }
  std::int64_t wholePixels() const { return widest_ < 0 ? -1 : WholePixels(widest_); }
  void prune() {
    const std::int64_t least = wholePixels();
    std::erase_if(uncertain_, [&](const Uncertain& text) { return text.atMost <= least; });
  }

  CodePageMeasure* measure_;
  TextWords before_ = TextWords::None();  // the text added before
  bool beforeAsWide_ = false;             // its shape's texts are all as wide as an earlier line
  ShapesMet shapes_;
  std::int64_t widest_ = -1;
  std::int32_t widestLine_ = -1;
  std::vector<Uncertain> uncertain_;
  std::vector<Deferred> deferred_;  // texts the measure could not tell, for append()
};

// Values shown as a sign part around the digits of a whole number: record numbers, and
// amounts shown in cents.
class WidestNumbers {
 public:
  // One line of each group of values, for the grid to check.
  WidestNumbers() = default;
  // Record numbers, shown as whole numbers, measured with `measure` where the font's
  // digits are not alike.
  explicit WidestNumbers(CodePageMeasure& measure) : measure_(&measure) {}
  // Amounts shown as money::FormatText writes them in `format` and `locale` (which must
  // outlast this), measured with `measure` where the font's digits are not alike.
  WidestNumbers(CodePageMeasure& measure, std::string format, const money::MoneyLocale& locale)
      : measure_(&measure), amountFormat_(std::move(format)), locale_(&locale) {}

  // Line `line` shows `shown` (its digits) with the sign part of `kind` (0 to 2).
  void add(std::int32_t line, std::uint64_t shown, int kind) {
    if (kind == 0 && settled_.holds(shown)) return;
    const auto group = static_cast<std::size_t>(kind * MaxDigits + DigitCount(shown) - 1);
    if (const DigitWidths* const widths = widths_[group]) {
      // The earliest of the widest: a later line as wide is never the one, nor any line
      // once one is as wide as the group's texts can be.
      if (widest_[group] == most_[group]) return;
      const std::int64_t width = widths->of(shown);
      if (width > widest_[group]) {
        widest_[group] = width;
        kept_[group] = line;
        if (kind == 0 && width == most_[group]) settle(group);
      }
      return;
    }
    if (kept_[group] < 0) {
      meet(group, line, shown, kind);
      if (kind == 0 && isSettled(group)) settle(group);
    }
  }
  // A record number.
  void addNumber(std::int32_t line, std::int64_t number) {
    add(line, number < 0 ? 0 - static_cast<std::uint64_t>(number) : static_cast<std::uint64_t>(number), number < 0);
  }
  // An amount in ten-thousandths, shown rounded to cents (halves away from zero); a
  // negative amount that rounds to zero is a kind of its own (it may show a sign or not).
  void addAmount(std::int32_t line, std::int64_t tenThousandths) {
    // Most amounts of a book fall in the groups settled early: told from the amount as
    // stored, with no rounding.
    if (settledAmounts_.holds(static_cast<std::uint64_t>(tenThousandths))) return;
    const bool negative = tenThousandths < 0;
    const std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(tenThousandths) : static_cast<std::uint64_t>(tenThousandths);
    const std::uint64_t cents = magnitude / 100 + (magnitude % 100 >= 50);
    add(line, cents, !negative ? 0 : cents == 0 ? 2 : 1);
  }

  // Takes in the values of a later part of the same column (`later`'s lines `offset`
  // lines before their place here).
  void append(const WidestNumbers& later, std::int32_t offset);

  // One line of each group of texts.
  WidestLines lines() const;

 private:
  static constexpr int MaxDigits = static_cast<int>(PowersOfTen.size());
  static constexpr int Kinds = 3;
  static constexpr std::size_t Groups = Kinds * MaxDigits;

  // Values from `low` on, `span` of them.
  struct Range {
    std::uint64_t low = 0;
    std::uint64_t span = 0;
    bool holds(std::uint64_t value) const { return value - low < span; }
  };
  // True when no value of `group` can change its line: it has one, and where the group's
  // widths are known, one as wide as its texts can be.
  bool isSettled(std::size_t group) const {
    return kept_[group] >= 0 && (!widths_[group] || widest_[group] == most_[group]);
  }
  // Takes the groups of positive values settled next to `group` (of kind 0, now settled)
  // as the values add() passes over at once.
  void settle(std::size_t group);

  // The first value of a group: its line stands for the group, or the group's widths are
  // learned from its text.
  void meet(std::size_t group, std::int32_t line, std::uint64_t shown, int kind);
  // The widths of the texts of the group of `shown` and `kind`; none where they cannot be told.
  std::shared_ptr<const DigitWidths> widthsOf(std::uint64_t shown, int kind);
  // The text the column shows for `shown` of `kind`.
  std::string textOf(std::uint64_t shown, int kind) const;

  CodePageMeasure* measure_ = nullptr;
  std::string amountFormat_;
  const money::MoneyLocale* locale_ = nullptr;  // none for record numbers
  bool prepared_ = false;
  // By group: the line kept (-1 until one is), and where the group's widths are known,
  // them and the widest width of its lines so far.
  std::array<std::int32_t, Groups> kept_ = [] {
    std::array<std::int32_t, Groups> kept{};
    kept.fill(-1);
    return kept;
  }();
  std::array<const DigitWidths*, Groups> widths_{};
  std::array<std::int64_t, Groups> widest_{};
  std::array<std::int64_t, Groups> most_{};  // the widest a text of the group can be
  std::vector<std::shared_ptr<const DigitWidths>> owned_;  // what widths_ points to
  // Values of kind 0 in a run of settled groups, shown (`settled_`) and as amounts in
  // ten-thousandths that show them (`settledAmounts_`): adding one changes nothing.
  Range settled_;
  Range settledAmounts_;
};

}  // namespace kit
