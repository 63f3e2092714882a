// Printing the ledger tab through the program's real printing, into a PDF file.
#include <gtest/gtest.h>

#include <QTest>

#include "app/qt_ui.h"
#include "ledger/ledger_page.h"
#include "support/window_fixture.h"

namespace {

using testing_support::ReadBytes;

// The scripted Ui for everything but printing the window, which goes through QtUi.
class PdfPrintingUi : public testing_support::ScriptedUi {
 public:
  bool printWindowImage(QWidget& window) override { return qt.printWindowImage(window); }
  app::QtUi qt;
};

TEST(LedgerPrint, WritesTheWindowImageToAPdfFile) {
  testing_support::TempDir dir;
  PdfPrintingUi ui;
  const std::string pdf = dir.file("ledger.pdf");
  ui.qt.setPdfOutput(QString::fromStdString(pdf));
  records::LedgerRecord account;
  account.AccountName.assign("Printed Customer");
  testing_support::WriteLedgerFile(dir.file("customers.arl"), {account});

  app::frmAR window(ui, money::MoneyLocale("en_US"));
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  for (const char* book : {"sales.iv", "customers.arl", "cash.cr"}) ui.files.push_back(QString::fromStdString(dir.file(book)));
  window.mnuOpen_Click();
  window.mnuOpenARL_Click();
  window.mnuCashReceipts_Click();
  window.selectTab(app::Tab::Ledger);

  QTest::mouseClick(window.ledgerPage->cmdarPrint, Qt::LeftButton);

  EXPECT_TRUE(ui.messages().isEmpty());
  const std::vector<unsigned char> bytes = ReadBytes(pdf);
  ASSERT_GT(bytes.size(), 1000u);
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 5), "%PDF-");
}

}  // namespace
