/*
 * Stores cell texts column by column in GridModel and shows them through Grid, a table view that
 * keeps its own current row and column beside Qt's current index. Writes grow the model first,
 * then store the texts, then emit dataChanged; reads outside the range give an empty text. Mouse
 * clicks and the Enter and Space keys both end in clickCell, which sets the current cell before it
 * emits clicked(), so a handler can read currentRow() at once.
 */
#include "app/grid.h"

#include <algorithm>

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPalette>
#include <QScreen>

namespace app {

GridModel::GridModel(int rows, int cols, QObject* parent)
    : QAbstractTableModel(parent), rows_(rows), columns_(cols, std::vector<QString>(rows)) {}

// A valid parent means a cell, and cells of a flat table have no children, hence 0.
int GridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

int GridModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const bool fixed = index.row() == 0 || index.column() == 0;
  switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole: return text(index.row(), index.column());
    case Qt::BackgroundRole:
      if (fixed) return QPalette().color(QPalette::Button);
      return {};
    case Qt::TextAlignmentRole: {
      const bool amount = std::find(amountColumns_.begin(), amountColumns_.end(), index.column()) != amountColumns_.end();
      // The heading row is excluded, so headings stay left-aligned even above amounts.
      if (amount && index.row() > 0) return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
      return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    }
    default: return {};
  }
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

const QString& GridModel::text(int row, int col) const {
  static const QString empty;
  if (row < 0 || row >= rows_ || col < 0 || col >= columnCount()) return empty;
  return columns_[col][row];
}

// Never shrinks. The new rows are announced before the columns change: growing from 5 to 8 rows
// announces rows 5 to 7. rows_ changes inside the same bracket, because views read rowCount() when
// endInsertRows() notifies them.
void GridModel::growTo(int rows) {
  if (rows <= rows_) return;
  beginInsertRows({}, rows_, rows - 1);
  for (auto& column : columns_) column.resize(rows);
  rows_ = rows;
  endInsertRows();
}

void GridModel::setText(int row, int col, const QString& text) {
  if (row < 0 || col < 0 || col >= columnCount()) return;
  growTo(row + 1);
  columns_[col][row] = text;
  const QModelIndex cell = index(row, col);
  emit dataChanged(cell, cell, {Qt::DisplayRole});
}

void GridModel::setColumn(int col, int firstRow, std::vector<QString> texts) {
  // Empty texts must stop here, or lastRow would come before firstRow.
  if (col < 0 || col >= columnCount() || firstRow < 0 || texts.empty()) return;
  // Three texts from row 1 on end at row 3, so the grid needs at least 4 rows. Rows below lastRow
  // keep their old texts.
  const int lastRow = firstRow + static_cast<int>(texts.size()) - 1;
  growTo(lastRow + 1);
  std::move(texts.begin(), texts.end(), columns_[col].begin() + firstRow);
  emit dataChanged(index(firstRow, col), index(lastRow, col), {Qt::DisplayRole});
}

// The model reset makes the view drop its selection and current index, while Grid's currentRow_
// and currentCol_ keep their values.
void GridModel::clear() {
  beginResetModel();
  for (auto& column : columns_) std::fill(column.begin(), column.end(), QString());
  endResetModel();
}

void GridModel::setRowCount(int rows) {
  if (rows >= rows_) return growTo(rows);
  // Shrinking from 10 to 4 rows removes rows 4 to 9; their texts are lost.
  beginRemoveRows({}, rows, rows_ - 1);
  for (auto& column : columns_) column.resize(rows);
  rows_ = rows;
  endRemoveRows();
}

Grid::Grid(int rows, int cols, QWidget* parent) : QTableView(parent), model_(new GridModel(rows, cols, this)) {
  setModel(model_);
  horizontalHeader()->hide();
  verticalHeader()->hide();
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Tab leaves the grid for the next control instead of moving from cell to cell.
  setTabKeyNavigation(false);
  setCurrentIndex(model_->index(currentRow_, currentCol_));
}

int Grid::rows() const { return model_->rowCount(); }
int Grid::cols() const { return model_->columnCount(); }
void Grid::setRowCount(int rows) { model_->setRowCount(rows); }
void Grid::clear() { model_->clear(); }

QString Grid::text(int row, int col) const { return model_->text(row, col); }
void Grid::setText(int row, int col, const QString& text) { model_->setText(row, col, text); }
void Grid::setColumn(int col, int firstRow, std::vector<QString> texts) {
  model_->setColumn(col, firstRow, std::move(texts));
}

void Grid::setAmountColumns(std::vector<int> cols) { model_->setAmountColumns(std::move(cols)); }

int Grid::currentRow() const { return currentRow_; }
int Grid::currentCol() const { return currentCol_; }

// The row is kept even when it lies past the last one. The index is then invalid, but
// setCurrentText still writes to that row, growing the grid to reach it.
void Grid::setCurrentRow(int row) {
  currentRow_ = row;
  setCurrentIndex(model_->index(currentRow_, currentCol_));
}

void Grid::setCurrentCol(int col) {
  currentCol_ = col;
  setCurrentIndex(model_->index(currentRow_, currentCol_));
}

QString Grid::currentText() const { return text(currentRow_, currentCol_); }
void Grid::setCurrentText(const QString& text) { setText(currentRow_, currentCol_, text); }

// At 96 DPI a pixel is 15 twips, so a width of 1500 twips becomes 100 pixels.
static double TwipsPerPixel(const QWidget* widget) { return 1440.0 / widget->logicalDpiX(); }

int Grid::colWidthTwips(int col) const { return qRound(columnWidth(col) * TwipsPerPixel(this)); }

void Grid::setColWidthTwips(int col, int twips) { setColumnWidth(col, qRound(twips / TwipsPerPixel(this))); }

void Grid::clickCell(int row, int col) {
  if (row < 1 || row >= rows()) return;  // the heading row is not a line
  currentRow_ = row;
  // A click in the fixed column 0 counts as one in column 1 of the same row.
  currentCol_ = std::max(col, 1);
  setCurrentIndex(model_->index(currentRow_, currentCol_));
  emit clicked();
}

void Grid::mousePressEvent(QMouseEvent* event) {
  // The base class runs first, so clickCell has the last word on the current index.
  QTableView::mousePressEvent(event);
  const QModelIndex cell = indexAt(event->position().toPoint());
  if (event->button() == Qt::LeftButton && cell.isValid()) clickCell(cell.row(), cell.column());
}

void Grid::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
    const QModelIndex cell = currentIndex();
    if (cell.isValid()) clickCell(cell.row(), cell.column());
    // These keys act as a click and are not passed on to the view.
    return;
  }
  QTableView::keyPressEvent(event);
  const QModelIndex cell = currentIndex();
  // Arrow keys and the like move the current cell without emitting clicked(). When the view moves
  // into the heading row, the last line stays the current one here.
  if (cell.isValid() && cell.row() >= 1) {
    currentRow_ = cell.row();
    currentCol_ = std::max(cell.column(), 1);
  }
}

QString TakeCellText(std::string& text) {
  QString cell = QString::fromStdString(text);
  // Swapping with a temporary gives up the buffer; clear() could keep its capacity.
  std::string().swap(text);
  return cell;
}

}  // namespace app
