// A field whose text cannot be stored, left in every way a user can leave it: one message
// naming the field, the move refused (the tab stays, the Files menu command does not run,
// the button does nothing), the focus back in the field on screen, and no book touched.
// Once the field is fixed, the same move goes ahead and the store lands in its own book.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <map>

#include "invoices/invoice_page.h"
#include "kit/field_problem.h"
#include "ledger/ledger_page.h"
#include "support/window_fixture.h"

namespace {

namespace Tab = kit::Tab;
using records::InvoiceRecord;
using records::LedgerRecord;
using testing_support::ReadBytes;
using testing_support::ReadLedgerFile;

std::vector<LedgerRecord> Accounts(const std::string& prefix, int count) {
  std::vector<LedgerRecord> accounts(static_cast<std::size_t>(count));
  for (int n = 0; n < count; ++n) {
    accounts[n].AccountName.assign(prefix + " " + std::to_string(n + 1));
    accounts[n].Entries[0].Debit = money::Currency::fromRaw(100000 * (n + 1));
    accounts[n].Entries[0].Balance = accounts[n].Entries[0].Debit;
  }
  return accounts;
}

std::vector<InvoiceRecord> Invoices(const std::string& prefix, int count) {
  std::vector<InvoiceRecord> invoices(static_cast<std::size_t>(count));
  for (int n = 0; n < count; ++n) {
    invoices[n].InvoiceNumber.assign(prefix + "-" + std::to_string(n + 1));
    invoices[n].CustomerName.assign("Customer " + std::to_string(n + 1));
  }
  return invoices;
}

// Every book the window could reach: the three it works on and a second of each kind.
const char* const kBooks[] = {"sales.iv", "customers.arl", "cash.cr", "second.iv", "second.arl", "second.cr"};

enum class Move { ClickTab, CtrlTab, OpenInvoicesMenu, OpenLedgerMenu, OpenReceiptsMenu, Next, New, Close };

const char* MoveName(Move move) {
  switch (move) {
    case Move::ClickTab: return "ClickOnAnotherTab";
    case Move::CtrlTab: return "CtrlTab";
    case Move::OpenInvoicesMenu: return "FilesOpenInvoices";
    case Move::OpenLedgerMenu: return "FilesOpenLedger";
    case Move::OpenReceiptsMenu: return "FilesOpenReceipts";
    case Move::Next: return "Next";
    case Move::New: return "New";
    case Move::Close: return "Close";
  }
  return "?";
}

struct RefusalCase {
  int tab;  // Tab::Ledger or Tab::Invoices
  Move move;
  friend void PrintTo(const RefusalCase& c, std::ostream* out) {
    *out << (c.tab == Tab::Ledger ? "Ledger" : "Invoices") << MoveName(c.move);
  }
};

class RefusedField : public testing_support::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    testing_support::WriteLedgerFile(dir.file("customers.arl"), Accounts("First", 3));
    testing_support::WriteLedgerFile(dir.file("second.arl"), Accounts("Second", 2));
    testing_support::WriteInvoiceFile(dir.file("sales.iv"), Invoices("INV", 2));
    testing_support::WriteInvoiceFile(dir.file("second.iv"), Invoices("OTHER", 2));
    testing_support::WriteBytes(dir.file("cash.cr"), std::vector<unsigned char>(111, ' '));
    testing_support::WriteBytes(dir.file("second.cr"), std::vector<unsigned char>(222, ' '));
    openBooks();
  }

  // Enters `tab` and leaves a field there that cannot be stored, with the focus in it.
  void refuseAField(int tab) {
    clickTab(tab);
    ASSERT_EQ(window->currentTab(), tab);
    if (tab == Tab::Ledger) {
      field = window->ledgerPage->txtarlCredit[0];
      typed = "";
      message = "Payments, line 1: " + kit::NotAnAmountReason();
    } else {
      typeInto(window->invoicePage->lineUnits[0], "2");
      field = window->invoicePage->linePrice[0];
      typed = "1E400";
      message = "Price, line 1: " + kit::AmountTooLargeReason();
    }
    typeInto(field, typed);
    books = Snapshot();  // after the entry, which writes the shown record back as it was
    ui.clearShown();
  }

  std::map<std::string, std::vector<unsigned char>> Snapshot() const {
    std::map<std::string, std::vector<unsigned char>> bytes;
    for (const char* book : kBooks) bytes[book] = ReadBytes(dir.file(book));
    return bytes;
  }

  QPushButton* button(int tab, Move move) const {
    if (tab == Tab::Ledger) {
      const ledger::LedgerPage& p = *window->ledgerPage;
      return move == Move::Next ? p.cmdarNext : move == Move::New ? p.cmdarNew : p.cmdarClose;
    }
    const invoices::InvoicePage& p = *window->invoicePage;
    return move == Move::Next ? p.cmdNext : move == Move::New ? p.cmdNew : p.cmdClose;
  }

  void make(int tab, Move move) {
    switch (move) {
      case Move::ClickTab: return clickTab(Tab::Schedule);
      case Move::CtrlTab: return pressCtrlTab();
      case Move::OpenInvoicesMenu:
        ui.files.push_back(QString::fromStdString(dir.file("second.iv")));
        return chooseFromFilesMenu(window->mnuOpen);
      case Move::OpenLedgerMenu:
        ui.files.push_back(QString::fromStdString(dir.file("second.arl")));
        return chooseFromFilesMenu(window->mnuOpenARL);
      case Move::OpenReceiptsMenu:
        ui.files.push_back(QString::fromStdString(dir.file("second.cr")));
        return chooseFromFilesMenu(window->mnuCashReceipts);
      case Move::Next:
      case Move::New:
      case Move::Close: return click(button(tab, move));
    }
  }

  QLineEdit* field = nullptr;
  QString typed;
  QString message;
  std::map<std::string, std::vector<unsigned char>> books;
};

class EveryMove : public RefusedField, public testing::WithParamInterface<RefusalCase> {};

TEST_P(EveryMove, OneMessageTheMoveRefusedTheFocusBackAndNoBookTouched) {
  const RefusalCase c = GetParam();
  refuseAField(c.tab);

  make(c.tab, c.move);

  EXPECT_EQ(ui.messages(), QStringList{message});
  EXPECT_EQ(ui.shown.size(), 1u) << "no dialog, no beep: the move did not act";
  EXPECT_EQ(window->currentTab(), c.tab);
  EXPECT_EQ(QApplication::focusWidget(), field);
  EXPECT_TRUE(field->isVisible());
  EXPECT_EQ(field->text(), typed);
  EXPECT_EQ(field->selectedText(), typed);  // ready to be typed over
  EXPECT_EQ(state().InvoiceFileName, dir.file("sales.iv"));
  EXPECT_EQ(state().LedgerFileName, dir.file("customers.arl"));
  EXPECT_EQ(state().ReceiptFileName, dir.file("cash.cr"));

  // Whatever the user types next goes into the field on screen, and no book changes.
  QTest::keyClicks(QApplication::focusWidget(), "7");
  EXPECT_EQ(field->text(), "7");
  EXPECT_EQ(Snapshot(), books);
}

std::vector<RefusalCase> AllCases() {
  std::vector<RefusalCase> cases;
  for (int tab : {Tab::Ledger, Tab::Invoices})
    for (Move move : {Move::ClickTab, Move::CtrlTab, Move::OpenInvoicesMenu, Move::OpenLedgerMenu,
                      Move::OpenReceiptsMenu, Move::Next, Move::New, Move::Close})
      cases.push_back({tab, move});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Moves, EveryMove, testing::ValuesIn(AllCases()), [](const auto& info) {
  std::ostringstream name;
  PrintTo(info.param, &name);
  return name.str();
});

// The case that used to write one ledger's account over another's: the field is fine now,
// so choosing a second ledger first stores the account into the first ledger, then opens
// the second, and nothing the user does afterwards reaches the second ledger's records.
TEST_F(RefusedField, AFixedFieldIsStoredInItsOwnLedgerBeforeAnotherLedgerIsOpened) {
  refuseAField(Tab::Ledger);
  typeInto(field, "12.50");

  ui.files.push_back(QString::fromStdString(dir.file("second.arl")));
  chooseFromFilesMenu(window->mnuOpenARL);

  EXPECT_EQ(ui.messages(), QStringList{});
  EXPECT_EQ(state().LedgerFileName, dir.file("second.arl"));
  EXPECT_EQ(window->currentTab(), Tab::Title);
  QWidget* focused = QApplication::focusWidget();
  EXPECT_TRUE(!focused || focused->isVisible());
  EXPECT_EQ(ReadLedgerFile(dir.file("customers.arl")).at(0).Entries[0].Credit, money::Currency::fromRaw(125000));
  const auto second = ReadBytes(dir.file("second.arl"));
  if (focused) {
    QTest::keyClicks(focused, "9");
    QTest::keyClick(focused, Qt::Key_Tab);
  }
  EXPECT_EQ(ReadBytes(dir.file("second.arl")), second);
}

// However late a page's store runs, it goes to the book the page opened, or nowhere.
TEST_F(RefusedField, ALateStoreNeverReachesABookOpenedLaterUnderTheSameNumber) {
  clickTab(Tab::Ledger);
  const std::int16_t ledgerNumber = window->ledgerPage->bookNumber();
  clickTab(Tab::Invoices);
  const std::int16_t invoiceNumber = window->invoicePage->bookNumber();
  clickTab(Tab::Title);
  // Other books come to lie under the numbers the pages opened theirs under.
  state().Files.closeAll();
  state().Files.open(ledgerNumber, dir.file("second.arl"), LedgerRecord::Length);
  state().Files.open(invoiceNumber, dir.file("second.iv"), InvoiceRecord::Length);
  state().FileNumber = ledgerNumber;
  const auto before = Snapshot();

  EXPECT_THROW(window->ledgerPage->SaveCurrentRecordAR(), records::FileError);
  EXPECT_THROW(window->invoicePage->SaveCurrentRecord(), records::FileError);
  EXPECT_EQ(Snapshot(), before);
}

TEST_F(RefusedField, AFixedFieldLetsTheTabChange) {
  refuseAField(Tab::Invoices);
  typeInto(field, "19.99");
  pressCtrlTab();
  EXPECT_EQ(window->currentTab(), Tab::Journal);
  EXPECT_EQ(ui.messages(), QStringList{});
}

}  // namespace
