// JournalTab: the window with the books chosen, an invoice book and a ledger written by
// the test, and the user's moves on the "Sales Journal" tab.
#pragma once

#include <QApplication>
#include <QTest>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "invoice_builder.h"
#include "journal/journal_page.h"
#include "ledger/ledger_page.h"
#include "records/layouts.h"
#include "support/ledger_builder.h"
#include "support/window_fixture.h"

namespace journal_testing {

using money::Currency;
using records::InvoiceRecord;
using records::LedgerRecord;

using testing_support::Account;
using testing_support::Accounts;

class JournalTab : public testing_support::WindowTest {
 protected:
  journal::JournalPage& page() { return *window->journalPage; }
  ledger::LedgerPage& ledgerPage() { return *window->ledgerPage; }
  kit::Grid& grid() { return *page().grdTable; }
  std::string invoiceBook() const { return dir.file("sales.iv"); }
  std::string ledgerBook() const { return dir.file("customers.arl"); }
  std::vector<unsigned char> ledgerBytes() const { return testing_support::ReadBytes(ledgerBook()); }

  // Writes both books, chooses them and enters the journal tab.
  void enter(const std::vector<InvoiceRecord>& invoices, const std::vector<LedgerRecord>& accounts = Accounts(3)) {
    leaveQuietly();  // a charge an earlier posting left on screen must not reach the new books
    testing_support::WriteInvoiceFile(invoiceBook(), invoices);
    testing_support::WriteLedgerFile(ledgerBook(), accounts);
    openBooks();
    reenter();
  }
  // Enters the journal tab afresh from the title tab, as a click on its tab does.
  void reenter() {
    leaveQuietly();
    clickTab(kit::Tab::Journal);
    ASSERT_EQ(window->currentTab(), kit::Tab::Journal);
    ui.clearShown();
  }

  // The test's own switch to the title tab, by program: the field holding the focus is
  // not left by the user, so its handler does not run.
  void leaveQuietly() { window->SelectFrontTab(); }

  QStringList row(int r) {
    QStringList cells;
    for (int c = 0; c < 8; ++c) cells << grid().text(r, c);
    return cells;
  }
  QStringList column(int c, int fromRow, int toRow) {
    QStringList cells;
    for (int r = fromRow; r <= toRow; ++r) cells << grid().text(r, c);
    return cells;
  }

  // A mouse click on a cell of the journal.
  void clickRow(int r, int c = 2) { clickGridCell(grid(), r, c); }

  // Post with `answer` typed into the input box (nothing: the box is cancelled).
  void post(const std::optional<QString>& answer) {
    if (answer) ui.inputs.push_back(*answer);
    click(page().cmdPost);
  }

  QWidget* focused() const { return QApplication::focusWidget(); }
};

}  // namespace journal_testing
