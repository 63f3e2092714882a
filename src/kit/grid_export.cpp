#include "kit/grid_export.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <algorithm>
#include <optional>

#include "kit/export_target.h"
#include "kit/file_errors.h"
#include "kit/grid.h"
#include "kit/handler_guard.h"
#include "kit/page.h"
#include "kit/processors.h"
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

// Rows `first` to `first + count - 1`: a list of a million lines is one run, not a million
// row numbers.
struct RowRun {
  int first;
  int count;
};

// Adds rows `first` to `first + count - 1` after those of `runs`: to the last run where
// they follow it.
void AppendRun(std::vector<RowRun>& runs, int first, int count) {
  if (count <= 0) return;
  if (!runs.empty() && runs.back().first + runs.back().count == first) {
    runs.back().count += count;
  } else {
    runs.push_back({first, count});
  }
}

std::vector<RowRun> RunsOf(const std::vector<int>& rows) {
  std::vector<RowRun> runs;
  for (const int row : rows) AppendRun(runs, row, 1);
  return runs;
}

std::size_t RowCount(const std::vector<RowRun>& runs) {
  std::size_t count = 0;
  for (const RowRun& run : runs) count += static_cast<std::size_t>(run.count);
  return count;
}

// The heading row and every row holding a cell: the rows showing lines whole, and of the
// rows written into outside them (a few: totals, spacers) those not blank.
std::vector<RowRun> ListedRuns(const Grid& grid) {
  const GridModel::RowSpan lines = grid.gridModel().lineRows();
  std::vector<RowRun> runs{{0, 1}};
  const auto addWritten = [&](int row) {
    if (row > 0 && (row < lines.first || row >= lines.end) && !grid.isBlankRow(row)) AppendRun(runs, row, 1);
  };
  const std::vector<int> written = grid.gridModel().writtenRows();
  auto after = std::lower_bound(written.begin(), written.end(), lines.first);
  std::for_each(written.begin(), after, addWritten);
  const int firstLineRow = std::max(lines.first, 1);
  AppendRun(runs, firstLineRow, lines.end - firstLineRow);
  std::for_each(after, written.end(), addWritten);
  return runs;
}

// The first `count` rows of `runs`.
std::vector<int> FirstRows(const std::vector<RowRun>& runs, std::size_t count) {
  std::vector<int> rows;
  rows.reserve(std::min(count, RowCount(runs)));
  for (const RowRun& run : runs)
    for (int row = run.first; row < run.first + run.count && rows.size() < count; ++row) rows.push_back(row);
  return rows;
}

std::size_t EstimatedSize(const Grid& grid, const std::vector<RowRun>& runs, int left, int right,
                          const DelimitedFormat& format, const money::MoneyLocale& locale) {
  constexpr std::size_t SampleRows = 32;
  const std::size_t rows = RowCount(runs);
  if (rows <= 4 * SampleRows) return 0;
  const std::size_t perRow =
      GridText(grid, FirstRows(runs, SampleRows), left, right, format, locale).size() / SampleRows + 1;
  return perRow * rows * 5 / 4;
}

}  // namespace

std::vector<int> ListedRows(const Grid& grid) {
  const std::vector<RowRun> runs = ListedRuns(grid);
  return FirstRows(runs, RowCount(runs));
}

std::size_t EstimatedTextSize(const Grid& grid, const std::vector<int>& rows, int left, int right,
                              const DelimitedFormat& format, const money::MoneyLocale& locale) {
  return EstimatedSize(grid, RunsOf(rows), left, right, format, locale);
}

namespace {

// Runs of lines made on several threads go into the text in parts of this many lines (about
// 140 KB of a journal), each thread taking the next part not yet begun: small enough that
// the few buffers carrying them to the file stay in memory already touched, large enough
// that a million lines are not two thousand parts each with a read and a buffer of its own.
constexpr int LinesPerSharedPart = 2048;
// Made on one thread, a part reads its records in runs of its own: longer parts read fewer.
constexpr int LinesPerPart = 4096;

// The threads that make parts besides the one taking them: one for each other processor the
// program may run on, seven at most. Past that the taking thread, which hands each part on,
// keeps no more busy.
int TextMakers(std::size_t parts) {
  const auto others = static_cast<std::size_t>(std::max(UsableProcessors() - 1, 1));
  return static_cast<int>(std::min({others, std::size_t{7}, std::max(parts, std::size_t{2}) - 1}));
}

// A stretch of the listed rows: a run of lines with nothing written over them, made
// straight from the book, or one row made from its cells.
struct TextPart {
  int row;                 // its first row
  std::int32_t line = -1;  // the run's first line; -1 for one row of cells
  std::int32_t lines = 0;
};

std::vector<TextPart> PartsOf(const GridModel& model, const std::vector<RowRun>& runs,
                              int linesPerPart = LinesPerPart) {
  const GridModel::RowSpan lines = model.lineRows();
  const std::vector<int> written = model.writtenRows();
  std::vector<TextPart> parts;
  for (const RowRun& run : runs) {
    const int end = run.first + run.count;
    for (int row = run.first; row < end;) {
      const auto writtenFrom = std::lower_bound(written.begin(), written.end(), row);
      const bool overWritten = writtenFrom != written.end() && *writtenFrom == row;
      if (row < lines.first || row >= lines.end || overWritten) {
        parts.push_back({row++});
        continue;
      }
      // Up to the end of the run, of the lines, or the next row written over.
      int stop = std::min(end, lines.end);
      if (writtenFrom != written.end()) stop = std::min(stop, *writtenFrom);
      for (; row < stop; row += linesPerPart) parts.push_back({row, model.lineAt(row), std::min(linesPerPart, stop - row)});
      row = stop;
    }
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

void WritePart(const Grid& grid, const TextPart& part, int left, int right, const money::MoneyLocale& locale,
               DelimitedText& out) {
  if (part.line >= 0) return WriteLines(grid.gridModel(), part, left, right, out);
  WriteRow(grid, part.row, left, right, locale, out);
}

// MakeGridText over the rows of `runs`.
void MakeText(const Grid& grid, const std::vector<RowRun>& runs, int left, int right, const DelimitedFormat& format,
              const money::MoneyLocale& locale, std::string head, const std::function<void(std::string&)>& take) {
  const std::vector<TextPart> parts = PartsOf(grid.gridModel(), runs, LinesPerSharedPart);
  std::vector<std::size_t> ofLines;  // the parts of lines, in order
  for (std::size_t i = 0; i < parts.size(); ++i)
    if (parts[i].line >= 0) ofLines.push_back(i);
  DelimitedText out(format);
  out.bytes() = std::move(head);
  out.handPiecesTo(take, PieceSize);
  // A row of cells is read from the grid, on this thread only; parts of lines are made on
  // several once there are two of them.
  std::optional<TextsAhead> ahead;
  if (ofLines.size() >= 2) {
    ahead.emplace(
        ofLines.size(),
        [&](std::size_t index, std::string& text) {
          DelimitedText made(format);
          made.bytes() = std::move(text);
          WriteLines(grid.gridModel(), parts[ofLines[index]], left, right, made);
          text = std::move(made.bytes());
        },
        TextMakers(ofLines.size()));
  }
  for (const TextPart& part : parts) {
    if (part.line < 0 || !ahead) {
      WritePart(grid, part, left, right, locale, out);
      continue;
    }
    out.flush();  // what comes before it
    std::string text = ahead->next();
    take(text);
    ahead->giveBack(std::move(text));
  }
  out.flush();
}

}  // namespace

void WriteGridText(const Grid& grid, const std::vector<int>& rows, int left, int right,
                   const money::MoneyLocale& locale, DelimitedText& out) {
  for (const TextPart& part : PartsOf(grid.gridModel(), RunsOf(rows))) WritePart(grid, part, left, right, locale, out);
}

void MakeGridText(const Grid& grid, const std::vector<int>& rows, int left, int right, const DelimitedFormat& format,
                  const money::MoneyLocale& locale, std::string head, const std::function<void(std::string&)>& take) {
  MakeText(grid, RunsOf(rows), left, right, format, locale, std::move(head), take);
}

std::string GridText(const Grid& grid, const std::vector<int>& rows, int left, int right, const DelimitedFormat& format,
                     const money::MoneyLocale& locale) {
  const std::vector<RowRun> runs = RunsOf(rows);
  DelimitedText out(format);
  // The text of a long list is made in one piece of memory: sized from its first rows, it
  // is not copied again and again as it grows.
  out.bytes().reserve(EstimatedSize(grid, runs, left, right, format, locale));
  for (const TextPart& part : PartsOf(grid.gridModel(), runs)) WritePart(grid, part, left, right, locale, out);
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
  std::vector<RowRun> runs = ListedRuns(grid_);
  int left = 0;
  int right = grid_.cols() - 1;
  if (const std::optional<Grid::CellRange> range = grid_.selectedRange()) {
    // Cells below the list are empty: a selection reaching into them stops at the list.
    const int lastListed = runs.back().first + runs.back().count - 1;
    const int count = std::max(0, std::min(range->bottom, lastListed) - range->top + 1);
    runs = count > 0 ? std::vector<RowRun>{{range->top, count}} : std::vector<RowRun>{};
    left = range->left;
    right = range->right;
  }
  // Handed over as its UTF-8 bytes: a list of a million lines is not converted to UTF-16
  // by Copy, only by a program that pastes it in that form. The text is made straight into
  // the clipboard's bytes, through a small buffer.
  QByteArray bytes;
  bytes.reserve(static_cast<qsizetype>(EstimatedSize(grid_, runs, left, right, format, locale)));
  MakeText(grid_, runs, left, right, format, locale, {},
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
    const std::vector<RowRun> runs = ListedRuns(grid_);
    records::WriteFileAtomicallyInPieces(
        path.toStdString(),
        [&](const records::PieceWriter& write) {
          MakeText(grid_, runs, 0, grid_.cols() - 1, format, locale, std::string(Utf8ByteOrderMark), write);
        },
        page_.state().Files.sys());
  } catch (const records::FileError& e) {
    page_.ui().messageBox(tr("The list was not exported to %1: %2").arg(path, FileErrorMessage(e)),
                          MsgStyle::Critical);
  }
}

}  // namespace kit
