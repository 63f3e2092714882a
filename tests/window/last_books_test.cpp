// The books chosen last, kept between runs in the settings (here a file of the test's own):
// Open Last Books chooses them again, and the book dialogs start in their folder.
#include <QAction>
#include <filesystem>

#include "support/window_fixture.h"

namespace {

using testing_support::WindowTest;
namespace fs = std::filesystem;

// Plays successive runs of the program over the same settings: a first run chooses books,
// startAnew() begins the next, and Open Last Books or a book dialog then shows what was kept. File
// names are queued in ui.files before a dialog opens, and a dialog that finds none queued counts
// as cancelled. Results are read from the messages and dialog starts that ui records and from the
// file names in state().
class LastBooksTest : public WindowTest {
 protected:
  QString path(const std::string& name) const { return QString::fromStdString(dir.file(name)); }
};

TEST_F(LastBooksTest, ALaterRunChoosesTheThreeBooksChosenLastAgain) {
  openBooks("first.iv", "customers.arl", "cash.cr");
  // The file must exist before it is picked, as a missing name brings up a question instead; an
  // empty one will do as a book.
  testing_support::WriteBytes(dir.file("sales.iv"), {});
  ui.files.push_back(path("sales.iv"));
  chooseFromFilesMenu(window->mnuOpen);  // the invoices chosen last are these

  // Only the invoices were chosen twice, so sales.iv must have replaced first.iv while the ledger
  // and receipts names stay.
  startAnew();
  EXPECT_EQ(window->mnuOpenLast->text(), "Open &Last Books");
  chooseFromFilesMenu(window->mnuOpenLast);
  EXPECT_TRUE(ui.shown.empty()) << "no dialog, no message";
  EXPECT_EQ(state().InvoiceFileName, dir.file("sales.iv"));
  EXPECT_EQ(state().LedgerFileName, dir.file("customers.arl"));
  EXPECT_EQ(state().ReceiptFileName, dir.file("cash.cr"));
  EXPECT_TRUE(window->tabsEnabled());
}

TEST_F(LastBooksTest, ABookThatIsGoneIsNamedNotStartedAnew) {
  openBooks();
  startAnew();
  fs::remove(dir.file("cash.cr"));
  chooseFromFilesMenu(window->mnuOpenLast);
  EXPECT_EQ(ui.messages(), QStringList{"The cash receipts book chosen last, " + path("cash.cr") +
                                       ", is not there any more.\nChoose it from the Files menu."});
  EXPECT_EQ(ui.shown.back().style, kit::MsgStyle::Exclamation);
  // Opening by name must not create the missing book. The other two are still opened, but the tabs
  // stay disabled until all three are there.
  EXPECT_FALSE(fs::exists(dir.file("cash.cr")));
  EXPECT_EQ(state().InvoiceFileName, dir.file("sales.iv"));
  EXPECT_EQ(state().LedgerFileName, dir.file("customers.arl"));
  EXPECT_TRUE(state().ReceiptFileName.empty());
  EXPECT_FALSE(window->tabsEnabled());
}

TEST_F(LastBooksTest, BooksThatAreGoneAreNamedInOneMessage) {
  openBooks();
  startAnew();
  fs::remove(dir.file("sales.iv"));
  fs::remove(dir.file("customers.arl"));
  chooseFromFilesMenu(window->mnuOpenLast);
  // Both missing books share one message, a line for each, and the closing line says "them" where
  // a single book gets "it".
  EXPECT_EQ(ui.messages(), QStringList{"The invoice book chosen last, " + path("sales.iv") +
                                       ", is not there any more.\nThe ledger chosen last, " + path("customers.arl") +
                                       ", is not there any more.\nChoose them from the Files menu."});
  EXPECT_FALSE(fs::exists(dir.file("sales.iv")));
  EXPECT_FALSE(fs::exists(dir.file("customers.arl")));
  EXPECT_EQ(state().ReceiptFileName, dir.file("cash.cr"));
}

TEST_F(LastBooksTest, WithNoBooksChosenBeforeItSaysHowToChooseThem) {
  chooseFromFilesMenu(window->mnuOpenLast);
  EXPECT_EQ(ui.messages(), QStringList{"No books have been chosen yet. Choose the invoice, ledger and cash receipts "
                                       "files from the Files menu; the next time, Open Last Books chooses them "
                                       "again."});
  // ui.shown counts dialogs as well as messages.
  EXPECT_EQ(ui.shown.size(), 1u) << "no dialog";
}

TEST_F(LastBooksTest, ABookNotOpenedIsNotRemembered) {
  openBooks();
  ui.files.push_back(path("no-such.iv"));
  chooseFromFilesMenu(window->mnuOpen);  // No to the question
  fs::create_directory(dir.file("folder.iv"));
  ui.files.push_back(path("folder.iv"));
  chooseFromFilesMenu(window->mnuOpen);  // a folder cannot be opened as a book

  startAnew();
  chooseFromFilesMenu(window->mnuOpenLast);
  // Had either refused name been kept, sales.iv would not come back, and a missing no-such.iv
  // would be reported here.
  EXPECT_TRUE(ui.messages().isEmpty());
  EXPECT_EQ(state().InvoiceFileName, dir.file("sales.iv"));
}

TEST_F(LastBooksTest, TheBookDialogsStartInTheFolderOfTheBookChosenLast) {
  EXPECT_EQ(window->CommonDialog3().title, "Open Cash Receipts File");
  window->mnuOpen_Click();  // cancelled; nothing was ever chosen
  EXPECT_EQ(ui.dialogStarts, std::vector<QString>{QString()});

  // A subfolder makes the remembered folder differ from the test's own directory.
  fs::create_directory(dir.file("2024"));
  openBooks("2024/sales.iv", "2024/customers.arl", "2024/cash.cr");
  startAnew();
  window->mnuOpenARL_Click();  // cancelled: opens nothing, as the first time in a run
  ui.files.push_back(path("2024/customers.arl"));
  window->mnuOpenARL_Click();
  window->mnuOpenARL_Click();  // cancelled: the name chosen in this run again
  // The first two dialogs start in the folder alone, as nothing had been chosen yet in this run;
  // the third starts at the full name picked in the second.
  EXPECT_EQ(ui.dialogStarts, std::vector<QString>({path("2024"), path("2024"), path("2024/customers.arl")}));
  EXPECT_EQ(state().LedgerFileName, dir.file("2024/customers.arl"));
}

}  // namespace
