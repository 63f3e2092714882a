// The program from the keyboard alone: Enter presses the focused button, and a whole
// receivables cycle needs no mouse.
#include <QApplication>
#include <QTest>

#include "invoices/invoice_page.h"
#include "receipts/receipts_page.h"
#include "support/window_fixture.h"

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

}  // namespace
