// GridLines: the lines of a list that a Grid shows straight from a book.
//
// A grid holds the texts of the cells written into it; a list of a whole book would cost a
// text per cell, so the list's lines are built from the records when the grid needs them
// instead: the rows on screen when they are drawn (the grid keeps the last few hundred),
// every line when the list is copied or exported. A list of a million records costs the
// grid no more than one of a hundred. (Grid::setLines.)
//
// What a page's lines promise:
// - Every line has a cell: a line is never a blank row.
// - Reading a line whose record cannot be read raises records::FileError; the grid then
//   shows the line's cells blank and tells the user once per display. A record that is no
//   longer whole in the file (the file was cut short since the display) is error 62.
// - The lines are a display of the book at the time the list was made: their number does
//   not change while shown; the next display reads the file afresh.
// - sheet() changes nothing and may run on several threads at once (Copy and Export make
//   the text of a long list on several): it reads the book through pread, which keeps no
//   place.
#pragma once

#include <QString>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "kit/delimited_text.h"
#include "kit/widest_texts.h"
#include "money/currency.h"

namespace kit {

// A column of a list's lines that shows `mark` on the lines marked and nothing on the
// others: one bit a line, for a column a whole list may need (a posting's "X"). It shows
// over the lines' own cells of that column.
struct LineMarks {
  int col = -1;  // -1: no marks
  QString mark;
  std::vector<bool> marked;  // by line

  bool shows(int column, std::int32_t line) const {
    return column == col && line >= 0 && static_cast<std::size_t>(line) < marked.size() && marked[static_cast<std::size_t>(line)];
  }
};

// Lines on their way into a spreadsheet: each line's cells are given in column order from
// column 0, and only the columns `left` to `right` are written.
class SheetLines {
 public:
  SheetLines(DelimitedText& out, int left, int right) : out_(out), left_(left), right_(right) {}
  // The same, the lines given being lines `firstLine` on of a list that carries `marks`.
  SheetLines(DelimitedText& out, int left, int right, const LineMarks& marks, std::int32_t firstLine)
      : SheetLines(out, left, right) {
    marks_ = &marks;
    line_ = firstLine;
    markText_ = marks.mark.toStdString();
  }

  void text(std::string_view utf8) {
    if (marks_ && col_ == marks_->col) utf8 = marks_->shows(col_, line_) ? std::string_view(markText_) : std::string_view();
    if (wanted()) out_.text(utf8);
    ++col_;
  }
  // A text cell whose text is stored in the record files' code page.
  void codePageText(std::string_view bytes) {
    if (marks_ && col_ == marks_->col) return text({});  // shows its mark, whatever the line holds
    if (wanted()) out_.codePageText(bytes);
    ++col_;
  }
  // A cell showing a whole number (QString::number's text).
  void number(std::int64_t value) {
    if (marks_ && col_ == marks_->col) return text({});  // shows its mark, whatever the line holds
    if (wanted()) out_.number(value);
    ++col_;
  }
  // An amount cell: written as AmountAsPlainNumber writes the cell that shows it.
  void amount(money::Currency value) {
    if (wanted()) out_.amount(value);
    ++col_;
  }
  void endLine() {
    while (col_ <= right_) text({});  // columns the line has no cells for are empty
    out_.endRow();
    col_ = 0;
    ++line_;
  }

 private:
  bool wanted() const { return col_ >= left_ && col_ <= right_; }
  DelimitedText& out_;
  int left_;
  int right_;
  int col_ = 0;
  const LineMarks* marks_ = nullptr;
  std::int32_t line_ = 0;
  std::string markText_;
};

class GridLines {
 public:
  virtual ~GridLines() = default;

  virtual std::int32_t count() const = 0;
  // The cells of line `line` (0 to count() - 1) as the grid shows them, from column 0 on;
  // columns past the last text are empty.
  virtual std::vector<QString> cells(std::int32_t line) const = 0;
  // Lines `first` to `first + count - 1`, in order, for a spreadsheet: texts as cells()
  // shows them, amounts as numbers. Reads the book in runs of records.
  virtual void sheet(std::int32_t first, std::int32_t count, SheetLines& out) const = 0;
  // The lines of column `col` among which is its widest text (kit/widest_texts.h).
  virtual WidestLines widestCandidates(int col) const = 0;
};

}  // namespace kit
