// InvoiceTab: the window on the "Sales Invoices" tab, entered on an invoice book the test
// wrote, with the user's moves for the invoice's fields.
#pragma once

#include <QTest>
#include <string>
#include <vector>

#include "invoices/invoice_page.h"
#include "records/layouts.h"
#include "support/window_fixture.h"

namespace invoice_testing {

using records::InvoiceRecord;

// An invoice with a number, a customer and optional lines {units, price, line total} in
// ten-thousandths.
struct LineValues {
  std::int16_t units;
  std::int64_t priceRaw;
  std::int64_t totalRaw;
};
inline InvoiceRecord Invoice(const std::string& number, const std::string& customer = "",
                             std::vector<LineValues> lines = {}) {
  InvoiceRecord r;
  r.InvoiceNumber.assign(number);
  r.CustomerName.assign(customer);
  for (std::size_t n = 0; n < lines.size(); ++n) {
    r.Lines[n].Units = lines[n].units;
    r.Lines[n].Price = money::Currency::fromRaw(lines[n].priceRaw);
    r.Lines[n].LineTotal = money::Currency::fromRaw(lines[n].totalRaw);
  }
  return r;
}

class InvoiceTab : public testing_support::WindowTest {
 protected:
  invoices::InvoicePage& page() { return *window->invoicePage; }
  std::string book() const { return dir.file("sales.iv"); }
  std::vector<InvoiceRecord> stored() const { return testing_support::ReadInvoiceFile(book()); }

  // Writes the book and enters the tab afresh (choosing the books the first time); what
  // the entry showed is forgotten.
  void enter(const std::vector<InvoiceRecord>& invoices) {
    testing_support::WriteInvoiceFile(book(), invoices);
    reenter();
  }
  void reenter() {
    if (!booksChosen_) {
      openBooks();
      booksChosen_ = true;
    }
    // The test's own move: what the fields hold is dropped, as the book shows it again (a
    // field left unstorable would otherwise keep the tab, as it does for the user).
    if (window->currentTab() == kit::Tab::Invoices && page().holdsEdits()) page().ShowCurrentRecord();
    window->SelectFrontTab();
    clickTab(kit::Tab::Invoices);
    ASSERT_EQ(window->currentTab(), kit::Tab::Invoices);
    ui.clearShown();
  }

  // Types any text, also characters beyond Latin-1 (QTest::keyClicks sends Latin-1 only).
  void typeText(QLineEdit* field, const QString& text) {
    focusOn(field);
    field->selectAll();
    for (QChar c : text) QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
  }

  // Types units and price of line `line` (1 to 5) and tabs on from each, as a user does.
  void typeLine(int line, const QString& units, const QString& price) {
    typeInto(page().lineUnits[line - 1], units);
    pressTab();
    typeInto(page().linePrice[line - 1], price);
    pressTab();
  }

  void mouseClickInto(QLineEdit* field) { QTest::mouseClick(field, Qt::LeftButton); }
  // A click on an option button's circle (its middle may lie beyond its caption).
  void choose(QRadioButton* option) {
    QTest::mouseClick(option, Qt::LeftButton, Qt::NoModifier, QPoint(6, option->height() / 2));
  }

  QString units(int line) { return page().lineUnits[line - 1]->text(); }
  QString price(int line) { return page().linePrice[line - 1]->text(); }
  QString total(int line) { return page().lineTotal[line - 1]->text(); }

 private:
  bool booksChosen_ = false;
};

}  // namespace invoice_testing
