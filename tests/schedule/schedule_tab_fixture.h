// ScheduleTab: the window with the books chosen, a ledger written by the test, and the
// "Schedule of AR" tab entered as the user enters it.
#pragma once

#include <QStringList>
#include <string>
#include <vector>

#include "schedule/schedule_page.h"
#include "schedule_testing.h"
#include "support/window_fixture.h"
#include "window/frm_ar.h"

namespace schedule_testing {

class ScheduleTab : public testing_support::WindowTest {
 protected:
  kit::Grid& grid() { return *window->schedulePage->grdTable2; }
  std::string ledgerBook() const { return dir.file("customers.arl"); }

  // Writes the ledger, chooses the books the first time and enters the schedule tab.
  void enter(const std::vector<records::LedgerRecord>& accounts) {
    testing_support::WriteLedgerFile(ledgerBook(), accounts);
    if (!booksChosen_) {
      openBooks();
      booksChosen_ = true;
    }
    reenter();
  }
  // Enters the tab afresh from the title tab, as a click on its tab does.
  void reenter() {
    window->SelectFrontTab();
    ui.clearShown();
    clickTab(kit::Tab::Schedule);
    ASSERT_EQ(window->currentTab(), kit::Tab::Schedule);
  }

  QStringList row(int r) { return {grid().text(r, 0), grid().text(r, 1), grid().text(r, 2)}; }
  static QStringList Empty() { return {"", "", ""}; }

 private:
  bool booksChosen_ = false;
};

}  // namespace schedule_testing
