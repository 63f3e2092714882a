// ReportsWindow: the window on a small company's books, with the Reports menu driven as a
// user drives it and printing going into a PDF file through the program's real printing.
#pragma once

#include <QMenu>
#include <QTest>
#include <string>
#include <vector>

#include "kit/qt_ui.h"
#include "records/company_file.h"
#include "report_ledgers.h"
#include "support/window_fixture.h"

namespace report_testing {

class ReportsWindow : public testing_support::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    ui.printingUi = &printing;
  }

  // The company file and a ledger of `accounts`; the three books chosen.
  void openCompany(const std::vector<records::LedgerRecord>& accounts) {
    records::WriteCompanyFile(dir.file("company"),
                              {"Quillmere Provisions Co.", "41 Quarry Lane", "Montpelier", "VT", "05602"});
    testing_support::WriteLedgerFile(dir.file("customers.arl"), accounts);
    openBooks();
  }

  // Chooses `command` from the Reports menu as a user does: Alt+O, the arrow keys, Enter.
  void chooseFromReportsMenu(QAction* command) {
    QMenu* menu = window->mnuReports;
    QTest::keyClick(window.get(), Qt::Key_O, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); })) << "Alt+O did not open the Reports menu";
    for (qsizetype i = 0; i < menu->actions().size() && menu->activeAction() != command; ++i)
      QTest::keyClick(menu, Qt::Key_Down);
    ASSERT_EQ(menu->activeAction(), command);
    QTest::keyClick(menu, Qt::Key_Return);
    QApplication::processEvents();
  }

  // Prints into `pdf` from now on.
  void printInto(const std::string& pdf) { printing.setPdfOutput(QString::fromStdString(pdf)); }

  kit::QtUi printing;
};

// Elm Street Cafe as account 2 of three: two invoices, a payment, a balance forward.
inline std::vector<records::LedgerRecord> ThreeAccounts() {
  records::LedgerRecord elm = Account("Elm Street Cafe", {{"01/10/2026", "Invoice 1031", 45000},
                                                          {"02/20/2026", "Invoice 1040", 18900},
                                                          {"03/05/2026", "Check 2291", 0, 30000}},
                                     /*forwardCents=*/15000);
  elm.Address.assign("220 Elm Street");
  elm.City.assign("Burlington");
  elm.State.assign("VT");
  elm.Zip.assign("05401");
  return {Account("Harbor Bakery", {{"02/10/2026", "Invoice 1038", 41250}, {"02/28/2026", "Check 2207", 0, 41250}}),
          elm, Account("Northfield Grocers", {{"03/28/2026", "Invoice 1043", 14250}})};
}

}  // namespace report_testing
