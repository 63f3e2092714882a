// The cash receipts journal into a spreadsheet: the exported file and the copied list,
// read back by a CSV reader we did not write, and columns wide enough for their texts.
#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

#include "receipts_tab_fixture.h"
#include "support/every_separator_reader.h"
#include "support/grid_moves.h"
#include "support/python_csv.h"

namespace {

using receipts_testing::Receipt;
using testing_support::Table;

// Receipts a spreadsheet file can trip over; amounts in ten-thousandths.
std::vector<records::CashReceiptRecord> AwkwardReceipts() {
  return {
      Receipt("Smith, Jones & Co", 12345000, 12345000, "03/02/2026", "INV-1"),
      Receipt("\"Best\" Shop; Ltd", -205000, -205000, "03/03/2026", "=1+1"),
      Receipt("@Home", 10000, 0, "", "INV-3"),
      Receipt("Line one\nLine two", 20000, 20000, "", "INV-4"),
      Receipt("Café Müller €", 30000, 30000, "", "INV-5"),
  };
}

// What a spreadsheet should find for AwkwardReceipts(), written out by hand: no blank row
// between the receipts and the totals.
Table AwkwardJournal(const QString& point) {
  const auto n = [&point](QString amount) { return amount.replace('.', point); };
  return {
      {"Trans. #", "Date", "Account Credited", "Invoice #", "Post Ref.", "AR/Credit", "Cash/Debit"},
      {"1", "03/02/2026", "Smith, Jones & Co", "INV-1", "", n("1234.50"), n("1234.50")},
      {"2", "03/03/2026", "\"Best\" Shop; Ltd", "'=1+1", "", n("-20.50"), n("-20.50")},
      {"3", "", "'@Home", "INV-3", "", n("1.00"), n("0.00")},
      {"4", "", "Line one\nLine two", "INV-4", "", n("2.00"), n("2.00")},
      {"5", "", QString::fromUtf8("Café Müller €"), "INV-5", "", n("3.00"), n("3.00")},
      {"Totals", "", "", "", "", n("1220.00"), n("1219.00")},
  };
}

class ReceiptsExport : public receipts_testing::ReceiptsTab {
 protected:
  void exportAs(const std::string& name, int filter = 1) { testing_support::ExportGrid(grid(), ui, dir.file(name), filter); }
  Table readBack(const std::string& name, char separator) const {
    return testing_support::ReadCsvFileWithPython(dir.file(name), separator);
  }
};

TEST_F(ReceiptsExport, ExportWritesEveryReceiptAndTheTotalsForACsvReader) {
  display(AwkwardReceipts());
  exportAs("receipts.csv");
  ASSERT_EQ(ui.shown.size(), 1u) << "the save dialog, and no message";
  EXPECT_EQ(ui.shown[0].dialog.title, "Export Cash Receipts Journal to CSV");
  EXPECT_EQ(readBack("receipts.csv", ','), AwkwardJournal("."));
}

TEST_F(ReceiptsExport, CopyPastesAsTheSameCells) {
  display(AwkwardReceipts());
  QGuiApplication::clipboard()->clear();
  focusOn(&grid());
  QTest::keyClick(&grid(), Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(testing_support::ReadTabTextWithPython(QGuiApplication::clipboard()->text()), AwkwardJournal("."));
}

// Before any display the grid holds its headings only, and so does the file.
TEST_F(ReceiptsExport, BeforeADisplayOnlyTheHeadingsAreExported) {
  enter(AwkwardReceipts());
  exportAs("receipts.csv");
  EXPECT_EQ(readBack("receipts.csv", ','), Table{AwkwardJournal(".").front()});
}

class GermanReceiptsExport : public ReceiptsExport {
 protected:
  GermanReceiptsExport() { moneyLocale = "de_DE"; }
};

TEST_F(GermanReceiptsExport, TheSemicolonFilterWritesDecimalCommas) {
  display(AwkwardReceipts());
  ASSERT_EQ(grid().text(1, 5), QString::fromUtf8("1.234,50\u00A0€")) << "the grid shows German money";
  exportAs("receipts.csv", 2);
  EXPECT_EQ(readBack("receipts.csv", ';'), AwkwardJournal(","));
}

// A spreadsheet that splits on comma, semicolon and tab at once still finds every cell of
// either file where it belongs: German amounts keep their decimal comma inside one cell.
TEST_F(GermanReceiptsExport, EitherFileSplitOnEverySeparatorGivesTheSameCells) {
  display(AwkwardReceipts());
  for (const auto& [filter, point] : {std::pair{1, QString(".")}, std::pair{2, QString(",")}}) {
    SCOPED_TRACE(filter);
    exportAs("receipts.csv", filter);
    const std::vector<unsigned char> bytes = testing_support::ReadBytes(dir.file("receipts.csv"));
    EXPECT_EQ(testing_support::ReadSplittingOnEverySeparator(std::string(bytes.begin(), bytes.end())),
              AwkwardJournal(point));
  }
}

// A list is never exported over a book.
TEST_F(ReceiptsExport, AListIsNeverExportedOverABook) {
  display(AwkwardReceipts());
  const std::vector<unsigned char> before = receiptBytes();
  exportAs("cash.cr");
  EXPECT_EQ(ui.messages(), QStringList{"The list was not exported to " + QString::fromStdString(receiptsBook()) +
                                       ": it is one of the books; choose another name"});
  EXPECT_EQ(receiptBytes(), before);
}

// Every column grows to show its heading and its texts whole, as the view measures them.
TEST_F(ReceiptsExport, ColumnsWidenToShowTheirTextsWhole) {
  display({Receipt("Smith, Jones & Co Hardware and Garden Supplies Ltd", 12345000, 12345000, "03/02/2026", "INV-1")});
  for (int c = 0; c < 7; ++c) {
    for (int r : {0, 1, 3}) {
      const int needed = grid().sizeHintForIndex(grid().model()->index(r, c)).width() + 1;  // and the grid line
      EXPECT_GE(grid().columnWidth(c), needed) << "row " << r << ", column " << c;
    }
  }
}

}  // namespace
