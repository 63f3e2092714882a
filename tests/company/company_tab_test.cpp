// The company tab's save and the letterhead that the invoice tab reads back.
#include <QTest>
#include <filesystem>

#include "company/company_page.h"
#include "invoices/invoice_page.h"
#include "support/window_fixture.h"

namespace {

namespace Tab = kit::Tab;
using testing_support::ReadBytes;
using testing_support::WindowTest;

// Every test starts with the books open and the company tab just entered, so Save is already off
// and the focus is in the name field.
class CompanyTab : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    // The company tab itself needs no books, but entering the invoice tab without an invoice file
    // shows message boxes, and one test expects none.
    openBooks();
    clickTab(Tab::Company);
  }
  company::CompanyPage& page() { return *window->companyPage; }

  void fill(const QString& name, const QString& address, const QString& city, const QString& st, const QString& zip) {
    // Setting the texts by program moves no focus, so leaving the zip field, which turns Save on,
    // does not happen here; tests that click Save enable it themselves.
    page().txtCompanyName->setText(name);
    page().txtCompanyAddress->setText(address);
    page().txtCompanyCity->setText(city);
    page().txtCompanyState->setText(st);
    page().txtCompanyZip->setText(zip);
  }
  std::string companyFile() {
    // The bytes are compared as stored, so the CR LF line ends count too.
    const auto bytes = ReadBytes(dir.file("company"));
    return {bytes.begin(), bytes.end()};
  }
};

TEST_F(CompanyTab, EntryDisablesSaveUntilTheZipFieldIsLeftEvenUnchanged) {
  EXPECT_FALSE(page().cmdSave->isEnabled());
  EXPECT_TRUE(page().txtCompanyName->hasFocus());
  // Nothing is typed: passing through the zip field is enough to turn Save on.
  focusOn(page().txtCompanyZip);
  pressTab();
  EXPECT_TRUE(page().cmdSave->isEnabled());
}

TEST_F(CompanyTab, SaveWritesFiveQuotedLinesAndTheSameLinesAgain) {
  fill("Acme Supply", "", "Boston", "MA", "02134");
  // The queued answer names another file, so a save that followed the dialog would create
  // "anything" and leave "company" unwritten.
  ui.files.push_back(QString::fromStdString(dir.file("anything")));
  page().cmdSave->setEnabled(true);
  click(page().cmdSave);
  const std::string expected = "\"Acme Supply\"\r\n\"\"\r\n\"Boston\"\r\n\"MA\"\r\n\"02134\"\r\n";
  EXPECT_EQ(companyFile(), expected);
  EXPECT_FALSE(page().cmdSave->isEnabled());
  EXPECT_FALSE(std::filesystem::exists(dir.file("anything"))) << "the dialog's answer is not used";

  // The first save turned the button off, and a disabled button ignores clicks.
  page().cmdSave->setEnabled(true);
  click(page().cmdSave);  // the dialog cancelled this time: still saved
  EXPECT_EQ(companyFile(), expected);
}

TEST_F(CompanyTab, TheLetterheadShowsTheSavedValuesOnTheInvoiceTab) {
  // The comma and the inner quotes are there because the file puts its values in quotes: a reader
  // that stopped at either would cut the address short.
  fill("Smith, Jones & Co.", "12 \"Old\" Mill Road, Suite 4", "Boston", "MA", "02134");
  // The handler is called directly, so it runs although Save is still disabled from entering the
  // tab.
  page().cmdSave_Click();
  clickTab(Tab::Invoices);
  const invoices::InvoicePage& invoice = *window->invoicePage;
  EXPECT_EQ(invoice.txtCompany->text(), "Smith, Jones & Co.");
  EXPECT_EQ(invoice.txtAddress->text(), "12 \"Old\" Mill Road, Suite 4");
  EXPECT_EQ(invoice.txtCity->text(), "Boston");
  EXPECT_EQ(invoice.txtState->text(), "MA");
  EXPECT_EQ(invoice.txtZip->text(), "02134");
  // Entering the invoice tab copies the file's values into the shared state first and then into
  // the fields, so both are checked.
  EXPECT_EQ(state().CompanyZip, "02134");
}

TEST_F(CompanyTab, AMissingCompanyFileGivesAnEmptyLetterhead) {
  // Text is put in first, so an empty field afterwards proves that entering the tab overwrote it.
  window->invoicePage->txtCompany->setText("left over");
  clickTab(Tab::Invoices);
  EXPECT_EQ(window->invoicePage->txtCompany->text(), "");
  EXPECT_TRUE(ui.messages().isEmpty());
  EXPECT_EQ(window->currentTab(), Tab::Invoices);
}

TEST_F(CompanyTab, AFailedSaveSaysSoAndLeavesSaveEnabled) {
  // A folder of that name cannot be replaced by the company file.
  std::filesystem::create_directory(dir.file("company"));
  fill("New Name", "", "", "", "");
  page().cmdSave->setEnabled(true);
  page().cmdSave_Click();
  // This must stop the test on failure, since `back()` below needs at least one message shown.
  ASSERT_EQ(ui.messages().size(), 1);
  EXPECT_EQ(ui.shown.back().style, kit::MsgStyle::Critical);
  EXPECT_TRUE(page().cmdSave->isEnabled()) << "the user can try again";
  // The failed save must also leave what stood under that name in place.
  EXPECT_TRUE(std::filesystem::is_directory(dir.file("company")));
}

}  // namespace
