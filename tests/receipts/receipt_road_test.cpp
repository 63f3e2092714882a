// The road of a receipt, as a user walks it: two receipts typed and stored on "Cash
// Receipts", listed by "Display File", one posted to account 3 of a four-account ledger,
// and the payment stored with fresh balances when the user leaves its field.
#include "receipts_tab_fixture.h"
#include "support/ledger_bytes.h"

namespace {

using receipts_testing::Account;
using receipts_testing::Join;
using receipts_testing::ReceiptBytes;
using receipts_testing::ReceiptsTab;
using testing_support::LedgerBytes;
namespace Tab = kit::Tab;

class ReceiptRoad : public ReceiptsTab {
 protected:
  void typeReceipt(const QString& date, const QString& account, const QString& invoice, const QString& credit,
                   const QString& debit) {
    receipts::ReceiptsPage& p = page();
    typeInto(p.txtcrDate, date);
    pressTab();
    QTest::keyClicks(p.txtcrAccountCredited, account);
    pressTab();
    QTest::keyClicks(p.txtcrInvoiceNumber, invoice);
    pressTab();
    p.txtcrArCredit->selectAll();
    QTest::keyClicks(p.txtcrArCredit, credit);
    pressTab();
    p.txtcrCashDebit->selectAll();
    QTest::keyClicks(p.txtcrCashDebit, debit);
  }
};

TEST_F(ReceiptRoad, ATypedReceiptIsListedPostedAndStoredInTheAccountWithFreshBalances) {
  testing_support::WriteLedgerFile(ledgerBook(), {Account("Customer One", {{250000, 0}}), Account("Customer Two"),
                                                  Account("Riraz Azevevir", {{800000, 0}}), Account("Customer Four")});
  openBooks();
  const std::vector<unsigned char> before = ledgerBytes();

  // 1. Two receipts typed into a new receipts book: New stores the first, Quit the second.
  clickTab(Tab::Receipts);
  ASSERT_EQ(window->currentTab(), Tab::Receipts);
  ASSERT_EQ(caption(), "Record  1/ 1");
  typeReceipt("2024-04-02", "Customer One", "INV-1", "100", "100");
  click(page().cmdNewcr);
  typeReceipt("2024-04-03", "Riraz Azevevir", "INV-2", "45.5", "45.5");
  click(page().cmdQuitCR);
  ASSERT_EQ(window->currentTab(), Tab::Title);
  EXPECT_EQ(receiptBytes(), Join({ReceiptBytes("2024-04-02", "Customer One", "INV-1", 1000000, 1000000),
                                  ReceiptBytes("2024-04-03", "Riraz Azevevir", "INV-2", 455000, 455000)}));

  // 2. The journal lists both; a click chooses the second.
  clickTab(Tab::Receipts);
  click(page().cmdDisplay);
  EXPECT_EQ(row(1), (QStringList{"1", "2024-04-02", "Customer One", "INV-1", "", "$100.00", "$100.00"}));
  EXPECT_EQ(row(2), (QStringList{"2", "2024-04-03", "Riraz Azevevir", "INV-2", "", "$45.50", "$45.50"}));
  EXPECT_EQ(row(4), (QStringList{"Totals", "", "", "", "", "$145.50", "$145.50"}));
  clickRow(2);
  EXPECT_EQ(page().txtNametoPostCR->text(), "Riraz Azevevir");
  EXPECT_EQ(page().txtAmountToPostCR->text(), "45.5");

  // 3. Post: account 3, whose name is the receipt's, is proposed; the ledger tab shows it
  // with the payment, its date and description in the first free line, stored at once.
  ui.clearShown();
  post(QString("3"));
  ASSERT_EQ(ui.shown.size(), 1u) << "only the question was shown";
  EXPECT_EQ(ui.shown[0].proposed, "3");
  EXPECT_EQ(grid().text(2, 4), "X");
  ASSERT_EQ(window->currentTab(), Tab::Ledger);
  EXPECT_EQ(caption(), "Record  3/ 4");
  EXPECT_EQ(ledgerPage().txtarlName->text(), "Riraz Azevevir");
  EXPECT_EQ(ledgerPage().txtarlDesc[1]->text(), "Payment, invoice INV-2");
  EXPECT_EQ(ledgerPage().txtarlCredit[1]->text(), "$45.50");
  EXPECT_EQ(ledgerPage().txtarlBalance[0]->text(), "$80.00");
  EXPECT_EQ(ledgerPage().txtarlBalance[1]->text(), "$34.50");
  EXPECT_EQ(ledgerPage().txtTotalDue->text(), "$34.50");
  ASSERT_EQ(focused(), ledgerPage().txtarlCredit[1]);

  LedgerBytes three;
  three.text(8, "Riraz Azevevir");
  three.money(LedgerBytes::Entry(1) + 50, 800000);  // the charge that was there: 80.00
  three.money(LedgerBytes::Entry(1) + 66, 800000);
  three.text(LedgerBytes::Entry(2), "2024-04-03");
  three.text(LedgerBytes::Entry(2) + 20, "Payment, invoice INV-2");
  three.money(LedgerBytes::Entry(2) + 58, 455000);  // the posted payment: 45.50
  for (int line = 2; line <= 5; ++line) three.money(LedgerBytes::Entry(line) + 66, 345000);
  std::vector<unsigned char> expected = before;
  std::copy(three.bytes().begin(), three.bytes().end(), expected.begin() + 2 * LedgerBytes::Length);
  ASSERT_EQ(ledgerBytes().size(), 4 * LedgerBytes::Length);
  EXPECT_EQ(ledgerBytes(), expected);

  // 4. Leaving the payment field stores the same account again: nothing changes.
  pressTab();
  EXPECT_EQ(ledgerBytes(), expected);
  EXPECT_EQ(ui.shown.size(), 1u);
}

}  // namespace
