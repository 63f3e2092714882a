// A list's columns fitted from the lines its pass kept, beside the same cells written into
// a grid, where the grid measures every text: for tests that the pass loses no widest text.
#pragma once

#include <gtest/gtest.h>

#include <QFont>
#include <QFontInfo>
#include <climits>
#include <functional>
#include <memory>
#include <vector>

#include "kit/grid.h"
#include "kit/split_pass.h"

namespace testing_support {

// A face whose digits are not alike: Liberation Sans kerns "11", by more than a pixel at
// this size. Its family differs from the one asked for where it is not installed.
inline QFont KerningFont() {
  QFont font("Liberation Sans");
  font.setPixelSize(40);
  return font;
}

struct FittedWidths {
  std::vector<int> shown;    // fitted from the lines
  std::vector<int> written;  // fitted from every cell
  int linesRead = 0;         // by the fitting from the lines
};

// Lines that count how many the grid reads.
class CountedLines : public kit::GridLines {
 public:
  explicit CountedLines(std::shared_ptr<const kit::GridLines> lines) : lines_(std::move(lines)) {}
  std::int32_t count() const override { return lines_->count(); }
  std::vector<QString> cells(std::int32_t line) const override {
    ++read;
    return lines_->cells(line);
  }
  void sheet(std::int32_t first, std::int32_t count, kit::SheetLines& out) const override {
    lines_->sheet(first, count, out);
  }
  kit::WidestLines widestCandidates(int col) const override { return lines_->widestCandidates(col); }

  mutable int read = 0;

 private:
  std::shared_ptr<const kit::GridLines> lines_;
};

// `makeLines` runs the list's pass with the measure given and makes its lines.
inline FittedWidths FitBothWays(
    int columns, const QFont& font,
    const std::function<std::shared_ptr<const kit::GridLines>(kit::CodePageMeasure&)>& makeLines) {
  FittedWidths widths;
  kit::Grid shown(2, columns);
  shown.setFont(font);
  for (int col = 0; col < columns; ++col) shown.setColWidthTwips(col, 15);  // a pixel: the texts decide
  const auto lines = std::make_shared<CountedLines>(makeLines(shown.codePageMeasure()));
  shown.setRowCount(lines->count() + 1);
  shown.setLines(1, lines);
  lines->read = 0;
  shown.fitColumnsToContents();
  widths.linesRead = lines->read;

  std::vector<std::vector<QString>> cells(static_cast<std::size_t>(columns));
  for (std::int32_t line = 0; line < lines->count(); ++line) {
    const std::vector<QString> row = lines->cells(line);
    for (int col = 0; col < columns; ++col)
      cells[static_cast<std::size_t>(col)].push_back(static_cast<std::size_t>(col) < row.size() ? row[static_cast<std::size_t>(col)]
                                                                                                : QString());
  }
  kit::Grid written(lines->count() + 1, columns);
  written.setFont(font);
  for (int col = 0; col < columns; ++col) {
    written.setColWidthTwips(col, 15);
    written.setColumn(col, 1, std::move(cells[static_cast<std::size_t>(col)]));
  }
  written.fitColumnsToContents();
  for (int col = 0; col < columns; ++col) {
    widths.shown.push_back(shown.columnWidth(col));
    widths.written.push_back(written.columnWidth(col));
  }
  return widths;
}

// A list's columns in the kerning face, its pass run in one go, in two halves and in eight
// parts: each column as wide as the same cells written make it, from fewer than
// `mostLinesRead` lines read (a few of each column, not every line of one).
// makeLines(measure, split) runs the list's pass with the measure given and makes its
// lines. Skipped without the face.
inline void ExpectFittedAsWrittenFromAFewLines(
    int columns, int mostLinesRead,
    const std::function<std::shared_ptr<const kit::GridLines>(kit::CodePageMeasure&, kit::PassSplit split)>& makeLines) {
  const QFont font = KerningFont();
  if (QFontInfo(font).family() != font.family()) GTEST_SKIP() << "Liberation Sans is not installed";
  for (const kit::PassSplit split : {kit::PassSplit(kit::SplitPassFrom), kit::PassSplit(4096, kit::MostPassThreads),
                                      kit::PassSplit(INT_MAX)}) {
    const FittedWidths widths =
        FitBothWays(columns, font, [&](kit::CodePageMeasure& measure) { return makeLines(measure, split); });
    EXPECT_EQ(widths.shown, widths.written) << split.threads << " threads from " << split.from;
    EXPECT_LT(widths.linesRead, mostLinesRead) << split.threads << " threads from " << split.from;
  }
}

}  // namespace testing_support
