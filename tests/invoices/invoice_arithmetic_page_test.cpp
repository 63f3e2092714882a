// The invoice's arithmetic as the user meets it: typing, leaving fields, the tax choice.
#include <functional>

#include "invoice_tab_fixture.h"

namespace {

using invoice_testing::Invoice;
using invoice_testing::InvoiceTab;

class InvoiceArithmetic : public InvoiceTab {
 protected:
  void SetUp() override {
    InvoiceTab::SetUp();
    enter({Invoice("1001"), Invoice("1002")});
  }
  // A subtotal of 100.00 from line 1.
  void subtotalOfHundred() {
    typeLine(1, "1", "100");
    ASSERT_EQ(page().txtsiSubtotal->text(), "100.00");
  }
  void chooseYes(const QString& rate) {
    mouseClickInto(page().txtsipercentTax);
    typeInto(page().txtsipercentTax, rate);
    choose(page().optYes);
  }
};

TEST_F(InvoiceArithmetic, LeavingUnitsOrPriceComputesTheLineTotalAndTheSubtotal) {
  struct Case {
    const char* units;
    const char* price;
    const char* total;
    const char* priceShown;
  } const cases[] = {
      {"3", "1.1", "3.30", "1.10"},
      {"", "5", "0.00", "5.00"},
      {"2", "", "0.00", ""},  // an emptied price stays empty
      {"1,000", "($2.00)", "-2000.00", "-2.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.units);
    typeLine(3, c.units, c.price);
    EXPECT_EQ(total(3), c.total);
    EXPECT_EQ(price(3), c.priceShown);
    EXPECT_EQ(units(3), c.units);  // units are never reformatted
    EXPECT_EQ(page().txtsiSubtotal->text(), c.total);
  }
}

TEST_F(InvoiceArithmetic, TabFromUnitsToPriceAndOnToTheNextLineRecomputesAndNextStoresIt) {
  typeInto(page().lineUnits[2], "3");
  page().linePrice[2]->setText("1.1");  // set without leaving anything
  pressTab();
  EXPECT_TRUE(page().linePrice[2]->hasFocus());
  EXPECT_EQ(total(3), "3.30");

  typeInto(page().linePrice[2], "2");
  pressTab();
  EXPECT_TRUE(page().lineDate[3]->hasFocus());
  EXPECT_EQ(total(3), "6.00");

  // Clicking Next takes the focus from the price field first: the fresh total is stored.
  typeInto(page().linePrice[2], "4");
  click(page().cmdNext);
  const records::InvoiceLine line = stored().at(0).Lines[2];
  EXPECT_EQ(line.Units, 3);
  EXPECT_EQ(line.Price.raw(), 40000);
  EXPECT_EQ(line.LineTotal.raw(), 120000);
  EXPECT_EQ(stored().at(0).Subtotal.raw(), 120000);
}

// A line total follows its line alone: it takes no typing, and an emptied line counts 0.
TEST_F(InvoiceArithmetic, ALineTotalFollowsItsLineAndTakesNoTyping) {
  typeLine(1, "2", "10");
  typeLine(2, "3", "10");
  EXPECT_EQ(page().txtsiSubtotal->text(), "50.00");
  QTest::mouseClick(page().lineTotal[1], Qt::LeftButton);
  QTest::keyClicks(page().lineTotal[1], "50");
  EXPECT_EQ(total(2), "30.00");

  typeInto(page().lineUnits[1], "");
  pressTab();
  EXPECT_EQ(total(2), "0.00");
  EXPECT_EQ(page().txtsiSubtotal->text(), "20.00");
}

TEST_F(InvoiceArithmetic, YesSetsTaxAndTotalFromTheRate) {
  subtotalOfHundred();
  struct Case {
    const char* rate;
    const char* tax;
    const char* total;
  } const cases[] = {{"0.06", "6.00", "106.00"}, {"6", "600.00", "700.00"}, {"", "0.00", "100.00"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rate);
    chooseYes(c.rate);
    EXPECT_EQ(page().txtsiTax->text(), c.tax);
    EXPECT_EQ(page().txtsiTotal->text(), c.total);
    EXPECT_EQ(page().txtsiSubtotal->text(), "100.00");
    EXPECT_FALSE(page().optYes->isChecked());
  }
}

TEST_F(InvoiceArithmetic, NoEmptiesTheTaxAndTakesTheSubtotalAsTotal) {
  subtotalOfHundred();
  chooseYes("0.06");
  choose(page().optNo);
  EXPECT_EQ(page().txtsiTax->text(), "");
  EXPECT_EQ(page().txtsiTotal->text(), "100.00");
  EXPECT_FALSE(page().optNo->isChecked());
  EXPECT_FALSE(page().optYes->isChecked());
}

TEST_F(InvoiceArithmetic, TaxAndTotalKeepTheirValuesAfterALineChangeUntilYesOrNo) {
  subtotalOfHundred();
  chooseYes("0.06");
  typeLine(1, "2", "100");
  EXPECT_EQ(page().txtsiSubtotal->text(), "200.00");
  EXPECT_EQ(page().txtsiTax->text(), "6.00");
  EXPECT_EQ(page().txtsiTotal->text(), "106.00");

  choose(page().optYes);  // can be chosen again: it never stays selected
  EXPECT_EQ(page().txtsiTax->text(), "12.00");
  EXPECT_EQ(page().txtsiTotal->text(), "212.00");

  typeLine(1, "1", "100");
  choose(page().optNo);
  EXPECT_EQ(page().txtsiTotal->text(), "100.00");
}

TEST_F(InvoiceArithmetic, YesIsOffUntilTheRateFieldIsClickedOrReachedFromTheKeyboard) {
  subtotalOfHundred();
  EXPECT_FALSE(page().optYes->isEnabled());
  EXPECT_TRUE(page().optNo->isEnabled());

  // The program's own focus moves do not count (the focus goes back to the invoice number
  // on Next): only the user's click or keyboard move into the rate field.
  page().txtsipercentTax->setFocus(Qt::OtherFocusReason);
  EXPECT_FALSE(page().optYes->isEnabled());
  choose(page().optYes);
  EXPECT_EQ(page().txtsiTax->text(), "0.00");  // as shown: nothing was computed
}

// A keyboard user reaches the rate with Tab, Shift+Tab or Alt+T, and chooses "Yes" with the
// keyboard too.
TEST_F(InvoiceArithmetic, TaxFromTheKeyboardAlone) {
  subtotalOfHundred();
  struct Move {
    const char* name;
    std::function<void()> reachRate;
  } const moves[] = {
      {"Tab", [this] { focusOn(page().linePrice[4]); pressTab(); }},
      {"Shift+Tab", [this] { focusOn(page().optNo); QTest::keyClick(page().optNo, Qt::Key_Backtab, Qt::ShiftModifier); }},
      {"Alt+T", [this] { focusOn(page().txtsiName); QTest::keyClick(window.get(), Qt::Key_T, Qt::AltModifier); }},
  };
  for (const Move& move : moves) {
    SCOPED_TRACE(move.name);
    page().optYes->setEnabled(false);  // as a fresh window has it: once on, it stays on
    move.reachRate();
    ASSERT_TRUE(page().txtsipercentTax->hasFocus());
    EXPECT_TRUE(page().optYes->isEnabled());
  }
  QTest::keyClicks(page().txtsipercentTax, "0.06");
  // On to "Yes" with Tab (the computed fields are no Tab stops), and Space chooses it.
  pressTab();
  ASSERT_TRUE(page().optYes->hasFocus());
  QTest::keyClick(page().optYes, Qt::Key_Space);
  EXPECT_EQ(page().txtsiTax->text(), "6.00");
  EXPECT_EQ(page().txtsiTotal->text(), "106.00");
  EXPECT_FALSE(page().optYes->isChecked());
}

TEST_F(InvoiceArithmetic, TheRateKeepsItsTextFromOneInvoiceToTheNext) {
  mouseClickInto(page().txtsipercentTax);
  typeInto(page().txtsipercentTax, "0.06");
  click(page().cmdNext);
  EXPECT_EQ(caption(), "Record  2/ 2");
  EXPECT_EQ(page().txtsipercentTax->text(), "0.06");
  EXPECT_TRUE(page().optYes->isEnabled());
}

// What a field shows is what counts and what is stored: a price typed with a thousands
// separator shows as that amount and computes with it.
TEST_F(InvoiceArithmetic, APriceWithGroupingCountsAsItIsShownAndIsStoredSo) {
  typeLine(1, "2", "1,250.00");
  EXPECT_EQ(price(1), "1250.00");
  EXPECT_EQ(total(1), "2500.00");
  typeLine(2, "12", "2");
  EXPECT_EQ(total(2), "24.00");
  EXPECT_EQ(page().txtsiSubtotal->text(), "2524.00");
  click(page().cmdNext);
  const records::InvoiceRecord invoice = stored().at(0);
  EXPECT_EQ(invoice.Lines[0].Price.raw(), 12500000);
  EXPECT_EQ(invoice.Lines[0].LineTotal.raw(), 25000000);
  EXPECT_EQ(invoice.Lines[1].Units, 12);
  EXPECT_EQ(invoice.Subtotal.raw(), 25240000);
}

// Units are whole numbers in the record: 2.5 units are refused rather than computed with
// as 2.5 and stored as 2.
TEST_F(InvoiceArithmetic, FractionalUnitsAreRefusedAndWholeOnesTaken) {
  typeLine(1, "3", "38");
  const auto before = testing_support::ReadBytes(book());
  ui.clearShown();
  typeInto(page().lineUnits[0], "2.5");
  pressTab();
  EXPECT_EQ(ui.messages(), QStringList{"Units, line 1: type a whole number from -32768 to 32767."});
  EXPECT_TRUE(page().lineUnits[0]->hasFocus());
  EXPECT_EQ(total(1), "114.00");
  click(page().cmdNext);  // refused again on the way out: nothing stored, still here
  EXPECT_EQ(caption(), "Record  1/ 2");
  EXPECT_EQ(testing_support::ReadBytes(book()), before);

  ui.clearShown();
  typeInto(page().lineUnits[0], "2");
  click(page().cmdNext);
  EXPECT_EQ(ui.messages(), QStringList{});
  EXPECT_EQ(stored().at(0).Lines[0].Units, 2);
  EXPECT_EQ(stored().at(0).Lines[0].LineTotal.raw(), 760000);
}

// A product or a sum beyond the range of numbers: the field being left is named, the
// focus goes back to it and the line keeps what it showed.
TEST_F(InvoiceArithmetic, ALineTotalBeyondRangeIsRefusedAndTheLineKeepsItsFields) {
  typeLine(1, "2", "3");
  ASSERT_EQ(total(1), "6.00");

  typeInto(page().linePrice[0], "1E308");
  pressTab();
  EXPECT_EQ(ui.messages(), QStringList{"Price, line 1: this amount is too large to be stored."});
  EXPECT_EQ(ui.shown.back().style, kit::MsgStyle::Exclamation);
  EXPECT_TRUE(page().linePrice[0]->hasFocus());
  EXPECT_EQ(price(1), "1E308");
  EXPECT_EQ(total(1), "6.00");
  EXPECT_EQ(page().txtsiSubtotal->text(), "6.00");

  // A product beyond what the record holds names the units being left; a subtotal beyond
  // it the price being left.
  typeInto(page().linePrice[0], "3");
  ui.clearShown();
  typeLine(1, "1", "9E14");
  ASSERT_EQ(total(1), "900000000000000.00");
  typeInto(page().lineUnits[0], "4");
  pressTab();
  EXPECT_EQ(ui.messages(), QStringList{"Units, line 1: this amount is too large to be stored."});
  EXPECT_TRUE(page().lineUnits[0]->hasFocus());
  EXPECT_EQ(total(1), "900000000000000.00");
  ui.clearShown();
  typeInto(page().lineUnits[0], "1");
  typeLine(2, "1", "9E14");
  EXPECT_EQ(ui.messages(), QStringList{"Price, line 2: this amount is too large to be stored."});
  EXPECT_EQ(total(2), "0.00");
  EXPECT_EQ(page().txtsiSubtotal->text(), "900000000000000.00");
}

TEST_F(InvoiceArithmetic, ATaxBeyondRangeIsRefusedAndNamesTheRate) {
  subtotalOfHundred();
  chooseYes("0.06");
  ui.clearShown();
  typeInto(page().txtsipercentTax, "1E308");
  choose(page().optYes);
  EXPECT_EQ(ui.messages(), QStringList{"Sales Tax Percent: this amount is too large to be stored."});
  EXPECT_EQ(page().txtsiTax->text(), "6.00");
  EXPECT_EQ(page().txtsiTotal->text(), "106.00");
  EXPECT_FALSE(page().optYes->isChecked());
}

}  // namespace
