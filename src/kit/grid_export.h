// GridExport: a grid's way into a spreadsheet. Its context menu (right click, the Menu
// key, Shift+F10) holds "Copy" and "Export to CSV…"; Ctrl+C copies too. A page gives one
// of its grids all this in one line:
//
//     new kit::GridExport(*grdTable, *this, tr("Sales Journal"));
//
// - The whole list is the heading row and every row of the grid that holds a cell, in
//   order: the records and the totals; blank spacer rows and the empty rows under the list
//   are left out. A grid showing its headings only gives the heading row.
// - Copy puts the selected cells (Grid::selectedRange), or the whole list when at most one
//   cell is selected (the one a click picks), on the clipboard as tab-separated text.
// - Export to CSV asks for a file and writes the whole list as UTF-8 with a byte-order
//   mark: with commas and amounts with a full stop, or, by the dialog's second filter,
//   with semicolons and the locale's decimal separator. The file is replaced whole
//   through a new one beside it; a failure leaves no half-written file and says so once.
// - Cells of the grid's amount columns (Grid::setAmountColumns) are written as plain
//   numbers with two decimals; the clipboard uses the locale's decimal separator, as a
//   spreadsheet on this machine reads it.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "kit/delimited_text.h"
#include "kit/ui.h"

class QAction;
class QMenu;

namespace kit {

class Grid;
class Page;

class GridExport : public QObject {
  Q_OBJECT
 public:
  // Lives as long as `grid`. `listName` names the list in the dialog ("Sales Journal").
  GridExport(Grid& grid, Page& page, QString listName);

  QMenu* menu() const { return menu_; }
  QAction* copyAction() const { return copy_; }
  QAction* exportAction() const { return export_; }

  void copy();
  void exportList();

  static FileDialogSpec ExportDialog(const QString& listName);

 private:
  Grid& grid_;
  Page& page_;
  QString listName_;
  QMenu* menu_;
  QAction* copy_;
  QAction* export_;
  QString lastFile_;    // proposed again by the next export
  int lastFilter_ = 1;  // likewise
};

// The heading row and every row holding a cell, in order.
std::vector<int> ListedRows(const Grid& grid);

// The cells of `rows`, columns `left` to `right`, as delimited text. Amount cells below
// the heading row are written as numbers, the other cells as texts.
std::string GridText(const Grid& grid, const std::vector<int>& rows, int left, int right, const DelimitedFormat& format,
                     const money::MoneyLocale& locale);
// The same, written to `out`.
void WriteGridText(const Grid& grid, const std::vector<int>& rows, int left, int right,
                   const money::MoneyLocale& locale, DelimitedText& out);
// The same, beginning with `head`, handed to take(piece) in pieces of whole rows (as
// DelimitedText::handPiecesTo), in order. Long runs of lines shown straight from the book
// are made in parts on several threads, this one and others, each making the next part not
// yet begun (kit/texts_ahead.h). Raises what reading the book raised or take raised, with
// the other threads joined.
void MakeGridText(const Grid& grid, const std::vector<int>& rows, int left, int right, const DelimitedFormat& format,
                  const money::MoneyLocale& locale, std::string head, const std::function<void(std::string&)>& take);
// About the size of that text for a long list, measured on its first rows; 0 for a short one.
std::size_t EstimatedTextSize(const Grid& grid, const std::vector<int>& rows, int left, int right,
                              const DelimitedFormat& format, const money::MoneyLocale& locale);

}  // namespace kit
