#include "kit/grid.h"

#include <algorithm>

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPalette>
#include <QScreen>

#include "kit/grid_cell_painter.h"
#include "kit/handler_guard.h"

namespace kit {

namespace {

// Lines built and kept for drawing: a few screens' worth.
constexpr std::size_t BuiltLines = 256;

}  // namespace

GridModel::GridModel(int rows, int cols, QObject* parent) : QAbstractTableModel(parent), rows_(rows), cols_(cols) {}

int GridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

int GridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : cols_; }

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
      if (isAmountColumn(index.column()) && index.row() > 0) return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
      return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    }
    default: return {};
  }
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole) return {};
  // The headings stand in row 0; a line is known by its row (row 1 is the first line).
  if (orientation == Qt::Horizontal) return text(0, section);
  return QString::number(section);
}

bool GridModel::isAmountColumn(int col) const {
  return std::find(amountColumns_.begin(), amountColumns_.end(), col) != amountColumns_.end();
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

std::int32_t GridModel::lineAt(int row) const {
  if (!lines_ || row < firstLineRow_ || row >= rows_) return -1;
  const std::int64_t line = std::int64_t{row} - firstLineRow_;
  return line < lines_->count() ? static_cast<std::int32_t>(line) : -1;
}

QString GridModel::text(int row, int col) const {
  if (row < 0 || row >= rows_ || col < 0 || col >= cols_) return {};
  if (const auto written = written_.find(row); written != written_.end()) {
    if (const std::optional<QString>& cell = written->second[static_cast<std::size_t>(col)]) return *cell;
  }
  const std::int32_t line = lineAt(row);
  if (line < 0) return {};
  if (col == marks_.col) return marks_.shows(col, line) ? marks_.mark : QString();
  const std::vector<QString>& cells = lineCells(line);
  return static_cast<std::size_t>(col) < cells.size() ? cells[static_cast<std::size_t>(col)] : QString();
}

const std::vector<QString>& GridModel::lineCells(std::int32_t line) const {
  BuiltLine& built = built_[static_cast<std::size_t>(line) % built_.size()];
  if (built.line == line) return built.cells;
  built.line = line;
  try {
    built.cells = lines_->cells(line);
  } catch (...) {
    // The line shows blank; the user hears of it once, after the drawing: no message box
    // may open in the middle of a paint.
    built.cells.clear();
    if (!unreadableTold_) {
      unreadableTold_ = true;
      const QString message = UnhandledErrorMessage(std::current_exception());
      // Lines no longer shown by then (a clear, the next display) need no word.
      auto* self = const_cast<GridModel*>(this);
      const GridLines* shown = lines_.get();
      QMetaObject::invokeMethod(
          self, [self, message, shown] { if (self->lines() == shown) emit self->linesUnreadable(message); },
          Qt::QueuedConnection);
    }
  }
  return built.cells;
}

void GridModel::growTo(int rows) {
  if (rows <= rows_) return;
  beginInsertRows({}, rows_, rows - 1);
  rows_ = rows;
  endInsertRows();
}

void GridModel::setText(int row, int col, const QString& text) {
  if (row < 0 || col < 0 || col >= cols_) return;
  growTo(row + 1);
  auto [at, added] = written_.try_emplace(row);
  if (added) at->second.resize(static_cast<std::size_t>(cols_));
  at->second[static_cast<std::size_t>(col)] = text;
  const QModelIndex cell = index(row, col);
  emit dataChanged(cell, cell, {Qt::DisplayRole});
  if (row == 0) emit headerDataChanged(Qt::Horizontal, col, col);
}

void GridModel::setColumn(int col, int firstRow, std::vector<QString> texts) {
  if (col < 0 || col >= cols_ || firstRow < 0 || texts.empty()) return;
  const int lastRow = firstRow + static_cast<int>(texts.size()) - 1;
  growTo(lastRow + 1);
  for (int row = firstRow; row <= lastRow; ++row) {
    const auto at = written_.try_emplace(written_.end(), row);
    if (at->second.empty()) at->second.resize(static_cast<std::size_t>(cols_));
    at->second[static_cast<std::size_t>(col)] = std::move(texts[static_cast<std::size_t>(row - firstRow)]);
  }
  emit dataChanged(index(firstRow, col), index(lastRow, col), {Qt::DisplayRole});
  if (firstRow == 0) emit headerDataChanged(Qt::Horizontal, col, col);
}

void GridModel::clear() {
  beginResetModel();
  written_.clear();
  lines_.reset();
  marks_ = {};
  built_.clear();
  endResetModel();
}

void GridModel::setRowCount(int rows) {
  if (rows >= rows_) return growTo(rows);
  beginRemoveRows({}, rows, rows_ - 1);
  written_.erase(written_.lower_bound(rows), written_.end());
  rows_ = rows;
  endRemoveRows();
}

void GridModel::setLines(int firstRow, std::shared_ptr<const GridLines> lines) {
  lines_ = std::move(lines);
  marks_ = {};
  firstLineRow_ = std::max(firstRow, 0);
  built_.assign(BuiltLines, {});
  unreadableTold_ = false;
  if (!lines_ || lines_->count() <= 0) return;
  const int lastRow = firstLineRow_ + lines_->count() - 1;
  growTo(lastRow + 1);
  emit dataChanged(index(firstLineRow_, 0), index(lastRow, cols_ - 1), {Qt::DisplayRole});
}

GridModel::RowSpan GridModel::lineRows() const {
  if (!lines_ || lines_->count() <= 0) return {rows_, rows_};
  return {std::min(firstLineRow_, rows_),
          static_cast<int>(std::min<std::int64_t>(std::int64_t{firstLineRow_} + lines_->count(), rows_))};
}

std::vector<int> GridModel::writtenRows() const {
  std::vector<int> rows;
  rows.reserve(written_.size());
  for (const auto& entry : written_) rows.push_back(entry.first);
  return rows;
}

std::vector<int> GridModel::writtenRows(int col) const {
  std::vector<int> rows;
  if (col < 0 || col >= cols_) return rows;
  for (const auto& [row, cells] : written_)
    if (cells[static_cast<std::size_t>(col)]) rows.push_back(row);
  return rows;
}

void GridModel::setLineMarks(int col, std::vector<bool> marked, QString mark) {
  if (col < 0 || col >= cols_) return;
  marks_ = {col, std::move(mark), std::move(marked)};
  if (!lines_ || lines_->count() <= 0) return;
  emit dataChanged(index(firstLineRow_, col), index(std::min(firstLineRow_ + lines_->count(), rows_) - 1, col),
                   {Qt::DisplayRole});
}

Grid::Grid(int rows, int cols, QWidget* parent) : QTableView(parent), model_(new GridModel(rows, cols, this)) {
  setModel(model_);
  setItemDelegate(new GridCellPainter(this));
  // A clear resets the model, which drops the current cell without a word: the row chosen
  // goes with it. And no cell is made current when the grid gets the focus next: the user
  // chooses with the keys.
  connect(model_, &QAbstractItemModel::modelReset, this, [this] {
    setCurrentIndex(QModelIndex());
    if (currentRow() == 0 && chosenRow_ != 0) {
      chosenRow_ = 0;
      emit clicked();
    }
  });
  horizontalHeader()->hide();
  verticalHeader()->hide();
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
  setSelectionMode(QAbstractItemView::ContiguousSelection);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setTabKeyNavigation(false);
  // The lines between the cells are ruled by paintRuling; QTableView's pen draws none.
  setGridStyle(Qt::NoPen);
  setCurrentIndex(model_->index(chosenRow_, currentCol_));
  connect(model_, &GridModel::linesUnreadable, this, &Grid::linesUnreadable);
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
bool Grid::isAmountColumn(int col) const { return model_->isAmountColumn(col); }

void Grid::setLines(int firstRow, std::shared_ptr<const GridLines> lines) { model_->setLines(firstRow, std::move(lines)); }
void Grid::setLineMarks(int col, std::vector<bool> marked, QString mark) {
  model_->setLineMarks(col, std::move(marked), std::move(mark));
}

bool Grid::isBlankRow(int row) const {
  if (model_->lineAt(row) >= 0) return false;
  if (!model_->hasWrittenCell(row)) return true;
  for (int col = 0; col < cols(); ++col)
    if (!model_->text(row, col).isEmpty()) return false;
  return true;
}

int Grid::currentRow() const {
  const QModelIndex cell = currentIndex();
  return cell.isValid() ? cell.row() : 0;
}

int Grid::currentCol() const { return currentCol_; }

void Grid::setCurrentRow(int row) {
  if (row < 1) return clearCurrent();
  setCurrentIndex(model_->index(row, currentCol_));
}

void Grid::setCurrentCol(int col) {
  currentCol_ = std::max(col, 1);
  if (currentRow() >= 1) setCurrentIndex(model_->index(currentRow(), currentCol_));
}

void Grid::clearCurrent() { setCurrentIndex(QModelIndex()); }

void Grid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  QTableView::currentChanged(current, previous);
  if (current.isValid()) currentCol_ = std::max(current.column(), 1);
  const int row = current.isValid() ? current.row() : 0;
  if (row == chosenRow_) return;
  chosenRow_ = row;
  if (!clicking_) emit clicked();
}

QString Grid::currentText() const { return text(currentRow(), currentCol_); }
void Grid::setCurrentText(const QString& text) { setText(currentRow(), currentCol_, text); }

static double TwipsPerPixel(const QWidget* widget) { return 1440.0 / widget->logicalDpiX(); }

int Grid::colWidthTwips(int col) const { return qRound(columnWidth(col) * TwipsPerPixel(this)); }

void Grid::setColWidthTwips(int col, int twips) {
  const int pixels = qRound(twips / TwipsPerPixel(this));
  if (col < 0 || col >= cols()) return;
  leastWidths_.resize(static_cast<std::size_t>(cols()), 0);
  leastWidths_[static_cast<std::size_t>(col)] = pixels;
  setColumnWidth(col, pixels);
}

std::optional<Grid::CellRange> Grid::selectedRange() const {
  const QItemSelection selection = selectionModel()->selection();
  if (selection.isEmpty()) return std::nullopt;
  CellRange range{rows(), cols(), -1, -1};
  for (const QItemSelectionRange& part : selection) {
    range.top = std::min(range.top, part.top());
    range.left = std::min(range.left, part.left());
    range.bottom = std::max(range.bottom, part.bottom());
    range.right = std::max(range.right, part.right());
  }
  if (range.top == range.bottom && range.left == range.right) return std::nullopt;
  return range;
}

void Grid::clickCell(int row, int col) {
  if (row < 1 || row >= rows()) return;  // the heading row is not a line
  clicking_ = true;
  currentCol_ = std::max(col, 1);
  // A click the view has already made current keeps the selection it made (Shift+click).
  const QModelIndex cell = model_->index(row, col);
  if (currentIndex() != cell) setCurrentIndex(cell);
  clicking_ = false;
  emit clicked();
}

void Grid::mousePressEvent(QMouseEvent* event) {
  // The right button opens the context menu on what is selected; it picks nothing.
  if (event->button() == Qt::RightButton) return event->accept();
  const QModelIndex cell = indexAt(event->position().toPoint());
  // The heading row is no line: a press there changes nothing.
  if (cell.isValid() && cell.row() == 0) return event->accept();
  // A left click tells of its row once, itself; any other press that moves the current
  // cell chooses as every move does.
  const bool click = event->button() == Qt::LeftButton && cell.isValid();
  clicking_ = click;
  QTableView::mousePressEvent(event);
  clicking_ = false;
  if (click) clickCell(cell.row(), cell.column());
}

void Grid::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
    const QModelIndex cell = currentIndex();
    if (cell.isValid()) clickCell(cell.row(), cell.column());
    return;
  }
  const bool menuKey = event->key() == Qt::Key_Menu && event->modifiers() == Qt::NoModifier;
  const bool shiftF10 = event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier;
  if (menuKey || shiftF10) {
    // Some platforms turn the Menu key into a context-menu event themselves; the menu is
    // then already open and takes the key, so it never arrives here.
    QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(), QPoint(), event->modifiers());
    contextMenuEvent(&request);
    return;
  }
  // The other keys move the current cell (moveCursor), which chooses its row.
  QTableView::keyPressEvent(event);
}

QModelIndex Grid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
  const int col = std::max(currentIndex().isValid() ? currentIndex().column() : currentCol_, 1);
  // Home and End go to the list's first and last line: a journal is read by its lines.
  if (action == MoveHome) return model_->index(1, col);
  if (action == MoveEnd) return model_->index(lastListedRow(), col);
  const QModelIndex next = QTableView::moveCursor(action, modifiers);
  if (!next.isValid()) return next;
  // The fixed heading row and column are never current.
  return model_->index(std::max(next.row(), 1), std::max(next.column(), 1));
}

int Grid::lastListedRow() const {
  for (int row = rows() - 1; row > 1; --row)
    if (!isBlankRow(row)) return row;
  return 1;
}

void Grid::contextMenuEvent(QContextMenuEvent* event) {
  if (!contextMenu_) return event->ignore();
  QPoint at = event->globalPos();
  if (event->reason() != QContextMenuEvent::Mouse) {
    // From the keyboard: at the current cell, or the grid's corner when it is out of view.
    QRect cell = visualRect(currentIndex()).intersected(viewport()->rect());
    at = viewport()->mapToGlobal(cell.isEmpty() ? QPoint(0, 0) : cell.center());
  }
  contextMenu_->popup(at);
  event->accept();
}

QString TakeCellText(std::string& text) {
  QString cell = QString::fromStdString(text);
  std::string().swap(text);
  return cell;
}

}  // namespace kit
