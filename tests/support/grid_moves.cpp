/*
 * Drives a grid with synthetic mouse and key events and reads back the text that copying gives.
 * Moves aimed at a cell take their point from CellCentre. Menu commands take two steps:
 * OpenGridMenu's result goes straight to ChooseFromMenu, which fails the test when no menu opened.
 * The texts to compare with come from a second grid, filled cell by cell from what the first one
 * shows, so they do not depend on how the first holds its lines.
 */
#include "support/grid_moves.h"

#include <QClipboard>
#include <QGuiApplication>

#include "kit/grid_export.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWindow>

namespace testing_support {
namespace {

QPoint CellCentre(kit::Grid& grid, int row, int col) {
  const QModelIndex cell = grid.model()->index(row, col);
  // visualRect answers in viewport coordinates for the current scroll position, so the scroll has
  // to come before it.
  grid.scrollTo(cell);
  return grid.visualRect(cell).center();
}

}  // namespace

QMenu* OpenGridMenu(kit::Grid& grid, MenuOpenedBy how, int row, int col) {
  grid.setFocus(Qt::OtherFocusReason);
  switch (how) {
    case MenuOpenedBy::RightClick: {
      // Through the window, as the platform delivers it: the window turns a right click
      // into the context-menu event (a click sent to the widget itself would not).
      const QPoint at = grid.viewport()->mapTo(grid.window(), CellCentre(grid, row, col));
      // The window must have been shown by now: windowHandle() is null until the native window
      // exists.
      QTest::mouseClick(grid.window()->windowHandle(), Qt::RightButton, {}, at);
      break;
    }
    case MenuOpenedBy::MenuKey: QTest::keyClick(&grid, Qt::Key_Menu); break;
    case MenuOpenedBy::ShiftF10: QTest::keyClick(&grid, Qt::Key_F10, Qt::ShiftModifier); break;
  }
  // The menu may open only once events have run, so this processes them for up to two seconds. A
  // popup that is not a QMenu does not end the wait.
  if (!QTest::qWaitFor([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr; }, 2000))
    return nullptr;
  return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

void ChooseFromMenu(QMenu* menu, const QString& text) {
  ASSERT_NE(menu, nullptr);
  // Presses Down until the wanted text is active, at most once more than there are actions: with
  // three actions, four presses. A text the menu lacks therefore ends the loop and fails in the
  // checks below instead of circling for ever.
  for (qsizetype i = 0; i <= menu->actions().size() && (!menu->activeAction() || menu->activeAction()->text() != text); ++i)
    QTest::keyClick(menu, Qt::Key_Down);
  ASSERT_NE(menu->activeAction(), nullptr);
  ASSERT_EQ(menu->activeAction()->text(), text);
  QTest::keyClick(menu, Qt::Key_Return);
  // Runs what the command queued, so that callers see its effect on return.
  QApplication::processEvents();
}

void ExportGrid(kit::Grid& grid, ScriptedUi& ui, const std::string& path, int filter) {
  // Both answers are queued before the command is chosen, because the save dialog may ask for them
  // while ChooseFromMenu is still running.
  ui.files.push_back(QString::fromStdString(path));
  ui.filters.push_back(filter);
  ChooseFromMenu(OpenGridMenu(grid, MenuOpenedBy::RightClick), ExportCommand);
}

std::string CopyWholeGrid(kit::Grid& grid) {
  grid.clearSelection();
  // Emptied first, so that a copy that does nothing gives an empty string and not the text of an
  // earlier copy.
  QGuiApplication::clipboard()->clear();
  grid.setFocus();
  QTest::keyClick(&grid, Qt::Key_C, Qt::ControlModifier);
  return QGuiApplication::clipboard()->text().toStdString();
}

std::string CopyOfTheSameTexts(const kit::Grid& grid, const std::vector<int>& amountColumns,
                               const money::MoneyLocale& locale) {
  return TextOfTheSameTexts(grid, amountColumns, {'\t', locale.decimalSeparator(), ""}, locale);
}

std::string TextOfTheSameTexts(const kit::Grid& grid, const std::vector<int>& amountColumns,
                               const kit::DelimitedFormat& format, const money::MoneyLocale& locale) {
  kit::Grid same(1, grid.cols());
  same.setAmountColumns(amountColumns);
  // Goes through the shown texts alone; an empty cell is left unwritten in the second grid.
  for (int r = 0; r < grid.rows(); ++r)
    for (int c = 0; c < grid.cols(); ++c)
      if (!grid.text(r, c).isEmpty()) same.setText(r, c, grid.text(r, c));
  return kit::GridText(same, kit::ListedRows(same), 0, same.cols() - 1, format, locale);
}

void PostUnposted(kit::Grid& grid) { ChooseFromMenu(OpenGridMenu(grid, MenuOpenedBy::MenuKey), PostUnpostedCommand); }

void ClickCell(kit::Grid& grid, int row, int col, Qt::KeyboardModifiers modifiers) {
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, modifiers, CellCentre(grid, row, col));
}

void DragCells(kit::Grid& grid, int fromRow, int fromCol, int toRow, int toCol) {
  const QPoint from = CellCentre(grid, fromRow, fromCol);
  const QPoint to = CellCentre(grid, toRow, toCol);
  QTest::mousePress(grid.viewport(), Qt::LeftButton, {}, from);
  // Qt's test moves carry no buttons; a real drag's moves do.
  QMouseEvent move(QEvent::MouseMove, to, grid.viewport()->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  // sendEvent delivers at once, so the grid handles the move while the button is still down,
  // before the release below.
  QApplication::sendEvent(grid.viewport(), &move);
  QTest::mouseRelease(grid.viewport(), Qt::LeftButton, {}, to);
}

}  // namespace testing_support
