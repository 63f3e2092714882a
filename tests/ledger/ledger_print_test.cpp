// Printing the ledger tab through the program's real printing, into a PDF file.
#include <gtest/gtest.h>

#include <QPrinter>
#include <QTest>

#include "kit/qt_ui.h"
#include "ledger/ledger_page.h"
#include "support/pdf_text.h"
#include "support/window_fixture.h"

namespace {

// The scripted Ui for everything but printing the window, which goes through QtUi.
class PdfPrintingUi : public testing_support::ScriptedUi {
 public:
  bool printWindowImage(QWidget& window) override { return qt.printWindowImage(window); }
  kit::QtUi qt;
};

TEST(LedgerPrint, WritesTheWindowImageToAPdfFile) {
  testing_support::TempDir dir;
  PdfPrintingUi ui;
  const std::string pdf = dir.file("ledger.pdf");
  ui.qt.setPdfOutput(QString::fromStdString(pdf));
  records::LedgerRecord account;
  account.AccountName.assign("Printed Customer");
  testing_support::WriteLedgerFile(dir.file("customers.arl"), {account});

  window::frmAR window(ui, money::MoneyLocale("en_US"));
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  for (const char* book : {"sales.iv", "cash.cr"}) testing_support::WriteBytes(dir.file(book), {});
  for (const char* book : {"sales.iv", "customers.arl", "cash.cr"}) ui.files.push_back(QString::fromStdString(dir.file(book)));
  window.mnuOpen_Click();
  window.mnuOpenARL_Click();
  window.mnuCashReceipts_Click();
  window.selectTab(kit::Tab::Ledger);

  QTest::mouseClick(window.ledgerPage->cmdarPrint, Qt::LeftButton);

  EXPECT_TRUE(ui.messages().isEmpty());
  // The page holds the window's image across its width: wherever the window shows ink (the
  // tab captions, the labels, "Printed Customer"), so does the page. A blank page, or one
  // with another picture, fails.
  const QImage shown = window.grab().toImage();
  // The image fills the width of the printable area, inside the page's margins: read the
  // page at the size that makes that area as wide as the window.
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  const QRect paper = printer.pageLayout().fullRectPixels(printer.resolution());
  const QRect printable = printer.pageLayout().paintRectPixels(printer.resolution());
  const double scale = double(shown.width()) / printable.width();
  const QImage page = testing_support::PdfFirstPage(pdf, qRound(paper.width() * scale));
  ASSERT_FALSE(page.isNull());
  const QPoint origin(qRound(printable.left() * scale), qRound(printable.top() * scale));
  ASSERT_GE(page.height(), origin.y() + shown.height());
  int ink = 0;
  int matched = 0;
  for (int y = 1; y + 1 < shown.height(); ++y) {
    for (int x = 1; x + 1 < shown.width(); ++x) {
      if (qGray(shown.pixel(x, y)) >= 96) continue;
      ++ink;
      // Resampled, a one-pixel stroke may land on its neighbour.
      int darkest = 255;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
          darkest = std::min(darkest, qGray(page.pixel(origin.x() + x + dx, origin.y() + y + dy)));
      matched += darkest < 160;
    }
  }
  ASSERT_GT(ink, 1000);
  EXPECT_GT(matched, ink * 9 / 10) << matched << " of " << ink << " dark pixels of the window are dark on the page";
}

}  // namespace
