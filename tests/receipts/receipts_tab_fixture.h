// ReceiptsTab: the window with the three books chosen, a receipts book and a ledger written
// by the test, and the user's moves on the "Cash Receipts" tab.
#pragma once

#include <QApplication>
#include <QTest>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "kit/field_problem.h"
#include "ledger/ledger_page.h"
#include "receipts/receipts_page.h"
#include "records/layouts.h"
#include "support/ledger_builder.h"
#include "support/window_fixture.h"

namespace receipts_testing {

using money::Currency;
using records::CashReceiptRecord;
using records::LedgerRecord;

// A receipt with its texts and its two amounts in ten-thousandths.
inline CashReceiptRecord Receipt(const std::string& account, std::int64_t arCreditRaw, std::int64_t cashDebitRaw,
                                 const std::string& date = "", const std::string& invoice = "") {
  CashReceiptRecord r;
  r.ReceiptDate.assign(date);
  r.AccountCredited.assign(account);
  r.ReceiptInvoiceNumber.assign(invoice);
  r.ARCredit = Currency::fromRaw(arCreditRaw);
  r.CashDebit = Currency::fromRaw(cashDebitRaw);
  return r;
}

// `count` receipts "Customer 1".. with amounts 1.00, 2.00, ...
inline std::vector<CashReceiptRecord> Receipts(int count) {
  std::vector<CashReceiptRecord> receipts;
  for (int n = 1; n <= count; ++n)
    receipts.push_back(Receipt("Customer " + std::to_string(n), 10000 * n, 10000 * n, "2024-04-01"));
  return receipts;
}

// One receipt record's 111 bytes, put together from the layout's offsets: date 30 bytes
// at 0, account 50 at 30, invoice number 15 at 80, AR credit at 95 and cash debit at 103,
// each 8 bytes little-endian in ten-thousandths.
inline std::vector<unsigned char> ReceiptBytes(const std::string& date, const std::string& account,
                                        const std::string& invoice, std::int64_t arCredit, std::int64_t cashDebit) {
  std::vector<unsigned char> bytes(111, ' ');
  std::copy(date.begin(), date.end(), bytes.begin());
  std::copy(account.begin(), account.end(), bytes.begin() + 30);
  std::copy(invoice.begin(), invoice.end(), bytes.begin() + 80);
  for (int i = 0; i < 8; ++i) {
    bytes[95 + i] = static_cast<unsigned char>(static_cast<std::uint64_t>(arCredit) >> (8 * i));
    bytes[103 + i] = static_cast<unsigned char>(static_cast<std::uint64_t>(cashDebit) >> (8 * i));
  }
  return bytes;
}

inline std::vector<unsigned char> Join(std::initializer_list<std::vector<unsigned char>> records) {
  std::vector<unsigned char> bytes;
  for (const auto& r : records) bytes.insert(bytes.end(), r.begin(), r.end());
  return bytes;
}

using testing_support::Account;
using testing_support::Accounts;
using testing_support::ReadReceiptFile;
using testing_support::WriteReceiptFile;

class ReceiptsTab : public testing_support::WindowTest {
 protected:
  receipts::ReceiptsPage& page() { return *window->receiptsPage; }
  ledger::LedgerPage& ledgerPage() { return *window->ledgerPage; }
  kit::Grid& grid() { return *page().MSFlexGrid1; }
  std::string receiptsBook() const { return dir.file("cash.cr"); }
  std::string ledgerBook() const { return dir.file("customers.arl"); }
  std::vector<unsigned char> receiptBytes() const { return testing_support::ReadBytes(receiptsBook()); }
  std::vector<unsigned char> ledgerBytes() const { return testing_support::ReadBytes(ledgerBook()); }

  // Writes both books, chooses the three books and enters the receipts tab.
  void enter(const std::vector<CashReceiptRecord>& receipts, const std::vector<LedgerRecord>& accounts = Accounts(4)) {
    window->SelectFrontTab();  // the test's own move: no field is left by the user
    WriteReceiptFile(receiptsBook(), receipts);
    testing_support::WriteLedgerFile(ledgerBook(), accounts);
    openBooks();
    reenter();
  }
  // Enters the receipts tab afresh from the title tab, as a click on its tab does.
  void reenter() {
    window->SelectFrontTab();
    clickTab(kit::Tab::Receipts);
    ASSERT_EQ(window->currentTab(), kit::Tab::Receipts);
    ui.clearShown();
  }

  // Enters the tab and displays the journal.
  void display(const std::vector<CashReceiptRecord>& receipts, const std::vector<LedgerRecord>& accounts = Accounts(4)) {
    enter(receipts, accounts);
    click(page().cmdDisplay);
    ui.clearShown();
  }

  QStringList row(int r) {
    QStringList cells;
    for (int c = 0; c < 7; ++c) cells << grid().text(r, c);
    return cells;
  }
  QStringList shownReceipt() {
    receipts::ReceiptsPage& p = page();
    return {p.txtcrDate->text(), p.txtcrAccountCredited->text(), p.txtcrInvoiceNumber->text(),
            p.txtcrArCredit->text(), p.txtcrCashDebit->text()};
  }

  // A mouse click on a cell of the journal.
  void clickRow(int r, int c = 2) { clickGridCell(grid(), r, c); }

  // Post with `answer` typed into the input box (nothing: the box is cancelled).
  void post(const std::optional<QString>& answer) {
    if (answer) ui.inputs.push_back(*answer);
    click(page().cmdPostCR);
  }

  QWidget* focused() const { return QApplication::focusWidget(); }
};

}  // namespace receipts_testing
