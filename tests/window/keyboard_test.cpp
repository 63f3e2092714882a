// The program from the keyboard alone: Enter presses the focused button, and a whole
// receivables cycle needs no mouse.
#include <QApplication>
#include <QTest>
#include <filesystem>

#include "invoices/invoice_page.h"
#include "journal/journal_page.h"
#include "ledger/ledger_page.h"
#include "money/money_text.h"
#include "receipts/receipts_page.h"
#include "schedule/schedule_page.h"
#include "support/grid_moves.h"
#include "support/ledger_builder.h"
#include "support/temp_dir.h"
#include "support/window_fixture.h"
#include "window/tab_control.h"

namespace {

namespace Tab = kit::Tab;
using testing_support::WindowTest;

struct PressCase {
  const char* name;
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
};

class EnterTest : public WindowTest, public ::testing::WithParamInterface<PressCase> {};

// New on Cash Receipts, reached with Tab, pressed with the key: one receipt more each time.
TEST_P(EnterTest, PressesTheFocusedButtonOnce) {
  openBooks();
  window->selectTab(Tab::Receipts);
  receipts::ReceiptsPage& page = *window->receiptsPage;
  ASSERT_EQ(caption(), "Record  1/ 1");
  focusOn(page.cmdNextAccount);
  pressTab();
  ASSERT_EQ(QApplication::focusWidget(), page.cmdNewcr);
  QTest::keyClick(page.cmdNewcr, GetParam().key, GetParam().modifiers);
  EXPECT_EQ(caption(), "Record  2/ 2");
  EXPECT_TRUE(ui.messages().isEmpty()) << ui.messages().join("|").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Keys, EnterTest,
                         ::testing::Values(PressCase{"Space", Qt::Key_Space, Qt::NoModifier},
                                           PressCase{"Return", Qt::Key_Return, Qt::NoModifier},
                                           PressCase{"KeypadEnter", Qt::Key_Enter, Qt::KeypadModifier}),
                         [](const auto& info) { return std::string(info.param.name); });

// An option button is pressed as a button is: Enter on "No" works out the total.
TEST_F(WindowTest, EnterChoosesTheFocusedTaxOption) {
  openBooks();
  window->selectTab(Tab::Invoices);
  invoices::InvoicePage& page = *window->invoicePage;
  typeInto(page.lineUnits[0], "2");
  typeInto(page.linePrice[0], "10");
  pressTab();
  ASSERT_EQ(page.txtsiSubtotal->text(), "20.00");
  focusOn(page.optNo);
  QTest::keyClick(page.optNo, Qt::Key_Return);
  EXPECT_EQ(page.txtsiTotal->text(), "20.00");
  EXPECT_FALSE(page.optNo->isChecked());
}

// Enter in a field presses nothing: the record stays as it is, the focus where it was.
TEST_F(WindowTest, EnterInAFieldPressesNothing) {
  openBooks();
  window->selectTab(Tab::Receipts);
  receipts::ReceiptsPage& page = *window->receiptsPage;
  typeInto(page.txtcrDate, "1/2/2026");
  QTest::keyClick(page.txtcrDate, Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), page.txtcrDate);
  EXPECT_EQ(caption(), "Record  1/ 1");
  EXPECT_EQ(page.txtcrDate->text(), "1/2/2026");
  EXPECT_TRUE(ui.messages().isEmpty());
}

// An access key pressed while typing in a field leaves the field first, as a click on the
// button would: its line is worked out before Close stores the invoice; a line that
// cannot be worked out keeps the user there, and Close does nothing.
struct LeaveCase {
  const char* name;
  const char* units;
  const char* storedTotal;  // nothing stored when empty
  const char* message;
};

class AccessKeyLeavesTheField : public WindowTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(AccessKeyLeavesTheField, BeforeTheButtonActs) {
  const LeaveCase& c = GetParam();
  openBooks();
  window->selectTab(Tab::Invoices);
  invoices::InvoicePage& page = *window->invoicePage;
  typeInto(page.txtsiInvoice, "INV-9");
  typeInto(page.linePrice[0], "50");
  typeInto(page.lineUnits[0], c.units);
  QTest::keyClick(page.lineUnits[0], Qt::Key_C, Qt::AltModifier);
  QApplication::processEvents();
  const auto stored = testing_support::ReadInvoiceFile(dir.file("sales.iv"));
  if (*c.storedTotal) {
    EXPECT_TRUE(ui.messages().isEmpty()) << ui.messages().join(" | ").toStdString();
    EXPECT_EQ(window->currentTab(), Tab::Title);
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(QString::fromStdString(money::TextFromCurrency(stored[0].Lines[0].LineTotal, state().Money)),
              c.storedTotal);
  } else {
    EXPECT_EQ(ui.messages(), QStringList{c.message});
    EXPECT_EQ(window->currentTab(), Tab::Invoices);
    EXPECT_EQ(QApplication::focusWidget(), page.lineUnits[0]);
    EXPECT_TRUE(stored.empty() || stored[0].InvoiceNumber.trimmed() != "INV-9");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, AccessKeyLeavesTheField,
    ::testing::Values(LeaveCase{"WorkedOut", "3", "150", ""},
                      LeaveCase{"Refused", "2.5", "", "Units, line 1: type a whole number from -32768 to 32767."}),
    [](const auto& info) { return std::string(info.param.name); });

// A user who never touches the mouse: every move below is a key pressed where the focus
// is (the books are chosen with Alt+F and the arrow keys).
class KeyboardOnly : public WindowTest {
 protected:
  QWidget* focused() const { return QApplication::focusWidget(); }
  void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    ASSERT_NE(focused(), nullptr);
    QTest::keyClick(focused(), key, modifiers);
    QApplication::processEvents();
  }
  // Replaces the text of the focused field with `text`.
  void type(const QString& text) {
    press(Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(focused(), text);
  }
  void typeThenTab(std::initializer_list<QString> texts) {
    for (const QString& text : texts) {
      if (!text.isEmpty()) type(text);
      press(Qt::Key_Tab);
    }
  }
  // Ctrl+Tab until the tab is reached, as a user steps through the tabs.
  void goToTab(int tab) {
    for (int step = 0; step < 7 && window->currentTab() != tab; ++step) press(Qt::Key_Tab, Qt::ControlModifier);
    ASSERT_EQ(window->currentTab(), tab);
  }
  // The arrow keys to the first line of the focused list, Space to choose it.
  void chooseFirstLine(kit::Grid& grid) {
    ASSERT_EQ(focused(), &grid);
    for (int step = 0; step < 2 && grid.currentIndex().row() != 1; ++step) press(Qt::Key_Down);
    ASSERT_EQ(grid.currentIndex().row(), 1);
    press(Qt::Key_Space);
  }
  std::string book(const char* name) const { return dir.file(name); }
};

TEST_F(KeyboardOnly, AWholeReceivablesCycle) {
  testing_support::WriteLedgerFile(book("customers.arl"),
                                   {testing_support::Account("Alpha Co"), testing_support::Account("Beta Ltd")});
  openBooks();
  invoices::InvoicePage& invoice = *window->invoicePage;
  journal::JournalPage& journal = *window->journalPage;
  receipts::ReceiptsPage& receipt = *window->receiptsPage;
  ledger::LedgerPage& ledger = *window->ledgerPage;

  // An invoice with tax: the head, one line, Alt+T to the rate, Tab to "Yes", Space.
  goToTab(Tab::Invoices);
  ASSERT_EQ(focused(), invoice.txtsiInvoice);
  typeThenTab({"INV-1", "2024-03-01", "Alpha Co", "1 Main St", "Springfield", "IL", "62701", "2024-03-01",
               "Paper", "2"});
  type("50");
  press(Qt::Key_T, Qt::AltModifier);
  ASSERT_EQ(focused(), invoice.txtsipercentTax);
  EXPECT_EQ(invoice.txtsiSubtotal->text(), "100.00");
  type("0.06");
  press(Qt::Key_Tab);
  ASSERT_EQ(focused(), invoice.optYes);
  press(Qt::Key_Space);
  EXPECT_EQ(invoice.txtsiTotal->text(), "106.00");
  press(Qt::Key_C, Qt::AltModifier);  // Close stores it
  ASSERT_EQ(window->currentTab(), Tab::Title);

  // Posted from the sales journal: Tab into the list, the line chosen, Alt+P posts
  // to account 1; the charge lands in the account, stored when it is left.
  goToTab(Tab::Journal);
  press(Qt::Key_Tab);
  chooseFirstLine(*journal.grdTable);
  EXPECT_EQ(journal.txtAccountToPost->text(), "Alpha Co");
  EXPECT_EQ(journal.txtAmountToPost->text(), "$106.00");
  ui.inputs.push_back("1");
  press(Qt::Key_P, Qt::AltModifier);
  ASSERT_EQ(window->currentTab(), Tab::Ledger);
  ASSERT_EQ(focused(), ledger.txtarlDebit[0]);
  EXPECT_EQ(ledger.txtarlDebit[0]->text(), "$106.00");
  press(Qt::Key_Tab);
  EXPECT_EQ(ledger.txtTotalDue->text(), "$106.00");

  // A receipt typed, stored and listed by Alt+I, chosen and posted by Alt+S.
  goToTab(Tab::Receipts);
  ASSERT_EQ(focused(), receipt.txtcrDate);
  typeThenTab({"2024-03-05", "Alpha Co", "INV-1", "106"});
  type("106");
  press(Qt::Key_I, Qt::AltModifier);
  EXPECT_EQ(receipt.MSFlexGrid1->text(1, 2), "Alpha Co");
  press(Qt::Key_Tab);
  chooseFirstLine(*receipt.MSFlexGrid1);
  EXPECT_EQ(receipt.txtNametoPostCR->text(), "Alpha Co");
  ui.inputs.push_back("1");
  press(Qt::Key_S, Qt::AltModifier);
  ASSERT_EQ(window->currentTab(), Tab::Ledger);
  ASSERT_EQ(focused(), ledger.txtarlCredit[1]);  // the first free line
  press(Qt::Key_Tab);
  EXPECT_EQ(ledger.txtTotalDue->text(), "$0.00");

  // The schedule lists the accounts; its context menu (Shift+F10) exports the list.
  goToTab(Tab::Schedule);
  press(Qt::Key_Tab);
  kit::Grid* schedule = window->schedulePage->grdTable2;
  ASSERT_EQ(focused(), schedule);
  EXPECT_EQ(schedule->text(1, 1), "Alpha Co");
  EXPECT_EQ(schedule->text(2, 1), "Beta Ltd");
  ui.files.push_back(QString::fromStdString(book("schedule.csv")));
  press(Qt::Key_F10, Qt::ShiftModifier);
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  testing_support::ChooseFromMenu(menu, testing_support::ExportCommand);
  EXPECT_TRUE(std::filesystem::exists(book("schedule.csv")));

  // Nothing went wrong on the way, and the books hold what the screens showed.
  EXPECT_TRUE(ui.messages().isEmpty()) << ui.messages().join(" | ").toStdString();
  const auto invoices = testing_support::ReadInvoiceFile(book("sales.iv"));
  ASSERT_EQ(invoices.size(), 1u);
  EXPECT_EQ(invoices[0].InvoiceTotal, money::Currency::fromRaw(1060000));
  const auto receipts = testing_support::ReadReceiptFile(book("cash.cr"));
  ASSERT_EQ(receipts.size(), 1u);
  EXPECT_EQ(receipts[0].CashDebit, money::Currency::fromRaw(1060000));
  const auto accounts = testing_support::ReadLedgerFile(book("customers.arl"));
  ASSERT_EQ(accounts.size(), 2u);
  EXPECT_EQ(accounts[0].Entries[0].Debit, money::Currency::fromRaw(1060000));
  EXPECT_EQ(accounts[0].Entries[1].Credit, money::Currency::fromRaw(1060000));
  EXPECT_EQ(accounts[0].Entries[1].Balance, money::Currency::fromRaw(0));
}

}  // namespace
