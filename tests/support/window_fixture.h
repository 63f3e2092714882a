// WindowTest: a fixture that builds the real window with the scripted Ui in a fresh
// working folder, shows and activates it (so real focus changes happen), and offers the
// moves a user makes: choosing the books through the Files menu, typing, tabbing,
// clicking. The window's system calls go through `sys`, which passes them on until a test
// asks for a fault.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLineEdit>
#include <QSettings>
#include <memory>
#include <string>
#include <vector>

#include "kit/grid.h"
#include "records/fault_sys_calls.h"
#include "records/layouts.h"
#include "support/scripted_ui.h"
#include "support/temp_dir.h"
#include "window/frm_ar.h"

namespace testing_support {

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  kit::FormState& state() { return window->state(); }

  // A later run of the program: the window closed, a new one started with the settings
  // read anew from their file.
  void startAnew();

  // Chooses the three books through the Files menu; missing files are created empty
  // first (the window would ask before starting a new book).
  void openBooks(const std::string& invoices = "sales.iv", const std::string& ledger = "customers.arl",
                 const std::string& receipts = "cash.cr");
  // Chooses `command` from the Files menu as a user does: Alt+F opens the menu, the arrow
  // keys reach the command, Enter runs it.
  void chooseFromFilesMenu(QAction* command);

  // The user's moves, with real focus changes.
  void focusOn(QWidget* widget);
  void typeInto(QLineEdit* field, const QString& text);  // focuses, replaces the text
  void pressTab();                                       // Tab from the focused widget
  void click(QAbstractButton* button);                   // mouse click (takes the focus first)
  void clickTab(int index);                              // mouse click on a tab of the tab bar
  void pressCtrlTab();                                   // Ctrl+Tab from the focused widget
  void clickGridCell(kit::Grid& grid, int row, int col);  // scrolled into view first

  QString caption() const { return window->caption(); }

  // The money locale the window is built with; a fixture may set another before SetUp.
  std::string moneyLocale = "en_US";
  // The window keeps the books chosen last in a settings file of the test's own, outside
  // the working folder (never in the user's settings).
  TempDir settingsDir;
  std::string settingsFile() const { return settingsDir.file("settings.conf"); }
  std::unique_ptr<QSettings> settings;
  TempDir dir;
  ScriptedUi ui;
  records_test::FaultySysCalls sys;
  std::unique_ptr<window::frmAR> window;
};

// Record files built in the test from the layouts.
void WriteInvoiceFile(const std::string& path, const std::vector<records::InvoiceRecord>& invoices);
void WriteLedgerFile(const std::string& path, const std::vector<records::LedgerRecord>& accounts);
void WriteReceiptFile(const std::string& path, const std::vector<records::CashReceiptRecord>& receipts);
std::vector<records::InvoiceRecord> ReadInvoiceFile(const std::string& path);
std::vector<records::LedgerRecord> ReadLedgerFile(const std::string& path);
std::vector<records::CashReceiptRecord> ReadReceiptFile(const std::string& path);

// Counts the process's open descriptors of files. Not the others: Qt's threads, which come
// and go with the machine's load (its pool's threads expire), each hold descriptors of
// their own (eventfd).
int OpenDescriptorCount();

}  // namespace testing_support
