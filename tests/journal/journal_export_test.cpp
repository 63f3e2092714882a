// The sales journal into a spreadsheet: the context menu, Copy, Export to CSV, and what
// a CSV reader we did not write finds in the file and on the clipboard.
#include <QClipboard>
#include <QGuiApplication>
#include <QTest>
#include <filesystem>

#include "journal_tab_fixture.h"
#include "kit/file_errors.h"
#include "kit/grid_export.h"
#include "records/fault_sys_calls.h"
#include "support/grid_moves.h"
#include "support/python_csv.h"

namespace {

using journal_testing::Invoice;
using journal_testing::JournalTab;
using records::InvoiceRecord;
using records_test::Call;
using testing_support::ChooseFromMenu;
using testing_support::ExportCommand;
using testing_support::MenuOpenedBy;
using testing_support::OpenGridMenu;
using testing_support::ReadCsvFileWithPython;
using testing_support::ReadTabTextWithPython;
using testing_support::Table;

// Customers a spreadsheet file can trip over: separators, quotes, formula starts, line
// breaks, and letters of the code page beyond ASCII. Amounts in ten-thousandths.
std::vector<InvoiceRecord> AwkwardInvoices() {
  return {
      Invoice("Smith, Jones & Co", 12345000, 740700, "INV-1", "03/02/2026"),
      Invoice("\"Best\" Shop", 205000, 12300, "INV-2", "03/03/2026"),
      Invoice("=HYPERLINK(\"x\")", 0, 0, "=1+1"),
      Invoice("+44 Trading; Ltd", 1000000, 60000, "INV-4"),
      Invoice("-Minus Ltd", -205000, -12300, "INV-5"),
      Invoice("@Home", 10000, 0, "@6"),
      Invoice("Line one\nLine two", 20000, 0, "INV-7"),
      Invoice("Café Müller € Œuvre ñ", 30000, 0, "INV-8"),
      Invoice("\tTabbed", 50000, 0, "INV-9"),
  };
}

// What a spreadsheet should find for AwkwardInvoices(), written out by hand: texts as
// they are, those a spreadsheet would run as formulas behind an apostrophe, and amounts
// as plain numbers with `point` before the cents.
Table AwkwardList(const QString& point) {
  const auto n = [&point](QString amount) { return amount.replace('.', point); };
  return {
      {"Trans.#", "Date", "Account Debited", "Invoice #", "Post Ref.", "AR/Debit", "Sales/Credit", "Sales Tax"},
      {"1", "03/02/2026", "Smith, Jones & Co", "INV-1", "", n("1234.50"), n("1234.50"), n("74.07")},
      {"2", "03/03/2026", "\"Best\" Shop", "INV-2", "", n("20.50"), n("20.50"), n("1.23")},
      {"3", "", "'=HYPERLINK(\"x\")", "'=1+1", "", n("0.00"), n("0.00"), n("0.00")},
      {"4", "", "'+44 Trading; Ltd", "INV-4", "", n("100.00"), n("100.00"), n("6.00")},
      {"5", "", "'-Minus Ltd", "INV-5", "", n("-20.50"), n("-20.50"), n("-1.23")},
      {"6", "", "'@Home", "'@6", "", n("1.00"), n("1.00"), n("0.00")},
      {"7", "", "Line one\nLine two", "INV-7", "", n("2.00"), n("2.00"), n("0.00")},
      {"8", "", QString::fromUtf8("Café Müller € Œuvre ñ"), "INV-8", "", n("3.00"), n("3.00"), n("0.00")},
      {"9", "", "'\tTabbed", "INV-9", "", n("5.00"), n("5.00"), n("0.00")},
      {"Totals", "", "", "", "", n("1425.57"), n("1345.50"), n("80.07")},
  };
}

class JournalExport : public JournalTab {
 protected:
  // Chooses Export from the grid's context menu and answers the dialog with `name` in the
  // test's folder and the filter `filter`.
  void exportAs(const std::string& name, int filter = 1) { testing_support::ExportGrid(grid(), ui, dir.file(name), filter); }
  std::string bytesOf(const std::string& name) const {
    const std::vector<unsigned char> bytes = testing_support::ReadBytes(dir.file(name));
    return {bytes.begin(), bytes.end()};
  }
  Table clipboard() const { return ReadTabTextWithPython(QGuiApplication::clipboard()->text()); }

  void SetUp() override {
    JournalTab::SetUp();
    QGuiApplication::clipboard()->clear();  // nothing left from another test
  }
};

TEST_F(JournalExport, TheContextMenuOffersCopyAndExportHoweverItIsOpened) {
  enter({Invoice("First", 10000), Invoice("Second", 20000)});
  clickRow(2);
  for (const auto& [how, name] : {std::pair{MenuOpenedBy::RightClick, "right click"},
                                  std::pair{MenuOpenedBy::MenuKey, "Menu key"},
                                  std::pair{MenuOpenedBy::ShiftF10, "Shift+F10"}}) {
    SCOPED_TRACE(name);
    QMenu* menu = OpenGridMenu(grid(), how, 1, 3);
    ASSERT_NE(menu, nullptr);
    QStringList commands;
    for (const QAction* action : menu->actions()) commands << action->text();
    EXPECT_EQ(commands, (QStringList{"Copy", ExportCommand, "", testing_support::PostUnpostedCommand}));
    menu->close();
    // Opening the menu picks no row: the line chosen for posting stays.
    EXPECT_EQ(state().SelectedGridRow, 2);
    EXPECT_EQ(page().txtAccountToPost->text(), "Second");
  }
  EXPECT_TRUE(ui.shown.empty());
}

TEST_F(JournalExport, ExportWritesEveryLineAndTheTotalsForACsvReader) {
  enter(AwkwardInvoices());
  exportAs("journal.csv");

  ASSERT_EQ(ui.shown.size(), 1u) << "the save dialog, and no message";
  const kit::FileDialogSpec& dialog = ui.shown[0].dialog;
  EXPECT_EQ(ui.shown[0].kind, testing_support::Shown::FileDialog);
  EXPECT_EQ(dialog.title, "Export Sales Journal to CSV");
  EXPECT_TRUE(dialog.save);
  EXPECT_EQ(kit::NameFiltersFromDialogFilter(dialog.filter),
            (QStringList{"CSV files (*.csv)", "CSV files with semicolons (*.csv)"}));
  EXPECT_EQ(dialog.filterIndex, 1);

  EXPECT_EQ(bytesOf("journal.csv").substr(0, 3), "\xEF\xBB\xBF") << "UTF-8 byte-order mark";
  EXPECT_EQ(ReadCsvFileWithPython(dir.file("journal.csv"), ','), AwkwardList("."));
}

TEST_F(JournalExport, RowsEndInCrLfAndOnlyFieldsThatNeedItAreQuoted) {
  enter({Invoice("Smith, Jones", 12345000, 0, "INV-1", "03/02/2026")});
  exportAs("journal.csv");
  EXPECT_EQ(bytesOf("journal.csv"),
            "\xEF\xBB\xBF"
            "Trans.#,Date,Account Debited,Invoice #,Post Ref.,AR/Debit,Sales/Credit,Sales Tax\r\n"
            "1,03/02/2026,\"Smith, Jones\",INV-1,,1234.50,1234.50,0.00\r\n"
            "Totals,,,,,1234.50,1234.50,0.00\r\n");
}

TEST_F(JournalExport, CopyWithOneCellPickedPutsTheWholeListOnTheClipboard) {
  enter(AwkwardInvoices());
  clickRow(4, 2);  // picks a line for posting; the selection is its one cell
  QTest::keyClick(&grid(), Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(clipboard(), AwkwardList("."));

  QGuiApplication::clipboard()->clear();
  ChooseFromMenu(OpenGridMenu(grid(), MenuOpenedBy::MenuKey), "Copy");
  EXPECT_EQ(clipboard(), AwkwardList("."));
  EXPECT_EQ(state().SelectedGridRow, 4);
  EXPECT_TRUE(ui.shown.empty());
}

// A rectangle of cells, however it was selected, is copied as it stands; the row the
// selection leaves current is chosen, as any move of the current row chooses.
TEST_F(JournalExport, CopyPutsTheSelectedCellsOnTheClipboard) {
  enter(AwkwardInvoices());
  const Table expected{{"Smith, Jones & Co", "INV-1", "", "1234.50"},
                       {"\"Best\" Shop", "INV-2", "", "20.50"},
                       {"'=HYPERLINK(\"x\")", "'=1+1", "", "0.00"}};

  testing_support::DragCells(grid(), 1, 2, 3, 5);
  QTest::keyClick(&grid(), Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(clipboard(), expected) << "dragged";
  EXPECT_EQ(state().SelectedGridRow, 3) << "the drag ended on row 3, which is current";

  testing_support::ClickCell(grid(), 3, 5);
  testing_support::ClickCell(grid(), 1, 2, Qt::ShiftModifier);
  QTest::keyClick(&grid(), Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(clipboard(), expected) << "Shift+click";

  testing_support::ClickCell(grid(), 1, 2);
  for (int i = 0; i < 2; ++i) QTest::keyClick(&grid(), Qt::Key_Down, Qt::ShiftModifier);
  for (int i = 0; i < 3; ++i) QTest::keyClick(&grid(), Qt::Key_Right, Qt::ShiftModifier);
  // A right click, even outside the selection, leaves it as it is.
  ChooseFromMenu(OpenGridMenu(grid(), MenuOpenedBy::RightClick, 6, 1), "Copy");
  EXPECT_EQ(clipboard(), expected) << "Shift+arrows, then Copy from the menu";
  EXPECT_TRUE(ui.shown.empty());
}

TEST_F(JournalExport, ASelectionReachingBelowTheListStopsAtTheTotals) {
  enter({Invoice("First", 10000), Invoice("Second", 20000)});
  focusOn(&grid());
  QTest::keyClick(&grid(), Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(&grid(), Qt::Key_C, Qt::ControlModifier);
  const Table all = clipboard();
  ASSERT_EQ(all.size(), 4u);
  EXPECT_EQ(all.front(), (QStringList{"Trans.#", "Date", "Account Debited", "Invoice #", "Post Ref.", "AR/Debit",
                                      "Sales/Credit", "Sales Tax"}));
  EXPECT_EQ(all.back(), (QStringList{"Totals", "", "", "", "", "3.00", "3.00", "0.00"}));
}

class GermanJournalExport : public JournalExport {
 protected:
  GermanJournalExport() { moneyLocale = "de_DE"; }
};

// Where the decimal separator is a comma, spreadsheets open semicolon files as columns.
TEST_F(GermanJournalExport, TheSemicolonFilterWritesDecimalCommas) {
  enter(AwkwardInvoices());
  exportAs("journal.csv", 2);
  EXPECT_EQ(ReadCsvFileWithPython(dir.file("journal.csv"), ';'), AwkwardList(","));

  // The clipboard goes to a spreadsheet of this machine: decimal commas too.
  QTest::keyClick(&grid(), Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(clipboard(), AwkwardList(","));

  // The comma filter stays locale-free.
  exportAs("plain.csv", 1);
  EXPECT_EQ(ReadCsvFileWithPython(dir.file("plain.csv"), ','), AwkwardList("."));
}

TEST_F(JournalExport, ANameWithoutExtensionGetsCsvAndTheNextExportProposesTheSameChoice) {
  enter({Invoice("First", 10000)});
  exportAs("report.txt");
  EXPECT_TRUE(std::filesystem::exists(dir.file("report.txt"))) << "an extension of the user's own stays";

  exportAs("march", 2);
  EXPECT_TRUE(std::filesystem::exists(dir.file("march.csv")));
  EXPECT_FALSE(std::filesystem::exists(dir.file("march")));

  ui.clearShown();
  ChooseFromMenu(OpenGridMenu(grid(), MenuOpenedBy::RightClick), ExportCommand);  // cancelled
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].dialog.filterIndex, 2) << "the filter chosen last time";
}

TEST_F(JournalExport, ACancelledDialogWritesNothing) {
  enter({Invoice("First", 10000)});
  const auto before = records_test::FolderEntries(dir.path());
  ChooseFromMenu(OpenGridMenu(grid(), MenuOpenedBy::ShiftF10), ExportCommand);
  ASSERT_EQ(ui.shown.size(), 1u) << "the dialog alone";
  EXPECT_EQ(records_test::FolderEntries(dir.path()), before);
}

// Tests run as root, who may write anywhere: the folder refuses through the system calls.
TEST_F(JournalExport, AFolderThatRefusesNewFilesGetsOneMessageAndNoFile) {
  enter({Invoice("First", 10000)});
  const auto before = records_test::FolderEntries(dir.path());
  sys.fail(Call::Mkstemp, EACCES);
  exportAs("journal.csv");

  ASSERT_EQ(ui.messages().size(), 1);
  EXPECT_EQ(ui.messages()[0], QString("The list was not exported to %1: %2")
                                  .arg(QString::fromStdString(dir.file("journal.csv")), kit::FileErrorMessage(70)));
  EXPECT_EQ(ui.shown.back().style, kit::MsgStyle::Critical);
  EXPECT_EQ(records_test::FolderEntries(dir.path()), before);
}

TEST_F(JournalExport, ADiskThatFillsUpLeavesTheEarlierExportWholeAndNoHalfFile) {
  enter(AwkwardInvoices());
  exportAs("journal.csv");
  const std::string earlier = bytesOf("journal.csv");
  const auto before = records_test::FolderEntries(dir.path());
  testing_support::WriteInvoiceFile(invoiceBook(), {Invoice("Other", 10000)});
  reenter();

  sys.diskSpace(20);
  exportAs("journal.csv");

  ASSERT_EQ(ui.messages().size(), 1);
  EXPECT_EQ(ui.messages()[0], QString("The list was not exported to %1: %2")
                                  .arg(QString::fromStdString(dir.file("journal.csv")), kit::FileErrorMessage(61)));
  EXPECT_EQ(bytesOf("journal.csv"), earlier);
  EXPECT_EQ(records_test::FolderEntries(dir.path()), before);
}

// A journal whose book could not be read shows its headings only; its export is that row.
TEST_F(JournalExport, AGridShowingItsHeadingsOnlyExportsTheHeadingRow) {
  std::filesystem::create_directory(dir.file("books"));
  testing_support::WriteInvoiceFile(dir.file("books/sales.iv"), {Invoice("A", 10000)});
  testing_support::WriteLedgerFile(ledgerBook(), journal_testing::Accounts(1));
  openBooks("books/sales.iv");
  std::filesystem::remove_all(dir.file("books"));
  reenter();
  ASSERT_EQ(grid().text(1, 0), "");

  exportAs("journal.csv");
  EXPECT_EQ(ReadCsvFileWithPython(dir.file("journal.csv"), ','), Table{AwkwardList(".").front()});
}

TEST_F(JournalExport, CopyAndExportCarryThePostedMarks) {
  enter({Invoice("First", 10000, 0, "INV-1"), Invoice("Second", 20000, 0, "INV-2"), Invoice("Third", 30000, 0, "INV-3")},
        {testing_support::Account("First"), testing_support::Account("Second"), testing_support::Account("Third")});
  clickRow(2);
  post(QString("2"));
  reenter();  // the posting showed the account on the ledger tab
  ASSERT_EQ(grid().text(2, 4), "X");

  const auto postRefs = [](const Table& table) {
    QStringList marks;
    for (const QStringList& line : table) marks << line.value(4);
    return marks;
  };
  const QStringList expected{"Post Ref.", "", "X", "", ""};
  EXPECT_EQ(postRefs(ReadTabTextWithPython(QString::fromStdString(testing_support::CopyWholeGrid(grid())))), expected);
  exportAs("journal.csv");
  EXPECT_EQ(postRefs(ReadCsvFileWithPython(dir.file("journal.csv"), ',')), expected);
}

}  // namespace
