// The window's tab control and the preparation of each tab on entry.
#include <QAction>
#include <QMenu>
#include <QTabBar>
#include <QTest>

#include "invoices/invoice_page.h"
#include "journal/journal_page.h"
#include "ledger/ledger_page.h"
#include "receipts/receipts_page.h"
#include "support/window_fixture.h"
#include "window/tab_control.h"

namespace {

namespace Tab = kit::Tab;
using testing_support::WindowTest;

// While the tabs are disabled they stop only the user: neither a click nor Ctrl+Tab moves the
// window off Title, yet selectTab still gets through. Code that changes tabs itself relies on that
// difference.
TEST_F(WindowTest, StartsOnTheTitleTabWithEveryTabOutOfTheUsersReach) {
  EXPECT_EQ(window->currentTab(), Tab::Title);
  EXPECT_EQ(caption(), "Quillmere Accounting");
  EXPECT_FALSE(window->tabsEnabled());

  // The mouse and the keyboard are separate ways into the tab control, so each is tried and the
  // current tab is checked after each one.
  clickTab(Tab::Invoices);
  EXPECT_EQ(window->currentTab(), Tab::Title);
  QTest::keyClick(window->SSTab1, Qt::Key_Tab, Qt::ControlModifier);
  EXPECT_EQ(window->currentTab(), Tab::Title);

  // The program can still select a tab.
  window->selectTab(Tab::Company);
  EXPECT_EQ(window->currentTab(), Tab::Company);
}

TEST_F(WindowTest, TheTabsOpenOnceAllThreeBooksAreChosen) {
  // The books must exist as files first. A chosen name with no file behind it brings up the
  // question about starting a new book, and no answer is queued here.
  for (const char* book : {"sales.iv", "cash.cr", "customers.arl"}) testing_support::WriteBytes(dir.file(book), {});
  // ui.files holds the answers for the coming file dialogs, so a name has to be queued before the
  // menu command that asks for it. With nothing queued, the dialog counts as cancelled.
  ui.files.push_back(QString::fromStdString(dir.file("sales.iv")));
  window->mnuOpen_Click();
  EXPECT_FALSE(window->tabsEnabled());
  ui.files.push_back(QString::fromStdString(dir.file("cash.cr")));
  window->mnuCashReceipts_Click();
  EXPECT_FALSE(window->tabsEnabled());
  ui.files.push_back(QString::fromStdString(dir.file("customers.arl")));
  window->mnuOpenARL_Click();
  EXPECT_TRUE(window->tabsEnabled());
  EXPECT_EQ(window->currentTab(), Tab::Title) << "the menu selects no tab";

  clickTab(Tab::Company);
  EXPECT_EQ(window->currentTab(), Tab::Company);
  EXPECT_TRUE(ui.messages().isEmpty());
}

// Starting a missing book (after the question) is tested with the question itself.
TEST_F(WindowTest, TheMenuRemembersThePathOfEachBookAndItsRecordLength) {
  // Without arguments, openBooks chooses sales.iv, customers.arl and cash.cr, the names expected
  // below.
  openBooks();
  EXPECT_EQ(state().InvoiceFileName, dir.file("sales.iv"));
  EXPECT_EQ(state().LedgerFileName, dir.file("customers.arl"));
  EXPECT_EQ(state().ReceiptFileName, dir.file("cash.cr"));
  // Lengths are in bytes per record. The invoice length is the divisor behind the record counts
  // tested further down, where 566 * 3 bytes make three records.
  EXPECT_EQ(state().InvoiceRecordLength, 566);
  EXPECT_EQ(state().LedgerRecordLength, 500);
  EXPECT_EQ(state().ReceiptRecordLength, 111);
}

TEST_F(WindowTest, ACancelledDialogKeepsTheNameChosenBeforeAndOpensItAgain) {
  window->mnuOpen_Click();  // cancelled the first time: nothing chosen, nothing opened
  EXPECT_TRUE(state().InvoiceFileName.empty());

  testing_support::WriteBytes(dir.file("first.iv"), {});
  ui.files.push_back(QString::fromStdString(dir.file("first.iv")));
  window->mnuOpen_Click();
  // With the file gone, opening the earlier name again becomes visible: it has to ask whether to
  // start the book. If the cancelled dialog simply ended the command, no message would appear.
  std::filesystem::remove(dir.file("first.iv"));
  ui.clearShown();
  // The answer is queued before the command because the question comes up while mnuOpen_Click is
  // still running. Yes creates the file that the last check looks for.
  ui.answers.push_back(kit::Answer::Yes);
  window->mnuOpen_Click();  // cancelled: the earlier name is opened again (created anew once asked)
  EXPECT_EQ(ui.messages(), QStringList{"first.iv does not exist. Start a new, empty invoice book with this name?"});
  EXPECT_EQ(state().InvoiceFileName, dir.file("first.iv"));
  EXPECT_TRUE(std::filesystem::exists(dir.file("first.iv")));
}

TEST_F(WindowTest, ABookThatCannotBeOpenedEndsTheCommandSilently) {
  std::filesystem::create_directory(dir.file("sales.iv"));  // a folder is no record file
  ui.files.push_back(QString::fromStdString(dir.file("sales.iv")));
  window->mnuOpen_Click();
  EXPECT_TRUE(state().InvoiceFileName.empty());
  EXPECT_TRUE(ui.messages().isEmpty());
}

TEST_F(WindowTest, TheFileDialogsAreSetUpAsTheirCommandsNeed) {
  // No file names are queued, so all three dialogs are cancelled and no message follows. That
  // leaves exactly three entries in ui.shown, in the order of the calls.
  window->mnuOpen_Click();
  window->mnuOpenARL_Click();
  window->mnuCashReceipts_Click();
  ASSERT_EQ(ui.shown.size(), 3u);
  const kit::FileDialogSpec& invoices = ui.shown[0].dialog;
  EXPECT_EQ(invoices.title, "Open Invoice File");
  EXPECT_EQ(invoices.flags, 4);
  EXPECT_EQ(invoices.filter,
            "All Files (*.*)|*.*|Invoice File (*.iv)|*.iv|AR Ledger File (*.arl)|*.arl|Cash Receipts (*.cr)|*.cr|");
  // The index counts from 1 over the pairs of description and pattern. Here 2 picks the invoice
  // pair, and for the receipts 4 picks the last of four pairs.
  EXPECT_EQ(invoices.filterIndex, 2);
  EXPECT_FALSE(invoices.save);
  const kit::FileDialogSpec& ledger = ui.shown[1].dialog;
  EXPECT_EQ(ledger.title, "Open Accounts Receivable Ledger File");
  EXPECT_EQ(ledger.filter, "All Files (*.*)|*.*|AR Ledger File (*.arl)|*.arl|Invoice Files (*.iv)|*.iv*");
  EXPECT_EQ(ledger.filterIndex, 2);
  const kit::FileDialogSpec& receipts = ui.shown[2].dialog;
  EXPECT_EQ(receipts.filter,
            "All Files (*.*)|*.*|Invoice Files (*.iv)|*.iv*|AR Ledger File (*.arl)|*.arl|Cash Receipts File (*.cr)|*.cr|");
  EXPECT_EQ(receipts.filterIndex, 4);
}

// The filter text is a run of description|pattern pairs. A bar at the end adds no empty entry, and
// a last pair without one is still kept. Several patterns split by semicolons become a list split
// by spaces, and a description with no pattern gets (*). The description is copied whole, so a
// pattern written in it appears twice.
TEST(DialogFilters, BecomeQtNameFilters) {
  EXPECT_EQ(kit::NameFiltersFromDialogFilter("All Files (*.*)|*.*|Invoice File (*.iv)|*.iv|"),
            QStringList({"All Files (*.*) (*.*)", "Invoice File (*.iv) (*.iv)"}));
  EXPECT_EQ(kit::NameFiltersFromDialogFilter("AR Ledger File (*.arl)|*.arl|Invoice Files (*.iv)|*.iv*"),
            QStringList({"AR Ledger File (*.arl) (*.arl)", "Invoice Files (*.iv) (*.iv*)"}));
  EXPECT_EQ(kit::NameFiltersFromDialogFilter("Books|*.iv;*.arl"), QStringList({"Books (*.iv *.arl)"}));
  EXPECT_EQ(kit::NameFiltersFromDialogFilter("All Files (*.*)"), QStringList({"All Files (*.*) (*)"}));
}

// One set of three file names, of which one has the wrong ending, with the tab that must refuse it
// and the exact message expected.
struct WrongFileCase {
  const char* name;
  const char* invoices;
  const char* ledger;
  const char* receipts;
  int tab;
  const char* message;
  // GoogleTest finds PrintTo by argument lookup and uses it to show the parameter, so a failure
  // names the case.
  friend void PrintTo(const WrongFileCase& c, std::ostream* out) { *out << c.name; }
};

class WrongFile : public WindowTest, public ::testing::WithParamInterface<WrongFileCase> {};

// The menu accepts a name whatever its ending, so the tabs do open; the ending is checked only
// when the tab that uses the book is entered. A refusal sends the window back to Title and
// disables the tabs.
TEST_P(WrongFile, IsRefusedOnEntryAndLocksTheTabsUntilTheMenuIsUsedAgain) {
  const WrongFileCase& c = GetParam();
  openBooks(c.invoices, c.ledger, c.receipts);
  ASSERT_TRUE(window->tabsEnabled());
  ui.clearShown();

  clickTab(c.tab);
  EXPECT_EQ(ui.messages(), QStringList{c.message});
  EXPECT_EQ(ui.shown.front().style, kit::MsgStyle::Critical);
  EXPECT_EQ(window->currentTab(), Tab::Title);
  EXPECT_FALSE(window->tabsEnabled());

  // Choosing any book again (here the receipts) enables the tabs again.
  ui.files.push_back(QString::fromStdString(dir.file(c.receipts)));
  // The menu command enables the tabs because all three books are chosen again, not because the
  // names are right. In the last case the very file just refused, cash.iv, is chosen a second time
  // and the tabs still open.
  window->mnuCashReceipts_Click();
  EXPECT_TRUE(window->tabsEnabled());
}

// The endings are compared with case and full stop included: .IV and salesciv both fail. The
// ending must also close the name, so .arlx fails although it contains .arl. The lambda turns each
// case name into part of the test name, so names must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Paths, WrongFile,
    ::testing::Values(
        WrongFileCase{"UpperCaseInvoice", "sales.IV", "customers.arl", "cash.cr", Tab::Invoices,
                      "Incorrect file.  This is not an invoice file!"},
        WrongFileCase{"InvoiceWithoutFullStop", "salesciv", "customers.arl", "cash.cr", Tab::Invoices,
                      "Incorrect file.  This is not an invoice file!"},
        WrongFileCase{"LedgerThroughTheInvoiceItem", "customers.arl", "customers.arl", "cash.cr", Tab::Invoices,
                      "Incorrect file.  This is not an invoice file!"},
        WrongFileCase{"UpperCaseLedger", "sales.iv", "customers.ARL", "cash.cr", Tab::Ledger,
                      "Incorrect file.  This is not an accounts receivable ledger file!"},
        WrongFileCase{"LedgerWithTrailingLetters", "sales.iv", "customers.arlx", "cash.cr", Tab::Ledger,
                      "Incorrect file.  This is not an accounts receivable ledger file!"},
        WrongFileCase{"ReceiptsAsInvoices", "sales.iv", "customers.arl", "cash.iv", Tab::Receipts,
                      "Incorrect file.  This is not a cash receipts file!"}),
    [](const auto& info) { return std::string(info.param.name); });

struct CountCase {
  size_t bytes;
  int last;
  friend void PrintTo(const CountCase& c, std::ostream* out) { *out << c.bytes << " bytes"; }
};

class InvoiceCount : public WindowTest, public ::testing::WithParamInterface<CountCase> {};

// The length is divided by 566, rounded, then raised to at least 1. So 283 bytes give 0.5, which
// rounds to 0 and becomes 1; 849 give 1.5, which rounds to the even 2; an empty file gives 1, so
// there is always a current record to stand on.
TEST_P(InvoiceCount, IsTheFileLengthInRecordsRoundedHalfToEvenAndAtLeastOne) {
  // The file is written before openBooks, because the count is taken from the length it has when
  // the tab is entered.
  testing_support::WriteBytes(dir.file("sales.iv"), std::vector<unsigned char>(GetParam().bytes, ' '));
  openBooks();
  clickTab(Tab::Invoices);
  EXPECT_EQ(state().InvoiceLastRecord, GetParam().last);
  EXPECT_EQ(state().InvoiceCurrentRecord, 1);
}

INSTANTIATE_TEST_SUITE_P(Lengths, InvoiceCount,
                         ::testing::Values(CountCase{0, 1}, CountCase{283, 1}, CountCase{849, 2}, CountCase{850, 2},
                                           CountCase{566 * 3, 3}));

TEST_F(WindowTest, EnteringTheInvoiceTabPutsTheFocusInTheInvoiceNumber) {
  openBooks();
  clickTab(Tab::Invoices);
  EXPECT_EQ(window->currentTab(), Tab::Invoices);
  EXPECT_TRUE(window->invoicePage->txtsiInvoice->hasFocus());
  EXPECT_TRUE(window->invoicePage->cmdNext->isEnabled());
}

TEST_F(WindowTest, EnteringTheReceiptsTabWritesTheJournalHeadingsOnlyAndResetsItsTotals) {
  openBooks();
  receipts::ReceiptsPage& page = *window->receiptsPage;
  // Cell (2, 2) lies below the heading row 0. It is filled, the button disabled and the totals
  // made non-zero before entry, so that what the entry resets and what it leaves alone can both be
  // seen.
  page.MSFlexGrid1->setText(2, 2, "kept");
  page.cmdNewcr->setEnabled(false);
  state().TotalARCredit = 125000;
  state().TotalCashDebit = 125000;
  clickTab(Tab::Receipts);
  EXPECT_EQ(page.MSFlexGrid1->text(0, 0), "Trans. #");
  EXPECT_EQ(page.MSFlexGrid1->text(0, 6), "Cash/Debit");
  EXPECT_EQ(page.MSFlexGrid1->text(2, 2), "kept");
  EXPECT_TRUE(page.cmdNewcr->isEnabled());
  EXPECT_TRUE(state().TotalARCredit == 0);
  EXPECT_TRUE(state().TotalCashDebit == 0);
  EXPECT_TRUE(page.txtcrDate->hasFocus());
}

TEST_F(WindowTest, SelectingTheTabAlreadyShownRunsNothing) {
  openBooks();
  clickTab(Tab::Invoices);
  // The number is read after the first entry, so only the second selection could change it.
  const std::int16_t fileNumber = state().FileNumber;
  window->selectTab(Tab::Invoices);
  EXPECT_EQ(state().FileNumber, fileNumber) << "the file was not opened again";
}

TEST_F(WindowTest, ManyTabChangesDoNotPileUpOpenFiles) {
  openBooks();
  clickTab(Tab::Invoices);
  clickTab(Tab::Ledger);
  clickTab(Tab::Receipts);
  // The baseline is taken once each of the three record tabs has been entered, so the books
  // already open are part of it.
  const int before = testing_support::OpenDescriptorCount();
  for (int i = 0; i < 1000; ++i) {
    // Each selection differs from the tab before it, also from Journal round to Invoices, since
    // selecting the tab already shown would run nothing. One descriptor lost per round would add
    // 1000 to the count.
    for (int tab : {Tab::Invoices, Tab::Ledger, Tab::Receipts, Tab::Company, Tab::Journal}) window->selectTab(tab);
  }
  EXPECT_LE(testing_support::OpenDescriptorCount(), before + 1);
  EXPECT_LE(state().Files.openCount(), 3u);
}

TEST_F(WindowTest, ChoosingABookFromTheMenuLeavesARecordTab) {
  openBooks();
  clickTab(Tab::Invoices);
  testing_support::WriteBytes(dir.file("other.iv"), {});
  ui.files.push_back(QString::fromStdString(dir.file("other.iv")));
  // The command is given from a record tab, so the return to Title is a real change here, unlike
  // in the test that opens the books from Title.
  window->mnuOpen_Click();
  EXPECT_EQ(window->currentTab(), Tab::Title);
  EXPECT_EQ(state().InvoiceFileName, dir.file("other.iv"));
}

TEST_F(WindowTest, ARefusedLedgerShowsOnlyItsOwnMessageThoughAChargeFieldHadTheFocusBefore) {
  openBooks();
  clickTab(Tab::Ledger);
  focusOn(window->ledgerPage->txtarlDebit[0]);
  clickTab(Tab::Title);  // leaving the charge field stores the account
  testing_support::WriteBytes(dir.file("other.ARL"), {});
  // The menu takes the upper-case ending without complaint; the ledger tab refuses it on entry.
  ui.files.push_back(QString::fromStdString(dir.file("other.ARL")));
  window->mnuOpenARL_Click();
  ui.clearShown();

  // From a field of another page (as a posting does), Qt gives the ledger page its charge
  // field back when it shows it; then the entry refuses the file.
  clickTab(Tab::Journal);
  focusOn(window->journalPage->txtAccountToPost);
  // Cleared once more, so that the list checked below holds only what entering the ledger tab
  // shows. A second message, raised by the charge field gaining or losing the focus, would make
  // the comparison fail.
  ui.clearShown();
  window->selectTab(Tab::Ledger);
  EXPECT_EQ(ui.messages(), QStringList{"Incorrect file.  This is not an accounts receivable ledger file!"});
  EXPECT_EQ(window->currentTab(), Tab::Title);
}

TEST_F(WindowTest, ExitClosesEveryFileAndEndsTheProgram) {
  openBooks();
  window->mnuExit_Click();
  EXPECT_EQ(state().Files.openCount(), 0u);
  // back() needs an entry to return, so the test stops here if nothing was shown. The end of the
  // program is recorded as the last entry, after the files are closed.
  ASSERT_FALSE(ui.shown.empty());
  EXPECT_EQ(ui.shown.back().kind, testing_support::Shown::EndProgram);
}

TEST_F(WindowTest, TheMenuHasItsFiveItemsInOrder) {
  const QList<QAction*> items = window->mnuFiles->actions();
  // The size is asserted first because the items are then read by index. The ampersands mark the
  // Alt keys O, A, R, L and E, which must stay different within the menu.
  ASSERT_EQ(items.size(), 5);
  EXPECT_EQ(window->mnuFiles->title(), "&Files");
  EXPECT_EQ(items[0]->text(), "&Open Invoice Files");
  EXPECT_EQ(items[1]->text(), "Open &Accounts Receivable Ledger File");
  EXPECT_EQ(items[2]->text(), "Open Cash &Receipts File");
  EXPECT_EQ(items[3]->text(), "Open &Last Books");
  EXPECT_EQ(items[4]->text(), "&Exit");
  // Captions are compared by position, so moving a page within the tab control fails here even if
  // its text is unchanged.
  const QStringList captions{"AR Ledger",      "Sales Invoices", "Sales Journal",       "Cash Receipts",
                             "Company /Customer Info.", "Schedule of AR", "Quillmere Accounting"};
  ASSERT_EQ(window->SSTab1->count(), 7);
  for (int i = 0; i < 7; ++i) EXPECT_EQ(window->SSTab1->tabText(i), captions[i]);
}

}  // namespace
