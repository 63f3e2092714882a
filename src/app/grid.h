// Grid: the cell grid of the journals and the schedule.
//
// Row 0 and column 0 are fixed (heading) cells. Clear empties every cell and keeps the
// rows and columns. Writing a cell below the last row grows the grid, so no line of the
// books is ever left out. A mouse click on a row below the heading (or Enter or Space on
// the current cell) makes that row current and then emits clicked(). Texts live in a
// model of plain strings, column by column, so a fill of 100,000 lines stays cheap.
#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <QTableView>
#include <string>
#include <vector>

namespace app {

class GridModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  GridModel(int rows, int cols, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  const QString& text(int row, int col) const;
  void setText(int row, int col, const QString& text);
  // Writes texts[i] into rows firstRow + i of column `col`, growing the grid as needed.
  void setColumn(int col, int firstRow, std::vector<QString> texts);
  void clear();
  void setRowCount(int rows);  // grows or shrinks; new cells are empty
  // Amount columns are aligned right, as accounting programs show money; texts stay left.
  void setAmountColumns(std::vector<int> cols) { amountColumns_ = std::move(cols); }

 private:
  void growTo(int rows);
  int rows_;
  std::vector<std::vector<QString>> columns_;  // columns_[col][row]
  std::vector<int> amountColumns_;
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

  int currentRow() const;
  int currentCol() const;
  void setCurrentRow(int row);
  void setCurrentCol(int col);
  QString currentText() const;
  void setCurrentText(const QString& text);

  // Column widths in twips (1/1440 inch), converted with the screen's logical DPI.
  int colWidthTwips(int col) const;
  void setColWidthTwips(int col, int twips);

  // A click on a cell, as the user's mouse would make it.
  void clickCell(int row, int col);

 signals:
  void clicked();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  GridModel* model_;
  int currentRow_ = 1;
  int currentCol_ = 1;
};

// A cell's text taken from `text`, which is left empty and freed: the grid holds it now.
QString TakeCellText(std::string& text);

}  // namespace app
