#include "kit/grid_export.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <algorithm>
#include <numeric>
#include <optional>

#include "kit/export_target.h"
#include "kit/file_errors.h"
#include "kit/grid.h"
#include "kit/handler_guard.h"
#include "kit/page.h"
#include "kit/texts_ahead.h"
#include "records/atomic_write.h"
#include "records/file_error.h"

namespace kit {
namespace {

constexpr int CommaFilter = 1;
constexpr int SemicolonFilter = 2;
// The text of Copy and Export goes on in pieces of this size, a buffer that stays in the
// processor's cache.
constexpr std::size_t PieceSize = 256 * 1024;

}  // namespace

std::vector<int> ListedRows(const Grid& grid) {
  std::vector<int> rows{0};
  for (const int row : grid.gridModel().rowsInUse())
    if (row > 0 && !grid.isBlankRow(row)) rows.push_back(row);
  return rows;
}

std::size_t EstimatedTextSize(const Grid& grid, const std::vector<int>& rows, int left, int right,
                              const DelimitedFormat& format, const money::MoneyLocale& locale) {
  constexpr std::size_t SampleRows = 32;
  if (rows.size() <= 4 * SampleRows) return 0;
  const std::vector<int> sample(rows.begin(), rows.begin() + SampleRows);
  const std::size_t perRow = GridText(grid, sample, left, right, format, locale).size() / SampleRows + 1;
  return perRow * rows.size() * 5 / 4;
}

namespace {

// Runs of lines go into the text in parts of this many lines (about 250 KB of a journal),
// every other part made on a second thread.
constexpr std::int32_t LinesPerPart = 4096;

// A stretch of the listed rows: a run of lines with nothing written over them, made
// straight from the book, or one row made from its cells.
struct TextPart {
  std::size_t first;       // index of its first row among the rows
  std::int32_t line = -1;  // the run's first line; -1 for one row of cells
  std::int32_t lines = 0;
};

std::vector<TextPart> PartsOf(const GridModel& model, const std::vector<int>& rows) {
  std::vector<TextPart> parts;
  for (std::size_t i = 0; i < rows.size();) {
    const std::int32_t line = model.lineAt(rows[i]);
    std::size_t run = 0;
    while (line >= 0 && i + run < rows.size() && rows[i + run] == rows[i] + static_cast<int>(run) &&
           model.lineAt(rows[i + run]) >= 0 && !model.hasWrittenCell(rows[i + run]))
      ++run;
    if (run == 0) {
      parts.push_back({i++});
      continue;
    }
    for (std::size_t done = 0; done < run; done += LinesPerPart) {
      const auto lines = static_cast<std::int32_t>(std::min<std::size_t>(LinesPerPart, run - done));
      parts.push_back({i + done, line + static_cast<std::int32_t>(done), lines});
    }
    i += run;
  }
  return parts;
}

void WriteLines(const GridModel& model, const TextPart& part, int left, int right, DelimitedText& out) {
  SheetLines lines(out, left, right, model.lineMarks(), part.line);
  model.lines()->sheet(part.line, part.lines, lines);
}

void WriteRow(const Grid& grid, int row, int left, int right, const money::MoneyLocale& locale, DelimitedText& out) {
  for (int col = left; col <= right; ++col) {
    const QByteArray cell = grid.text(row, col).toUtf8();
    const std::string_view text(cell.constData(), static_cast<std::size_t>(cell.size()));
    if (row > 0 && grid.isAmountColumn(col)) {
      if (const std::optional<std::string> number = AmountAsPlainNumber(text, locale)) {
        out.amount(*number);
        continue;
      }
    }
    out.text(text);
  }
  out.endRow();
}

void WritePart(const Grid& grid, const std::vector<int>& rows, const TextPart& part, int left, int right,
               const money::MoneyLocale& locale, DelimitedText& out) {
  if (part.line >= 0) return WriteLines(grid.gridModel(), part, left, right, out);
  WriteRow(grid, rows[part.first], left, right, locale, out);
}

}  // namespace

void WriteGridText(const Grid& grid, const std::vector<int>& rows, int left, int right,
                   const money::MoneyLocale& locale, DelimitedText& out) {
  for (const TextPart& part : PartsOf(grid.gridModel(), rows)) WritePart(grid, rows, part, left, right, locale, out);
}

void MakeGridText(const Grid& grid, const std::vector<int>& rows, int left, int right, const DelimitedFormat& format,
                  const money::MoneyLocale& locale, std::string head, const std::function<void(std::string&)>& take) {
  const std::vector<TextPart> parts = PartsOf(grid.gridModel(), rows);
  std::vector<std::size_t> second;  // the parts made on the second thread, in order
  bool odd = false;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (parts[i].line < 0) continue;  // a row of cells is read from the grid, here only
    if (odd) second.push_back(i);
    odd = !odd;
  }
  DelimitedText out(format);
  out.bytes() = std::move(head);
  out.handPiecesTo(take, PieceSize);
  std::optional<TextsAhead> ahead;
  if (!second.empty()) {
    ahead.emplace(second.size(), [&](std::size_t index, std::string& text) {
      DelimitedText made(format);
      made.bytes() = std::move(text);
      WriteLines(grid.gridModel(), parts[second[index]], left, right, made);
      text = std::move(made.bytes());
    });
  }
  std::size_t nextSecond = 0;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (nextSecond < second.size() && second[nextSecond] == i) {
      ++nextSecond;
      out.flush();  // what comes before it
      std::string text = ahead->next();
      take(text);
      ahead->giveBack(std::move(text));
      continue;
    }
    WritePart(grid, rows, parts[i], left, right, locale, out);
  }
  out.flush();
}

std::string GridText(const Grid& grid, const std::vector<int>& rows, int left, int right, const DelimitedFormat& format,
                     const money::MoneyLocale& locale) {
  DelimitedText out(format);
  // The text of a long list is made in one piece of memory: sized from its first rows, it
  // is not copied again and again as it grows.
  out.bytes().reserve(EstimatedTextSize(grid, rows, left, right, format, locale));
  WriteGridText(grid, rows, left, right, locale, out);
  return std::move(out.bytes());
}

GridExport::GridExport(Grid& grid, Page& page, QString listName)
    : QObject(&grid), grid_(grid), page_(page), listName_(std::move(listName)), menu_(new QMenu(&grid)) {
  menu_->setAccessibleName(listName_);  // what a screen reader calls the menu
  copy_ = menu_->addAction(tr("Copy"));
  copy_->setShortcut(QKeySequence::Copy);
  copy_->setShortcutContext(Qt::WidgetShortcut);
  grid.addAction(copy_);  // Ctrl+C on the grid
  export_ = menu_->addAction(tr("Export to CSV…"));
  connect(copy_, &QAction::triggered, this, [this] { Guarded(page_.ui(), [this] { copy(); }); });
  connect(export_, &QAction::triggered, this, [this] { Guarded(page_.ui(), [this] { exportList(); }); });
  grid.setContextMenu(menu_);
}

FileDialogSpec GridExport::ExportDialog(const QString& listName) {
  return {tr("Export %1 to CSV").arg(listName), 4, tr("CSV files|*.csv|CSV files with semicolons|*.csv"), CommaFilter,
          true};
}

void GridExport::copy() {
  const money::MoneyLocale& locale = page_.state().Money;
  const DelimitedFormat format{'\t', locale.decimalSeparator(), ""};
  std::vector<int> rows;
  int left = 0;
  int right = grid_.cols() - 1;
  if (const std::optional<Grid::CellRange> range = grid_.selectedRange()) {
    // Cells below the list are empty: a selection reaching into them stops at the list.
    const std::vector<int> listed = ListedRows(grid_);
    rows.resize(static_cast<std::size_t>(std::max(0, std::min(range->bottom, listed.back()) - range->top + 1)));
    std::iota(rows.begin(), rows.end(), range->top);
    left = range->left;
    right = range->right;
  } else {
    rows = ListedRows(grid_);
  }
  // Handed over as its UTF-8 bytes: a list of a million lines is not converted to UTF-16
  // by Copy, only by a program that pastes it in that form. The text is made straight into
  // the clipboard's bytes, through a small buffer.
  QByteArray bytes;
  bytes.reserve(static_cast<qsizetype>(EstimatedTextSize(grid_, rows, left, right, format, locale)));
  MakeGridText(grid_, rows, left, right, format, locale, {},
               [&bytes](std::string& piece) { bytes.append(piece.data(), static_cast<qsizetype>(piece.size())); });
  auto* data = new QMimeData;
  data->setData(QStringLiteral("text/plain"), bytes);  // read as UTF-8
  QGuiApplication::clipboard()->setMimeData(data);
}

void GridExport::exportList() {
  const QString proposed = lastFile_.isEmpty() ? listName_ + QStringLiteral(".csv") : lastFile_;
  FileDialogSpec spec = ExportDialog(listName_);
  spec.filterIndex = lastFilter_;
  const std::optional<FileChoice> choice = page_.ui().fileDialogWithFilter(spec, proposed);
  if (!choice || choice->path.isEmpty()) return;  // cancelled: nothing is written
  const QString path = QString::fromStdString(WithDefaultExtension(choice->path.toStdString(), "csv"));
  lastFile_ = path;
  lastFilter_ = choice->filterIndex;

  if (const std::optional<QString> why = BookInTheWay(page_.state(), path.toStdString())) {
    page_.ui().messageBox(tr("The list was not exported to %1: %2").arg(path, *why), MsgStyle::Critical);
    return;
  }
  const money::MoneyLocale& locale = page_.state().Money;
  const DelimitedFormat format =
      choice->filterIndex == SemicolonFilter ? SemicolonFile(locale.decimalSeparator()) : CommaFile();
  try {
    // The list's lines are read from the book as the file is written: a book that cannot be
    // read is no export, and leaves no file.
    const std::vector<int> rows = ListedRows(grid_);
    records::WriteFileAtomicallyInPieces(
        path.toStdString(),
        [&](const records::PieceWriter& write) {
          MakeGridText(grid_, rows, 0, grid_.cols() - 1, format, locale, std::string(Utf8ByteOrderMark), write);
        },
        page_.state().Files.sys());
  } catch (const records::FileError& e) {
    page_.ui().messageBox(tr("The list was not exported to %1: %2").arg(path, FileErrorMessage(e)),
                          MsgStyle::Critical);
  }
}

}  // namespace kit
