// Finding the lines of a long list's column that may hold its widest text, in the one pass
// over the book that makes the list's totals, without laying out a text per line: the grid
// then measures only these few as it measures any text (Grid::fitColumnsToContents).
//
// - A text column: each text's width is put together from its pairs of characters, as the
//   grid's fitting does (CodePageMeasure, given by the grid for its font), straight from
//   the record's code-page bytes. A text whose width is known only within a bound (a
//   ligature) is kept while its bound reaches past the widest width known.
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
#include <cstring>
#include <string_view>
#include <vector>

namespace kit {

// The widths of code-page texts in a grid's font, in 1/64 pixel (Grid::codePageMeasure).
class CodePageMeasure {
 public:
  static constexpr std::int64_t Unit = 64;
  struct Estimate {
    std::int64_t width = 0;   // exact when atMost == width
    std::int64_t atMost = 0;  // the text is no wider than this
  };
  virtual ~CodePageMeasure() = default;
  // A text's code-page bytes, trimmed as it is shown.
  virtual Estimate estimate(std::string_view bytes) = 0;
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
    // A text as the line before's (a day's dates, one customer's lines) is no wider.
    if (sameAsBefore(bytes)) return;
    const CodePageMeasure::Estimate estimate = measure_->estimate(bytes);
    if (estimate.atMost <= wholePixels()) return;
    if (estimate.width == estimate.atMost) {
      widest_ = estimate.width;
      widestLine_ = line;
      if (uncertain_.size() > PruneAt) prune();
    } else {
      uncertain_.push_back({estimate.atMost, line});
    }
  }

  // The widest text's line first, then those that may be wider still.
  WidestLines lines() {
    prune();
    WidestLines lines;
    if (widestLine_ >= 0) lines.lines.push_back(widestLine_);
    for (const Uncertain& text : uncertain_) lines.lines.push_back(text.line);
    return lines;
  }

 private:
  static constexpr std::size_t PruneAt = 64;
  struct Uncertain {
    std::int64_t atMost;
    std::int32_t line;
  };
  // A text can only widen the column when it needs more whole pixels than the widest.
  std::int64_t wholePixels() const {
    return widest_ < 0 ? -1 : (widest_ + CodePageMeasure::Unit - 1) / CodePageMeasure::Unit * CodePageMeasure::Unit;
  }
  void prune() {
    const std::int64_t least = wholePixels();
    std::erase_if(uncertain_, [&](const Uncertain& text) { return text.atMost <= least; });
  }

  // True when `bytes` are the text added before, which is then remembered in their place
  // (a text too long to remember never is). Compared and kept a word at a time: this is
  // done for every line of a book.
  bool sameAsBefore(std::string_view bytes) {
    const std::size_t size = bytes.size();
    if (size > before_.size()) {
      beforeSize_ = before_.size() + 1;  // no text's size
      return false;
    }
    const char* const text = bytes.data();
    char* const before = before_.data();
    bool same = size == beforeSize_;
    std::size_t at = 0;
    for (; at + 8 <= size; at += 8) {
      std::uint64_t word;
      std::uint64_t kept;
      std::memcpy(&word, text + at, 8);
      std::memcpy(&kept, before + at, 8);
      same = same && word == kept;
      std::memcpy(before + at, &word, 8);
    }
    for (; at < size; ++at) {
      same = same && text[at] == before[at];
      before[at] = text[at];
    }
    beforeSize_ = size;
    return same;
  }

  CodePageMeasure* measure_;
  std::array<char, 64> before_{};  // the text added before, its first beforeSize_ bytes
  std::size_t beforeSize_ = 0;
  std::int64_t widest_ = -1;
  std::int32_t widestLine_ = -1;
  std::vector<Uncertain> uncertain_;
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
