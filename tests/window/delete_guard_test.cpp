// A delete that rewrote the book but then could not show the record that took the deleted
// one's place, or could not open the book again: the user is told, the page stops storing
// (its fields may still show the deleted record), nothing further is written, and entering
// the tab again brings the page back.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>

#include "invoices/invoice_page.h"
#include "ledger/ledger_page.h"
#include "receipts/receipts_page.h"
#include "support/window_fixture.h"

namespace {

namespace Tab = kit::Tab;
using records_test::Call;
using testing_support::ReadBytes;

enum class Fault { ShowFails, ReopenFails };

struct DeleteCase {
  int tab;
  Fault fault;
  friend void PrintTo(const DeleteCase& c, std::ostream* out) {
    *out << (c.tab == Tab::Ledger ? "Ledger" : c.tab == Tab::Invoices ? "Invoices" : "Receipts")
         << (c.fault == Fault::ShowFails ? "ShowFailsAfterTheRewrite" : "BookCannotBeOpenedAgain");
  }
};

class DeleteGuard : public testing_support::WindowTest, public testing::WithParamInterface<DeleteCase> {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    std::vector<records::LedgerRecord> accounts(3);
    std::vector<records::InvoiceRecord> invoices(3);
    std::vector<records::CashReceiptRecord> receipts(3);
    for (int n = 0; n < 3; ++n) {
      receipts[n].AccountCredited.assign("Payer " + std::to_string(n + 1));
      accounts[n].AccountName.assign("Account " + std::to_string(n + 1));
      invoices[n].InvoiceNumber.assign("INV-" + std::to_string(n + 1));
      invoices[n].CustomerName.assign("Customer " + std::to_string(n + 1));
    }
    testing_support::WriteLedgerFile(dir.file("customers.arl"), accounts);
    testing_support::WriteInvoiceFile(dir.file("sales.iv"), invoices);
    testing_support::WriteReceiptFile(dir.file("cash.cr"), receipts);
    // The book as it must stay once record 2 is deleted: records 1 and 3, written here.
    testing_support::WriteLedgerFile(dir.file("expected.arl"), {accounts[0], accounts[2]});
    testing_support::WriteInvoiceFile(dir.file("expected.iv"), {invoices[0], invoices[2]});
    testing_support::WriteReceiptFile(dir.file("expected.cr"), {receipts[0], receipts[2]});
    openBooks();
  }

  int tab() const { return GetParam().tab; }
  bool ledger() const { return tab() == Tab::Ledger; }
  std::string book() const {
    return dir.file(ledger() ? "customers.arl" : tab() == Tab::Invoices ? "sales.iv" : "cash.cr");
  }
  std::vector<unsigned char> expected() const {
    return ReadBytes(dir.file(ledger() ? "expected.arl" : tab() == Tab::Invoices ? "expected.iv" : "expected.cr"));
  }
  QLineEdit* nameField() const {
    if (ledger()) return window->ledgerPage->txtarlName;
    return tab() == Tab::Invoices ? window->invoicePage->txtsiName : window->receiptsPage->txtcrAccountCredited;
  }
  QString thirdName() const {
    return ledger() ? "Account 3" : tab() == Tab::Invoices ? "Customer 3" : "Payer 3";
  }
  std::vector<QPushButton*> storingButtons() const {
    if (ledger()) {
      const ledger::LedgerPage& p = *window->ledgerPage;
      return {p.cmdarPrevious, p.cmdarNew, p.cmdarNext, p.cmdarDelete, p.cmdarClose};
    }
    if (tab() == Tab::Invoices) {
      const invoices::InvoicePage& p = *window->invoicePage;
      return {p.cmdPrevious, p.cmdNew, p.cmdNext, p.cmdDelete, p.cmdClose};
    }
    const receipts::ReceiptsPage& p = *window->receiptsPage;
    return {p.cmdPreciouscr, p.cmdNewcr, p.cmdNextAccount, p.cmdDeletecr, p.cmdQuitCR};
  }
  QPushButton* next() const { return storingButtons()[2]; }
  QPushButton* del() const { return storingButtons()[3]; }
};

TEST_P(DeleteGuard, TheUserIsToldAndNothingFurtherIsWritten) {
  const DeleteCase c = GetParam();
  clickTab(c.tab);
  click(next());  // record 2 of 3
  ASSERT_EQ(caption(), "Record  2/ 3");
  if (c.fault == Fault::ShowFails)
    sys.after(Call::Rename, [this] { sys.fail(Call::Pread, EIO); });
  else
    sys.after(Call::Rename, [this] { sys.fail(Call::Open, EACCES); });
  ui.clearShown();
  ui.answers.push_back(kit::Answer::Yes);

  click(del());

  const QString told = c.fault == Fault::ShowFails
                           ? QString("Device I/O Error")
                           : QString("The record was deleted, but the file could not be opened again (Permission "
                                     "Denied). Leave the tab and enter it again to go on.");
  EXPECT_EQ(ui.messages(), QStringList({"Delete This Record?", told}));
  EXPECT_EQ(ReadBytes(book()), expected());
  for (QPushButton* b : storingButtons()) EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();

  // The disk is well again; the fields may still show the deleted record. Editing them,
  // leaving every field and leaving the tab writes nothing.
  sys.heal();
  typeInto(nameField(), "Edited after the delete");
  if (ledger()) {
    typeInto(window->ledgerPage->txtarlDebit[0], "5");
    pressTab();
  }
  clickTab(Tab::Title);
  EXPECT_EQ(ReadBytes(book()), expected());

  // Entering the tab again opens the book afresh and brings the buttons back.
  clickTab(c.tab);
  EXPECT_EQ(caption(), "Record  1/ 2");
  for (QPushButton* b : storingButtons()) EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
  click(next());
  EXPECT_EQ(nameField()->text(), thirdName());
}

INSTANTIATE_TEST_SUITE_P(Pages, DeleteGuard,
                         testing::Values(DeleteCase{Tab::Ledger, Fault::ShowFails},
                                         DeleteCase{Tab::Ledger, Fault::ReopenFails},
                                         DeleteCase{Tab::Invoices, Fault::ShowFails},
                                         DeleteCase{Tab::Invoices, Fault::ReopenFails},
                                         DeleteCase{Tab::Receipts, Fault::ShowFails},
                                         DeleteCase{Tab::Receipts, Fault::ReopenFails}),
                         [](const auto& info) {
                           std::ostringstream name;
                           PrintTo(info.param, &name);
                           return name.str();
                         });

}  // namespace
