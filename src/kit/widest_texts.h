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
//   One line of each such group is kept; the grid checks that in its font a digit in place
//   of another leaves such a text as wide as it was, and measures every line where not.
//
// No Qt: the row builders beside the pages use it.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kit/text_shapes.h"

namespace kit {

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
          if (width) consider(line, {*width, *width});
        }
        beforeAsWide_ = shape->asWide;
        if (shape->asWide) return;
      }
    }
    addMeasured(line, bytes);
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
  // Line `line` shows `shown` (its digits) with the sign part of `kind` (0 to 2).
  void add(std::int32_t line, std::uint64_t shown, int kind) {
    std::int32_t& kept = kept_[static_cast<std::size_t>(kind * MaxDigits + DigitCount(shown) - 1)];
    if (kept < 0) kept = line;
  }
  // A record number.
  void addNumber(std::int32_t line, std::int64_t number) {
    add(line, number < 0 ? 0 - static_cast<std::uint64_t>(number) : static_cast<std::uint64_t>(number), number < 0);
  }
  // An amount in ten-thousandths, shown rounded to cents (halves away from zero); a
  // negative amount that rounds to zero is a kind of its own (it may show a sign or not).
  void addAmount(std::int32_t line, std::int64_t tenThousandths) {
    const bool negative = tenThousandths < 0;
    const std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(tenThousandths) : static_cast<std::uint64_t>(tenThousandths);
    const std::uint64_t cents = magnitude / 100 + (magnitude % 100 >= 50);
    add(line, cents, !negative ? 0 : cents == 0 ? 2 : 1);
  }

  // Takes in the values of a later part of the same column (`later`'s lines `offset`
  // lines before their place here).
  void append(const WidestNumbers& later, std::int32_t offset) {
    for (std::size_t group = 0; group < kept_.size(); ++group)
      if (kept_[group] < 0 && later.kept_[group] >= 0) kept_[group] = later.kept_[group] + offset;
  }

  // One line of each group of texts.
  WidestLines lines() const {
    WidestLines lines{{}, true};
    for (const std::int32_t line : kept_)
      if (line >= 0) lines.lines.push_back(line);
    return lines;
  }

  static int DigitCount(std::uint64_t n) {
    // The count from the number's bits, one too many below the next power of ten. Zero
    // is counted as one, its one digit: n | 1 has the same count for every n.
    const int digits = std::bit_width(n | 1) * 1233 >> 12;  // 1233 / 4096 ≈ log10(2)
    return digits + 1 - ((n | 1) < PowersOfTen[static_cast<std::size_t>(digits)]);
  }

 private:
  static constexpr int MaxDigits = 20;
  static constexpr std::array<std::uint64_t, MaxDigits> PowersOfTen = [] {
    std::array<std::uint64_t, MaxDigits> powers{};
    std::uint64_t power = 1;
    for (std::uint64_t& p : powers) {
      p = power;
      power *= 10;
    }
    return powers;
  }();
  std::array<std::int32_t, 3 * MaxDigits> kept_ = [] {
    std::array<std::int32_t, 3 * MaxDigits> kept{};
    kept.fill(-1);
    return kept;
  }();
};

}  // namespace kit
