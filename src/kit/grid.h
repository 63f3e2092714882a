// Grid: the cell grid of the journals and the schedule.
//
// Row 0 and column 0 are fixed (heading) cells. Clear empties every cell and keeps the
// rows and columns. Writing a cell below the last row grows the grid, so no line of the
// books is ever left out.
//
// The cells hold what is written into them (setText, setColumn), and a list's lines shown
// straight from a book (setLines, grid_lines.h), built when they are drawn, copied or
// exported: a list of a million records costs a few hundred rows of texts. A cell written
// into a line's row shows over the line's own.
//
// The current row is the row chosen: clicked() is emitted whenever a row is chosen, and
// the page reads currentRow() to know which. A mouse click on a row below the heading,
// Enter or Space on the current cell, and every change of the current row (the arrow
// keys, Home and End for the first and the last line of the list, Page Up and Page Down,
// a drag, a move by program, a clear) choose. The heading row cannot become current; a
// grid may have no current row at all (currentRow() 0), as after clearCurrent().
//
// Selecting: a click selects its cell (and picks its row, as above); dragging, Shift with a
// click or with the arrow keys, and Ctrl+A select a rectangle of cells. A right click
// changes neither the selection nor the current cell. The right click, the Menu key and
// Shift+F10 open the grid's context menu, when it has one.
#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <QTableView>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/grid_lines.h"
#include "kit/widest_texts.h"

class QMenu;

namespace kit {

class TextWidths;

class GridModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  GridModel(int rows, int cols, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  // What a screen reader hears with a cell: the column's heading (row 0) and the row.
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  QString text(int row, int col) const;
  void setText(int row, int col, const QString& text);
  // Writes texts[i] into rows firstRow + i of column `col`, growing the grid as needed.
  void setColumn(int col, int firstRow, std::vector<QString> texts);
  void clear();
  void setRowCount(int rows);  // grows or shrinks; new cells are empty
  // Amount columns are aligned right, as accounting programs show money; texts stay left.
  void setAmountColumns(std::vector<int> cols) { amountColumns_ = std::move(cols); }
  bool isAmountColumn(int col) const;

  // Shows `lines` in rows firstRow on, growing the grid as needed; replaces the lines
  // shown before.
  void setLines(int firstRow, std::shared_ptr<const GridLines> lines);
  const GridLines* lines() const { return lines_.get(); }
  // The line shown in `row` (0 for the first), or -1 when the row shows none.
  std::int32_t lineAt(int row) const;
  int rowOfLine(std::int32_t line) const { return firstLineRow_ + line; }
  // True when a cell of `row` was written into.
  bool hasWrittenCell(int row) const { return written_.contains(row); }
  // The rows that show lines, from `first` to before `end` (first == end when none do).
  struct RowSpan {
    int first;
    int end;
  };
  RowSpan lineRows() const;
  // The rows that a cell was written into, in order.
  std::vector<int> writtenRows() const;
  // The rows of column `col` that cells were written into.
  std::vector<int> writtenRows(int col) const;
  // Shows `mark` in column `col` of the lines `marked` (by line), until the next clear()
  // or setLines(); marks set before are replaced.
  void setLineMarks(int col, std::vector<bool> marked, QString mark);
  const LineMarks& lineMarks() const { return marks_; }

 signals:
  // A line could not be read: its cells show blank, and this is sent once per setLines,
  // after the drawing that met it, with the message for the user.
  void linesUnreadable(const QString& message);

 private:
  void growTo(int rows);
  const std::vector<QString>& lineCells(std::int32_t line) const;

  int rows_;
  int cols_;
  std::map<int, std::vector<std::optional<QString>>> written_;  // row -> cells written
  std::vector<int> amountColumns_;
  std::shared_ptr<const GridLines> lines_;
  LineMarks marks_;
  int firstLineRow_ = 1;
  // The lines built last, by line number modulo their number.
  struct BuiltLine {
    std::int32_t line = -1;
    std::vector<QString> cells;
  };
  mutable std::vector<BuiltLine> built_;
  mutable bool unreadableTold_ = false;
};

class Grid : public QTableView {
  Q_OBJECT
 public:
  Grid(int rows, int cols, QWidget* parent = nullptr);

  int rows() const;
  int cols() const;
  void setRowCount(int rows);
  void clear();

  QString text(int row, int col) const;
  void setText(int row, int col, const QString& text);
  void setColumn(int col, int firstRow, std::vector<QString> texts);
  // Shows a list's lines from row `firstRow` on (grid_lines.h), growing the grid as
  // needed; they stay until the next clear() or setLines().
  void setLines(int firstRow, std::shared_ptr<const GridLines> lines);
  const GridLines* lines() const { return model_->lines(); }
  // Marks lines of the list shown (GridModel::setLineMarks).
  void setLineMarks(int col, std::vector<bool> marked, QString mark);
  const GridModel& gridModel() const { return *model_; }
  // The widths of code-page texts in the grid's font, for the passes that find a list's
  // widest texts (widest_texts.h).
  CodePageMeasure& codePageMeasure();
  // The columns that hold amounts: shown aligned right.
  void setAmountColumns(std::vector<int> cols);
  // Fills column `col` from row `firstRow` on with cellOf(item) for each of `items`, in
  // one piece.
  template <class Items, class CellOf>
  void fillColumn(int col, int firstRow, Items& items, CellOf&& cellOf) {
    if (items.empty()) return;
    std::vector<QString> cells;
    cells.reserve(items.size());
    for (auto& item : items) cells.push_back(cellOf(item));
    setColumn(col, firstRow, std::move(cells));
  }
  bool isAmountColumn(int col) const;
  // True when every cell of the row is empty; a list's line never is.
  bool isBlankRow(int row) const;

  // The row of the current cell; 0 when there is none.
  int currentRow() const;
  int currentCol() const;
  // Makes the cell (row, current column) current; a row below 1 leaves no cell current.
  void setCurrentRow(int row);
  // No cell is current, nothing is chosen (until the user moves into the grid).
  void clearCurrent();
  void setCurrentCol(int col);
  QString currentText() const;
  void setCurrentText(const QString& text);

  // Column widths in twips (1/1440 inch), converted with the screen's logical DPI. The
  // width set is also the least width that fitColumnsToContents leaves the column.
  int colWidthTwips(int col) const;
  void setColWidthTwips(int col, int twips);
  // Gives each column the width its heading and its widest text need, never less than
  // the width it was set to (or the grid's default). Called once at the end of a fill: it
  // measures every written text and the widest candidates of the lines.
  void fitColumnsToContents();

  // The rectangle of cells the user selected, when it holds more than one cell.
  struct CellRange {
    int top, left, bottom, right;
  };
  std::optional<CellRange> selectedRange() const;

  // The menu the right click, the Menu key and Shift+F10 open (owned by the caller).
  void setContextMenu(QMenu* menu) { contextMenu_ = menu; }

  // A click on a cell, as the user's mouse would make it.
  void clickCell(int row, int col);

 signals:
  // A row was chosen (see above): currentRow() tells which, 0 for none.
  void clicked();
  // A line of the list could not be read (GridModel::linesUnreadable).
  void linesUnreadable(const QString& message);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
  // The cells as QTableView paints them, then the grid's lines (grid_ruling.cpp).
  void paintEvent(QPaintEvent* event) override;

 private:
  // Rules the lines between the cells within `region`, where QTableView's own solid lines go.
  void paintRuling(const QRegion& region);
  // The last row that holds a cell (the list's last line), at least 1.
  int lastListedRow() const;

  GridModel* model_;
  QMenu* contextMenu_ = nullptr;
  std::vector<int> leastWidths_;  // pixels; 0 where no width was set
  TextWidths& textWidths();
  std::shared_ptr<TextWidths> textWidths_;  // the font's measured character pairs, kept between fits
  std::shared_ptr<CodePageMeasure> codePageWidths_;  // the same for code-page texts
  int chosenRow_ = 1;   // the row clicked() last told of
  int currentCol_ = 1;  // kept while no cell is current
  bool clicking_ = false;  // inside a click, which tells of its row itself
};

// A cell's text taken from `text`, which is left empty and freed: the grid holds it now.
QString TakeCellText(std::string& text);

}  // namespace kit
