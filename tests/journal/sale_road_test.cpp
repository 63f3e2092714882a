// The road of a sale, as a user walks it: two invoices typed and stored on "Sales
// Invoices", listed on "Sales Journal", one posted to account 2 of a three-account ledger,
// and the charge stored with fresh balances when the user leaves its field.
#include "invoices/invoice_page.h"
#include "journal_tab_fixture.h"
#include "support/ledger_bytes.h"

namespace {

using journal_testing::Account;
using journal_testing::JournalTab;
using testing_support::LedgerBytes;
namespace Tab = kit::Tab;

class SaleRoad : public JournalTab {
 protected:
  invoices::InvoicePage& invoicePage() { return *window->invoicePage; }

  void typeInvoice(const QString& number, const QString& customer, const QString& date, const QString& units,
                   const QString& price, const QString& rate) {
    invoices::InvoicePage& p = invoicePage();
    typeInto(p.txtsiInvoice, number);
    typeInto(p.txtsiName, customer);
    typeInto(p.lineDate[0], date);
    typeInto(p.lineUnits[0], units);
    pressTab();
    typeInto(p.linePrice[0], price);
    pressTab();
    // The rate is taken once the rate field has been clicked; then Yes sets tax and total.
    QTest::mouseClick(p.txtsipercentTax, Qt::LeftButton);
    typeInto(p.txtsipercentTax, rate);
    QTest::mouseClick(p.optYes, Qt::LeftButton, Qt::NoModifier, QPoint(6, p.optYes->height() / 2));
  }
};

TEST_F(SaleRoad, ATypedInvoiceIsListedPostedAndStoredInTheAccountWithFreshBalances) {
  testing_support::WriteLedgerFile(ledgerBook(), {Account("Customer One", {{250000, 0}}),
                                                  Account("Customer Two", {{100000, 0}}),
                                                  Account("Customer Three")});
  openBooks();
  const std::vector<unsigned char> before = ledgerBytes();

  // 1-2. Two invoices typed and stored: New stores the first, Close the second.
  clickTab(Tab::Invoices);
  ASSERT_EQ(window->currentTab(), Tab::Invoices);
  typeInvoice("INV-1", "Alpha Co", "2024-03-01", "2", "50", "0.06");
  ASSERT_EQ(invoicePage().txtsiTotal->text(), "106.00");
  click(invoicePage().cmdNew);
  typeInvoice("INV-2", "Customer Two", "2024-03-02", "1", "50", "0.06");
  ASSERT_EQ(invoicePage().txtsiTotal->text(), "53.00");
  click(invoicePage().cmdClose);
  ASSERT_EQ(window->currentTab(), Tab::Title);

  // 3. The journal lists both, and a click chooses the second.
  clickTab(Tab::Journal);
  ASSERT_EQ(window->currentTab(), Tab::Journal);
  EXPECT_EQ(row(1), (QStringList{"1", "2024-03-01", "Alpha Co", "INV-1", "", "$106.00", "$106.00", "$6.00"}));
  EXPECT_EQ(row(2), (QStringList{"2", "2024-03-02", "Customer Two", "INV-2", "", "$53.00", "$53.00", "$3.00"}));
  EXPECT_EQ(row(3), (QStringList{"Totals", "", "", "", "", "$168.00", "$159.00", "$9.00"}));
  clickRow(2);
  EXPECT_EQ(page().txtAccountToPost->text(), "Customer Two");
  EXPECT_EQ(page().txtAmountToPost->text(), "$53.00");

  // 4. Post: account 2, whose name is the line's, is proposed; the ledger tab shows it with
  // the charge, its date and description in the first free line, stored at once.
  ui.clearShown();
  post(QString("2"));
  ASSERT_EQ(ui.shown.size(), 1u) << "only the question was shown";
  EXPECT_EQ(ui.shown[0].proposed, "2");
  EXPECT_EQ(grid().text(2, 4), "X");
  ASSERT_EQ(window->currentTab(), Tab::Ledger);
  EXPECT_EQ(caption(), "Record  2/ 3");
  EXPECT_EQ(ledgerPage().txtarlName->text(), "Customer Two");
  EXPECT_EQ(ledgerPage().txtarlDate[1]->text(), "2024-03-02");
  EXPECT_EQ(ledgerPage().txtarlDesc[1]->text(), "Invoice INV-2");
  EXPECT_EQ(ledgerPage().txtarlDebit[1]->text(), "$53.00");
  EXPECT_EQ(ledgerPage().txtarlBalance[0]->text(), "$10.00");
  EXPECT_EQ(ledgerPage().txtarlBalance[1]->text(), "$63.00");
  EXPECT_EQ(ledgerPage().txtarlBalance[4]->text(), "$63.00");
  EXPECT_EQ(ledgerPage().txtTotalDue->text(), "$63.00");
  ASSERT_EQ(focused(), ledgerPage().txtarlDebit[1]);

  LedgerBytes two;
  two.text(8, "Customer Two");
  two.money(LedgerBytes::Entry(1) + 50, 100000);  // the charge that was there: 10.00
  two.text(LedgerBytes::Entry(2), "2024-03-02");
  two.text(LedgerBytes::Entry(2) + 20, "Invoice INV-2");
  two.money(LedgerBytes::Entry(2) + 50, 530000);  // the posted charge: 53.00
  two.money(LedgerBytes::Entry(1) + 66, 100000);
  for (int line = 2; line <= 5; ++line) two.money(LedgerBytes::Entry(line) + 66, 630000);
  std::vector<unsigned char> expected = before;
  std::copy(two.bytes().begin(), two.bytes().end(), expected.begin() + LedgerBytes::Length);
  ASSERT_EQ(ledgerBytes().size(), 3 * LedgerBytes::Length);
  EXPECT_EQ(ledgerBytes(), expected);

  // 5. Leaving the charge field stores the same account again: nothing changes.
  pressTab();
  EXPECT_EQ(focused(), ledgerPage().txtarlCredit[1]);
  EXPECT_EQ(ledgerBytes(), expected);
  EXPECT_EQ(ui.shown.size(), 1u);
}

}  // namespace
