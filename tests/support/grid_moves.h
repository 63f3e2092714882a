// The user's moves on a grid's cells and its context menu.
#pragma once

#include <QApplication>
#include <QMenu>
#include <QString>
#include <string>
#include <vector>

#include "kit/delimited_text.h"
#include "kit/grid.h"
#include "money/money_text.h"
#include "support/scripted_ui.h"

namespace testing_support {

inline const QString ExportCommand = QString::fromUtf8("Export to CSV…");
inline const QString PostUnpostedCommand = QString::fromUtf8("Post Unposted…");

// Lets the window draw what it shows and deliver what the drawing queued.
inline void Draw(kit::Grid& grid) {
  grid.viewport()->repaint();
  QApplication::processEvents();
}

enum class MenuOpenedBy { RightClick, MenuKey, ShiftF10 };

// Opens the grid's context menu as a user does (the grid takes the focus first); the menu
// that opened, or nullptr.
QMenu* OpenGridMenu(kit::Grid& grid, MenuOpenedBy how, int row = 1, int col = 1);
// Chooses the command `text` of an open menu with the arrow keys and Enter.
void ChooseFromMenu(QMenu* menu, const QString& text);

// Chooses Export from the grid's context menu (opened by a right click) and answers the
// save dialog with `path` and the filter `filter`.
void ExportGrid(kit::Grid& grid, ScriptedUi& ui, const std::string& path, int filter = 1);

// Ctrl+C on the grid with nothing selected: the text the clipboard then holds.
std::string CopyWholeGrid(kit::Grid& grid);
// What Copy of the whole grid gives from a grid that holds `grid`'s texts written cell by
// cell, amounts in the same columns: what a list shown from a book must give too.
std::string CopyOfTheSameTexts(const kit::Grid& grid, const std::vector<int>& amountColumns,
                               const money::MoneyLocale& locale);
// The same in `format`: what Export gives after its byte-order mark.
std::string TextOfTheSameTexts(const kit::Grid& grid, const std::vector<int>& amountColumns,
                               const kit::DelimitedFormat& format, const money::MoneyLocale& locale);

// Chooses "Post Unposted…" from the grid's context menu, opened from the keyboard (Menu).
void PostUnposted(kit::Grid& grid);

// A mouse click on a cell, scrolled into view first; with Shift it extends the selection.
void ClickCell(kit::Grid& grid, int row, int col, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// Drags the mouse from one cell to another.
void DragCells(kit::Grid& grid, int fromRow, int fromCol, int toRow, int toCol);

}  // namespace testing_support
