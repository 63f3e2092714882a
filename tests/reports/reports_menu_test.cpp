// The Reports menu: beside Files, enabled with the tabs, every command reachable from the
// keyboard by a letter of its own.
#include <QMenuBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>

#include "reports_fixture.h"
#include "window/frm_ar.h"
#include "window/tab_control.h"

namespace {

using report_testing::ReportsWindow;

// Gives the upper-cased character after the first ampersand, so "Rep&orts" yields O. A caption
// with no ampersand, or with one at its very end, yields a null QChar instead of reading past the
// string.
QChar AccessKey(const QString& caption) {
  const qsizetype at = caption.indexOf('&');
  return at >= 0 && at + 1 < caption.size() ? caption[at + 1].toUpper() : QChar();
}

// The captions are compared with their ampersands, so moving an access key fails here as well as
// renaming a command.
TEST_F(ReportsWindow, TheMenuStandsBesideFilesAndIsEnabledWithTheTabs) {
  const QList<QAction*> bar = window->menuBar()->actions();
  ASSERT_EQ(bar.size(), 2);
  EXPECT_EQ(bar[0]->text(), "&Files");
  EXPECT_EQ(bar[1]->text(), "Rep&orts");
  QStringList captions;
  for (QAction* item : window->mnuReports->actions()) captions << item->text();
  EXPECT_EQ(captions, (QStringList{"Customer &Statement…", "Statements for A&ll Accounts…", "&Aged Receivables…"}));

  EXPECT_FALSE(bar[1]->isEnabled());
  for (const char* book : {"sales.iv", "customers.arl", "cash.cr"}) testing_support::WriteBytes(dir.file(book), {});
  // Two answers are queued for the two file dialogs that follow, in the order the books are
  // opened. The third is queued later, so the disabled state can be checked with two books chosen.
  ui.files = {QString::fromStdString(dir.file("sales.iv")), QString::fromStdString(dir.file("customers.arl"))};
  chooseFromFilesMenu(window->mnuOpen);
  chooseFromFilesMenu(window->mnuOpenARL);
  EXPECT_FALSE(bar[1]->isEnabled()) << "two books of three";
  ui.files = {QString::fromStdString(dir.file("cash.cr"))};
  chooseFromFilesMenu(window->mnuCashReceipts);
  EXPECT_TRUE(bar[1]->isEnabled());
  // A book of the wrong kind closes the tabs, and the reports with them.
  window->wrongFile("Incorrect file.");
  EXPECT_FALSE(bar[1]->isEnabled());
}

TEST_F(ReportsWindow, TheMenusAltKeysNameNothingElseOnAnyTab) {
  openCompany(report_testing::ThreeAccounts());
  for (int tab = 0; tab < window->SSTab1->count(); ++tab) {
    QList<QChar> keys;
    for (QAction* menu : window->menuBar()->actions()) keys << AccessKey(menu->text());
    for (QPushButton* button : window->SSTab1->widget(tab)->findChildren<QPushButton*>()) keys << AccessKey(button->text());
    for (QAction* menu : window->menuBar()->actions()) {
      // The list holds the menus' own letters too, so a count of 1 means no button on this tab
      // shares the letter; a clash would make it 2.
      EXPECT_EQ(keys.count(AccessKey(menu->text())), 1) << "tab " << tab << ", menu " << menu->text().toStdString();
    }
  }
  QStringList inMenu;
  for (QAction* item : window->mnuReports->actions()) inMenu << AccessKey(item->text());
  // The letters are S, L and A; two commands sharing one would leave fewer than three entries.
  inMenu.removeDuplicates();
  EXPECT_EQ(inMenu.size(), 3);
}

TEST_F(ReportsWindow, AltOOpensTheMenuOnEveryTabAndAltRStillPrintsTheLedger) {
  openCompany(report_testing::ThreeAccounts());
  for (const int tab : {kit::Tab::Ledger, kit::Tab::Invoices, kit::Tab::Schedule, kit::Tab::Title}) {
    clickTab(tab);
    chooseFromReportsMenu(window->mnuAgedReceivables);  // asks for the date: no answer cancels
    // Stops the test before back() is called on an empty list.
    ASSERT_FALSE(ui.shown.empty());
    EXPECT_EQ(ui.shown.back().text, "Aged receivables as of:") << "tab " << tab;
  }
  clickTab(kit::Tab::Ledger);
  // Takes printing away from the PDF printer, so that the ledger's print is counted by ui in
  // printedWindowImages.
  ui.printingUi = nullptr;
  // The date questions from the loop are still recorded; left there, they would satisfy the wait
  // below before Alt+R had acted.
  ui.clearShown();
  QTest::keyClick(window.get(), Qt::Key_R, Qt::AltModifier);
  EXPECT_TRUE(QTest::qWaitFor([this] { return !ui.shown.empty(); }));  // a pressed button acts after a moment
  EXPECT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.printedWindowImages, 1);
}

}  // namespace
