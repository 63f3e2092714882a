/*
 * Drives the window as a user would, with synthetic keys and clicks sent through Qt, and turns
 * record vectors into book files and back. SetUp builds and activates the window, which the moves
 * need because they rely on real keyboard focus. Opening a book joins two paths: the path is
 * queued in the scripted Ui, then the menu command runs and its dialog takes it from there. The
 * ASSERT checks in the moves leave only the function they stand in, so a calling test carries on
 * after a failure unless it checks for one.
 */
#include "support/window_fixture.h"

#include <QApplication>
#include <QMenu>
#include <QTabBar>
#include <QTest>
#include <filesystem>

#include "money/money_text.h"
#include "support/temp_dir.h"
#include "window/tab_control.h"

namespace testing_support {

void WindowTest::SetUp() {
  settings = std::make_unique<QSettings>(QString::fromStdString(settingsFile()), QSettings::IniFormat);
  window = std::make_unique<window::frmAR>(ui, money::MoneyLocale(moneyLocale), sys);
  window->rememberBooksIn(*settings);
  window->show();
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
}

// Closes the window while the Ui, system calls and settings it was given still exist.
void WindowTest::TearDown() { window.reset(); }

// The window goes before the settings it refers to; destroying the QSettings writes pending values
// to the file that SetUp then reads. Records of what was shown are cleared, but answers still
// queued in `ui` carry over to the new window.
void WindowTest::startAnew() {
  window.reset();
  settings.reset();
  ui.clearShown();
  ui.dialogStarts.clear();
  SetUp();
}

// A book already in the folder keeps its bytes, so a test can write its records first.
void WindowTest::openBooks(const std::string& invoices, const std::string& ledger, const std::string& receipts) {
  for (const std::string& book : {invoices, ledger, receipts})
    if (!std::filesystem::exists(dir.file(book))) WriteBytes(dir.file(book), {});
  // Queued before the command, since the dialog takes its answer while the command runs.
  ui.files.push_back(QString::fromStdString(dir.file(invoices)));
  chooseFromFilesMenu(window->mnuOpen);
  ui.files.push_back(QString::fromStdString(dir.file(ledger)));
  chooseFromFilesMenu(window->mnuOpenARL);
  ui.files.push_back(QString::fromStdString(dir.file(receipts)));
  chooseFromFilesMenu(window->mnuCashReceipts);
}

void WindowTest::chooseFromFilesMenu(QAction* command) {
  QMenu* menu = window->mnuFiles;
  QTest::keyClick(window.get(), Qt::Key_F, Qt::AltModifier);
  ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); })) << "Alt+F did not open the Files menu";
  ASSERT_TRUE(menu->actions().contains(command)) << command->objectName().toStdString() << " is not on the menu";
  // Opened from the keyboard, the menu has its first command chosen; Down moves on.
  for (qsizetype i = 0; i < menu->actions().size() && menu->activeAction() != command; ++i)
    QTest::keyClick(menu, Qt::Key_Down);
  ASSERT_EQ(menu->activeAction(), command);
  QTest::keyClick(menu, Qt::Key_Return);
  QApplication::processEvents();
}

void WindowTest::focusOn(QWidget* widget) {
  widget->setFocus(Qt::OtherFocusReason);
  QApplication::processEvents();
  ASSERT_TRUE(widget->hasFocus()) << widget->objectName().toStdString();
}

void WindowTest::typeInto(QLineEdit* field, const QString& text) {
  focusOn(field);
  field->selectAll();
  // Typing replaces the selected text, but an empty string sends no key at all, so Delete has to
  // clear the field.
  if (text.isEmpty())
    QTest::keyClick(field, Qt::Key_Delete);
  else
    QTest::keyClicks(field, text);
}

void WindowTest::pressTab() {
  QWidget* focused = QApplication::focusWidget();
  ASSERT_NE(focused, nullptr);
  QTest::keyClick(focused, Qt::Key_Tab);
}

void WindowTest::pressCtrlTab() {
  QWidget* focused = QApplication::focusWidget();
  ASSERT_NE(focused, nullptr);
  QTest::keyClick(focused, Qt::Key_Tab, Qt::ControlModifier);
}

void WindowTest::click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

void WindowTest::clickTab(int index) {
  QTabBar* bar = window->SSTab1->tabBar();
  QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(index).center());
}

void WindowTest::clickGridCell(kit::Grid& grid, int row, int col) {
  const QModelIndex cell = grid.model()->index(row, col);
  // An index scrolled out of view has no usable rectangle to click; visualRect is in the
  // viewport's coordinates, so the viewport gets the click.
  grid.scrollTo(cell);
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, grid.visualRect(cell).center());
  ASSERT_EQ(grid.currentRow(), row);
}

template <class Record>
static void WriteRecords(const std::string& path, const std::vector<Record>& records) {
  std::vector<unsigned char> bytes;
  for (const Record& r : records) {
    const auto encoded = r.encode();
    for (std::byte b : encoded) bytes.push_back(static_cast<unsigned char>(b));
  }
  WriteBytes(path, bytes);
}

template <class Record>
static std::vector<Record> ReadRecords(const std::string& path) {
  const std::vector<unsigned char> bytes = ReadBytes(path);
  // Marks the test failed but reads on: with records of 500 bytes, a file of 1200 leaves 200 over
  // and still gives the records at 0 and 500.
  EXPECT_EQ(bytes.size() % Record::Length, 0u) << path << " holds a partial record";
  std::vector<Record> records;
  for (size_t at = 0; at + Record::Length <= bytes.size(); at += Record::Length) {
    typename Record::Bytes one;
    for (size_t i = 0; i < one.size(); ++i) one[i] = static_cast<std::byte>(bytes[at + i]);
    records.push_back(Record::decode(one));
  }
  return records;
}

void WriteInvoiceFile(const std::string& path, const std::vector<records::InvoiceRecord>& invoices) {
  WriteRecords(path, invoices);
}

void WriteLedgerFile(const std::string& path, const std::vector<records::LedgerRecord>& accounts) {
  WriteRecords(path, accounts);
}

void WriteReceiptFile(const std::string& path, const std::vector<records::CashReceiptRecord>& receipts) {
  WriteRecords(path, receipts);
}

std::vector<records::InvoiceRecord> ReadInvoiceFile(const std::string& path) {
  return ReadRecords<records::InvoiceRecord>(path);
}

std::vector<records::LedgerRecord> ReadLedgerFile(const std::string& path) {
  return ReadRecords<records::LedgerRecord>(path);
}

std::vector<records::CashReceiptRecord> ReadReceiptFile(const std::string& path) {
  return ReadRecords<records::CashReceiptRecord>(path);
}

int OpenDescriptorCount() {
  int n = 0;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    std::error_code gone;  // the descriptor the listing itself holds, closed by now
    // Follows the descriptor's link, so sockets, pipes and eventfds add 0; with the error code, a
    // vanished entry also adds 0 instead of throwing.
    n += std::filesystem::is_regular_file(entry.path(), gone);
  }
  return n;
}

}  // namespace testing_support
