// The window builds a tab's page when the page is first needed: it starts with the title
// page alone, and a page entered for the first time, whichever way the user enters it,
// shows its record and takes the focus as it always did.
#include <QApplication>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>
#include <string>

#include "journal/journal_tab_fixture.h"
#include "ledger/ledger_page.h"
#include "support/ledger_builder.h"
#include "support/window_fixture.h"

namespace {

namespace Tab = kit::Tab;
using testing_support::Account;
using testing_support::WindowTest;

// One control of each record page, by name.
constexpr const char* OneControlOfEachPage[] = {"txtarlName", "txtsiInvoice",   "grdTable",
                                                "txtcrDate",  "txtCompanyName", "grdTable2"};

TEST_F(WindowTest, StartsWithTheTitlePageAloneAndOpeningTheBooksBuildsNoPage) {
  EXPECT_NE(window->findChild<QWidget*>("titleHint"), nullptr);
  openBooks();
  for (const char* name : OneControlOfEachPage) EXPECT_EQ(window->findChild<QWidget*>(name), nullptr) << name;
  // Every tab is there, by its title, before its page is.
  ASSERT_EQ(window->SSTab1->count(), 7);
  EXPECT_EQ(window->SSTab1->tabText(Tab::Ledger), "AR Ledger");
  EXPECT_EQ(window->SSTab1->tabText(Tab::Schedule), "Schedule of AR");
  EXPECT_EQ(window->SSTab1->tabText(Tab::Title), "Quillmere Accounting");
}

// The ways AR Ledger is entered from the title tab: the user's, and the program's (as a
// posting enters it), which processes no event before the tab is prepared.
enum class Way { Click, CtrlTab, Program };

class FirstEntry : public WindowTest, public ::testing::WithParamInterface<Way> {
 protected:
  void enterLedger() {
    if (GetParam() == Way::Click) return clickTab(Tab::Ledger);
    if (GetParam() == Way::Program) return window->selectTab(Tab::Ledger);
    focusOn(window->SSTab1->tabBar());
    pressCtrlTab();  // from the last tab, the title, round to the first
  }
};

TEST_P(FirstEntry, TheLedgerShowsItsFirstAccountWithTheFocusInItsName) {
  testing_support::WriteLedgerFile(dir.file("customers.arl"),
                                   {Account("Alpha Co", {{1000000, 0}}), Account("Beta Ltd")});
  openBooks();
  ASSERT_EQ(window->findChild<QWidget*>("txtarlName"), nullptr);

  enterLedger();

  ASSERT_EQ(window->currentTab(), Tab::Ledger);
  ledger::LedgerPage& page = *window->ledgerPage;
  EXPECT_EQ(window->SSTab1->currentWidget(), &page);
  EXPECT_TRUE(page.isVisible());
  EXPECT_EQ(page.size(), window->SSTab1->widget(Tab::Title)->size()) << "the page fills the tab";
  EXPECT_EQ(caption(), "Record  1/ 2");
  EXPECT_EQ(page.txtarlName->text(), "Alpha Co");
  EXPECT_EQ(page.txtarlDebit[0]->text(), "$100.00");
  EXPECT_EQ(QApplication::focusWidget(), page.txtarlName);
  EXPECT_TRUE(ui.messages().isEmpty());
  // Once built, it stays: leaving and entering again finds the same page.
  window->SelectFrontTab();
  clickTab(Tab::Ledger);
  EXPECT_EQ(window->SSTab1->currentWidget(), &page);
  EXPECT_EQ(QApplication::focusWidget(), page.txtarlName);
}

std::string WayName(const ::testing::TestParamInfo<Way>& info) {
  switch (info.param) {
    case Way::Click: return "Click";
    case Way::CtrlTab: return "CtrlTab";
    case Way::Program: return "Program";
  }
  return "";
}

INSTANTIATE_TEST_SUITE_P(Ways, FirstEntry, ::testing::Values(Way::Click, Way::CtrlTab, Way::Program), WayName);

// The keys of buttons on pages not shown do nothing, built or not; on the page shown they
// act (Alt+X is Next on AR Ledger).
TEST_F(WindowTest, AnAccessKeyActsOnlyOnThePageShown) {
  testing_support::WriteLedgerFile(dir.file("customers.arl"), {Account("Alpha Co"), Account("Beta Ltd")});
  openBooks();
  ui.clearShown();  // the file dialogs
  focusOn(window->SSTab1->tabBar());
  // Post (journal), Post (receipts), Display File, Save (company), Quit (receipts).
  for (Qt::Key key : {Qt::Key_P, Qt::Key_S, Qt::Key_I, Qt::Key_Q}) {
    QTest::keyClick(QApplication::focusWidget(), key, Qt::AltModifier);
    EXPECT_EQ(window->currentTab(), Tab::Title) << key;
    EXPECT_EQ(QApplication::focusWidget(), window->SSTab1->tabBar()) << key;
  }
  EXPECT_TRUE(ui.shown.empty());

  clickTab(Tab::Ledger);
  ledger::LedgerPage& page = *window->ledgerPage;
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_X, Qt::AltModifier);
  EXPECT_EQ(page.txtarlName->text(), "Beta Ltd");
  EXPECT_EQ(caption(), "Record  2/ 2");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_I, Qt::AltModifier);  // Display File is on Cash Receipts
  EXPECT_EQ(window->currentTab(), Tab::Ledger);
  EXPECT_TRUE(ui.shown.empty());
}

// Posting from the journal by its access key enters AR Ledger for the first time (the
// journal's page, built when it was entered, holds the ledger page it posts to).
class FirstEntryByPosting : public journal_testing::JournalTab {};

TEST_F(FirstEntryByPosting, AltPShowsTheAccountPostedTo) {
  enter({journal_testing::Invoice("Beta Ltd", 12345000, 0, "1042", "03/15/2026")},
        {Account("Alpha Co"), Account("Beta Ltd", {{1000000, 0}})});
  clickRow(1);
  ui.inputs.push_back("2");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_P, Qt::AltModifier);

  ASSERT_EQ(window->currentTab(), Tab::Ledger);
  EXPECT_EQ(window->SSTab1->currentWidget(), &ledgerPage());
  EXPECT_EQ(caption(), "Record  2/ 2");
  EXPECT_EQ(ledgerPage().txtarlName->text(), "Beta Ltd");
  EXPECT_EQ(ledgerPage().txtarlDesc[1]->text(), "Invoice 1042");
  EXPECT_EQ(ledgerPage().txtarlDebit[1]->text(), "$1,234.50");
  EXPECT_EQ(focused(), ledgerPage().txtarlDebit[1]);
  EXPECT_TRUE(ui.messages().isEmpty());
}

}  // namespace
