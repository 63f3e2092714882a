// The file-error messages and the retry of the invoice tab's entry.
#include <sys/resource.h>

#include <csignal>
#include <filesystem>

#include "invoices/invoice_page.h"
#include "kit/file_errors.h"
#include "support/window_fixture.h"

namespace {

using kit::Answer;
namespace Tab = kit::Tab;
using testing_support::WindowTest;

TEST(FileErrorMessage, FollowsTheTableWithItsExactTexts) {
  const std::pair<int, const char*> cases[] = {
      {68, "That device appears unavailable"},
      {71, "Disk is not ready.  Insert disk in the drive and close the door."},
      {57, "Device I/O Error"},
      {75, "Path/File Access Error"},
      {76, "Path not found"},
      {52, "Bad File Name or Number"},
      {54, "Bad File Mode"},
      {53, "File not Found"},
      {55, "File Already Open"},
      {58, "File Already Exists"},
      {59, "Bad Record Length"},
      {61, "Disk Full"},
      {62, "Input Past End"},
      {63, "Bad Record Number"},
      {64, "Bad File Name"},
      {70, "Permission Denied"},
      {74, "Can't Rename with Different Drive"},
      {482, "Printer Error"},
      {11, "Undetermined error = 11"},
      {0, "Undetermined error = 0"},
      {67, "Undetermined error = 67"},
  };
  for (const auto& [number, message] : cases) EXPECT_EQ(kit::FileErrorMessage(number), message) << number;
}

// The invoice book lies in a folder that does not exist yet: opening it fails with "Path
// not found" until the folder is there.
class InvoiceEntryError : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    std::filesystem::create_directory(dir.file("books"));
    openBooks("books/sales.iv");
    std::filesystem::remove_all(dir.file("books"));
    ui.clearShown();
  }
};

TEST_F(InvoiceEntryError, IsShownAndTheFailingStepRetriedUntilItSucceeds) {
  int shownCount = 0;
  ui.onMessage = [&](const QString&) {
    if (++shownCount == 2) std::filesystem::create_directory(dir.file("books"));  // the folder is back
  };
  ui.answers = {Answer::Retry, Answer::Retry};
  clickTab(Tab::Invoices);
  EXPECT_EQ(ui.messages(), QStringList({"Path not found", "Path not found"}));
  EXPECT_EQ(ui.shown.front().style, kit::MsgStyle::Critical | kit::MsgStyle::RetryCancel);
  EXPECT_EQ(state().ErrorValue, 76);
  EXPECT_EQ(window->currentTab(), Tab::Invoices);
  EXPECT_TRUE(std::filesystem::exists(dir.file("books/sales.iv")));
  EXPECT_EQ(state().Files.get(state().FileNumber).path(), dir.file("books/sales.iv"));
  EXPECT_EQ(state().InvoiceLastRecord, 1);
  EXPECT_TRUE(window->invoicePage->cmdNext->isEnabled());
}

TEST_F(InvoiceEntryError, CanBeGivenUpLeavingTheTabControlAndTheTabAsTheyAre) {
  ui.answers = {Answer::Retry, Answer::Retry, Answer::Cancel};
  clickTab(Tab::Invoices);
  EXPECT_EQ(ui.messages().size(), 3);
  EXPECT_EQ(window->currentTab(), Tab::Invoices);
  EXPECT_TRUE(window->tabsEnabled());
  // The fields may hold an earlier invoice: nothing can store them into another file.
  EXPECT_FALSE(window->invoicePage->cmdNext->isEnabled());
  EXPECT_FALSE(window->invoicePage->cmdClose->isEnabled());

  // The user can still leave, and a later entry that works enables the buttons again.
  clickTab(Tab::Company);
  std::filesystem::create_directory(dir.file("books"));
  clickTab(Tab::Invoices);
  EXPECT_TRUE(window->invoicePage->cmdNext->isEnabled());
}

// Showing the first invoice writes it back; a file-size limit makes that write fail
// like a full disk, inside the show procedure.
TEST_F(WindowTest, AnErrorInsideTheShownInvoiceIsShownWithTheTableAndTheShowRetried) {
  openBooks();
  rlimit original{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &original), 0);
  const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit tight = original;
  tight.rlim_cur = 100;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tight), 0);
  ui.onMessage = [&](const QString&) { setrlimit(RLIMIT_FSIZE, &original); };  // space again
  ui.answers = {Answer::Retry};

  clickTab(Tab::Invoices);
  setrlimit(RLIMIT_FSIZE, &original);
  std::signal(SIGXFSZ, previousHandler);

  EXPECT_EQ(ui.messages(), QStringList{"Disk Full"});
  EXPECT_EQ(state().ErrorValue, 61);
  EXPECT_EQ(std::filesystem::file_size(dir.file("sales.iv")), 566u);
  EXPECT_EQ(caption(), "Record  1/ 1");
  EXPECT_TRUE(window->invoicePage->cmdNext->isEnabled());
}

}  // namespace
