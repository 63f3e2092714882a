// The sales journal is shown straight from the invoice book: what the user meets when the
// book changes under it or cannot be read while it is shown, and what Copy and Export give.
#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <limits>

#include "journal_tab_fixture.h"
#include "kit/file_errors.h"
#include "kit/grid_export.h"
#include "support/grid_moves.h"

namespace {

using journal_testing::Invoice;
using journal_testing::JournalTab;
using records::InvoiceRecord;
using records_test::Call;
using testing_support::Draw;

const QStringList Empty(8, QString());

// Invoices 1 to `count`, each of `n` dollars for customer "Customer n"; every third one
// of them has no customer, so it is no invoice and gets no line.
std::vector<InvoiceRecord> Invoices(int count) {
  std::vector<InvoiceRecord> invoices;
  for (int n = 1; n <= count; ++n)
    invoices.push_back(n % 3 == 0 ? InvoiceRecord{} : Invoice("Customer " + std::to_string(n), 10000LL * n, 100LL * n));
  return invoices;
}

QString DollarText(std::int64_t cents) { return QStringLiteral("$%1.%2").arg(cents / 100).arg(cents % 100, 2, 10, QChar('0')); }

TEST_F(JournalTab, LinesAreShownFromTheRecordsTheyListWhereverTheyAreInTheGrid) {
  enter(Invoices(3000));
  // Records 1, 2, 4, 5, ...: line n is record n + (n - 1) / 2.
  grid().scrollToBottom();
  Draw(grid());
  EXPECT_EQ(row(2000), (QStringList{"2999", "", "Customer 2999", "", "", "$2999.00", "$2999.00", "$29.99"}));
  EXPECT_EQ(row(3), (QStringList{"4", "", "Customer 4", "", "", "$4.00", "$4.00", "$0.04"}));
  std::int64_t dollars = 0;
  for (int n = 1; n <= 3000; ++n)
    if (n % 3 != 0) dollars += n;
  EXPECT_EQ(row(2001), (QStringList{"Totals", "", "", "", "", DollarText(101 * dollars), DollarText(100 * dollars), DollarText(dollars)}));
  EXPECT_EQ(row(2002), Empty);
  EXPECT_TRUE(ui.shown.empty());
}

// A book where every record is an invoice lists line n as record n; the first record with
// no customer, wherever it lies, ends that and leaves no line, and the lines after it keep
// their own records: on screen and in posting.
TEST_F(JournalTab, EachLineIsItsOwnRecordWhetherTheBookHoldsOnlyInvoicesOrTheFirstBlankLiesLate) {
  struct Book {
    int count;
    int blank;  // the record with no customer; 0 for none
  };
  for (const Book book : {Book{1200, 0}, Book{1200, 1}, Book{1200, 700}, Book{1200, 1200}}) {
    std::vector<InvoiceRecord> invoices;
    for (int n = 1; n <= book.count; ++n)
      invoices.push_back(n == book.blank ? InvoiceRecord{} : Invoice("Customer " + std::to_string(n), 10000LL * n));
    enter(invoices);
    const auto recordOfRow = [&](int r) { return book.blank != 0 && r >= book.blank ? r + 1 : r; };
    const int lines = book.blank == 0 ? book.count : book.count - 1;
    const std::vector<ledger::PostingLine> all = page().allLines();
    ASSERT_EQ(all.size(), static_cast<std::size_t>(lines)) << book.blank;
    for (const int r : {1, 2, 699, 700, 701, lines}) {
      const QString n = QString::number(recordOfRow(r));
      grid().scrollTo(grid().model()->index(r, 0));
      Draw(grid());
      EXPECT_EQ(row(r), (QStringList{n, "", "Customer " + n, "", "", "$" + n + ".00", "$" + n + ".00", "$0.00"}))
          << book.blank << " row " << r;
      EXPECT_EQ(all[static_cast<std::size_t>(r - 1)].name, "Customer " + n.toStdString());
      EXPECT_EQ(page().lineAt(r), all[static_cast<std::size_t>(r - 1)]);
    }
    EXPECT_EQ(row(lines + 1)[0], "Totals");
    EXPECT_TRUE(ui.shown.empty());
  }
}

// Whether line n is record n (a book of invoices only) or the lines skip records that are
// no invoices, the lines the book lost show blank, with one message for the display
// however many are drawn; the next display lists what the book holds.
TEST_F(JournalTab, ABookCutShortWhileShownShowsItsLostInvoicesBlankWithOneMessage) {
  struct Book {
    std::vector<InvoiceRecord> invoices;
    int lines;
    int linesKept;  // once the book holds 10 records, the last of them record 10
  };
  std::vector<InvoiceRecord> onlyInvoices;
  for (int n = 1; n <= 1000; ++n) onlyInvoices.push_back(Invoice("Customer " + std::to_string(n), 10000LL * n, 100LL * n));
  const std::vector<Book> books = {
      {Invoices(1500), 1000, 7},
      {onlyInvoices, 1000, 10},
  };
  for (const Book& book : books) {
    SCOPED_TRACE(book.invoices.size());
    enter(book.invoices);
    std::filesystem::resize_file(invoiceBook(), 10 * InvoiceRecord::Length);

    grid().scrollToBottom();
    Draw(grid());
    grid().scrollTo(grid().model()->index(500, 1));
    Draw(grid());
    // Lines never built before the cut. A line the display built to fit its columns (in
    // the book of invoices only its last, the first amount of four digits) keeps the texts
    // of the display, as the totals do.
    EXPECT_EQ(row(500), Empty);
    EXPECT_EQ(row(book.lines - 10), Empty);
    EXPECT_EQ(row(book.lines - 1), Empty);
    EXPECT_EQ(row(book.lines + 1)[0], "Totals") << "the totals of the display stay";
    QApplication::processEvents();
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, kit::FileErrorMessage(records::FileErrorNumber::InputPastEnd));
    EXPECT_EQ(ui.shown[0].style, kit::MsgStyle::Critical);

    reenter();  // the next display shows what the book holds
    EXPECT_EQ(row(book.linesKept), (QStringList{"10", "", "Customer 10", "", "", "$10.00", "$10.00", "$0.10"}));
    EXPECT_EQ(row(book.linesKept + 1)[0], "Totals");
    EXPECT_TRUE(ui.shown.empty());
  }
}

TEST_F(JournalTab, AnInvoiceThatFailsToReadWhileDrawnShowsBlankWithOneMessagePerDisplay) {
  enter(Invoices(3000));
  sys.fail(Call::Pread, EIO);
  grid().scrollToBottom();
  Draw(grid());
  grid().scrollTo(grid().model()->index(1000, 1));
  Draw(grid());
  EXPECT_EQ(row(1000), Empty);
  QApplication::processEvents();
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, kit::FileErrorMessage(records::FileErrorNumber::DeviceIOError));
  sys.heal();
}

// Copy and Export build the lines from the book in runs; they give what the grid shows,
// cell for cell, as a grid holding the same texts would.
TEST_F(JournalTab, CopyAndExportGiveTheLinesAsTheGridShowsThem) {
  enter({Invoice("Acme, Inc.", 1234567, 50, "INV;1", "2024-03-01"), InvoiceRecord{},
         Invoice("=SUM(A1)", -205050, -49, "\"2\""), Invoice("Caf\xC3\xA9", std::numeric_limits<std::int64_t>::max()),
         Invoice("Beta", -49, 49)});
  const std::string expected = testing_support::CopyOfTheSameTexts(grid(), {5, 6, 7}, state().Money);
  ASSERT_EQ(std::count(expected.begin(), expected.end(), '\n'), 6);
  EXPECT_EQ(testing_support::CopyWholeGrid(grid()), expected);

  // The file's text: the same, in the file's format.
  kit::Grid same(1, 8);
  same.setAmountColumns({5, 6, 7});
  for (int r = 0; r < grid().rows(); ++r)
    for (int c = 0; c < 8; ++c)
      if (!grid().text(r, c).isEmpty()) same.setText(r, c, grid().text(r, c));
  EXPECT_EQ(kit::GridText(grid(), kit::ListedRows(grid()), 0, 7, kit::CommaFile(), state().Money),
            kit::GridText(same, kit::ListedRows(same), 0, 7, kit::CommaFile(), state().Money));
}

// An export goes to its file in pieces as it is made: a long one is the whole text, and a
// book that fails to read after pieces went to the new file leaves the last export as it
// was and nothing beside it, with one message.
TEST_F(JournalTab, ALongExportIsWrittenWholeOrNotAtAll) {
  enter(Invoices(15000));  // 10,000 lines: over 400 KB, pieces of 256 KB
  const std::string file = dir.file("journal.csv");
  testing_support::ExportGrid(grid(), ui, file);
  ASSERT_EQ(ui.shown.size(), 1u);  // the file dialog only
  const std::string text = testing_support::TextOfTheSameTexts(grid(), {5, 6, 7}, kit::CommaFile(), state().Money);
  ASSERT_GT(text.size(), 400000u);
  const auto exported = testing_support::ReadBytes(file);
  EXPECT_EQ(std::string(exported.begin(), exported.end()), "\xEF\xBB\xBF" + text);

  const auto before = records_test::FolderEntries(dir.path());
  sys.fail(Call::Pread, EIO, 20);  // runs of 512 records: about 300 KB are made first
  testing_support::ExportGrid(grid(), ui, file);
  EXPECT_EQ(testing_support::ReadBytes(file), exported);
  EXPECT_EQ(records_test::FolderEntries(dir.path()), before);
  // The grid, drawn again while the disk fails, tells of it in a message of its own.
  const QString told = QString("The list was not exported to %1: %2")
                           .arg(QString::fromStdString(file), kit::FileErrorMessage(records::FileErrorNumber::DeviceIOError));
  ASSERT_FALSE(ui.shown.empty());
  EXPECT_EQ(ui.shown.back().text, told);
  EXPECT_EQ(std::count_if(ui.shown.begin(), ui.shown.end(), [&](const auto& shown) { return shown.text == told; }), 1);
  sys.heal();
}

// The pieces of a long export are written while the next are made: a write that fails
// meanwhile ends the export with one message, the last export as it was and nothing
// beside it.
TEST_F(JournalTab, AWriteFailingWhileALongExportIsMadeLeavesTheLastExport) {
  enter(Invoices(30000));  // 20,000 lines: over 800 KB, pieces of 256 KB
  const std::string file = dir.file("journal.csv");
  testing_support::ExportGrid(grid(), ui, file);
  ASSERT_EQ(ui.shown.size(), 1u);  // the file dialog only
  const auto exported = testing_support::ReadBytes(file);
  ASSERT_GT(exported.size(), 800000u);

  const auto before = records_test::FolderEntries(dir.path());
  const std::size_t shownBefore = ui.shown.size();
  const int writes = sys.calls(Call::Pwrite);
  sys.fail(Call::Pwrite, EIO);  // the first piece, while the second is made
  testing_support::ExportGrid(grid(), ui, file);
  EXPECT_EQ(sys.calls(Call::Pwrite), writes + 1) << "nothing is written after the failure";
  sys.heal();
  EXPECT_EQ(testing_support::ReadBytes(file), exported);
  EXPECT_EQ(records_test::FolderEntries(dir.path()), before);
  const QString told = QString("The list was not exported to %1: %2")
                           .arg(QString::fromStdString(file), kit::FileErrorMessage(records::FileErrorNumber::DeviceIOError));
  ASSERT_EQ(ui.shown.size(), shownBefore + 2);  // the file dialog, then the message
  EXPECT_EQ(ui.shown.back().text, told);
}

// A long list is made in parts of lines on several threads, each taking the next part not
// begun: Copy gives the parts whole and in order.
TEST_F(JournalTab, ALongCopyIsTheWholeListInOrder) {
  enter(Invoices(15000));  // 10,000 lines: many parts
  const std::string expected = testing_support::CopyOfTheSameTexts(grid(), {5, 6, 7}, state().Money);
  ASSERT_EQ(std::count(expected.begin(), expected.end(), '\n'), 10002);
  EXPECT_EQ(testing_support::CopyWholeGrid(grid()), expected);
}

// The book cut short under the last parts only, whichever thread makes them: no export,
// one message, the last export kept and nothing beside it.
TEST_F(JournalTab, ABookFailingToReadOnTheSecondThreadIsNoExport) {
  std::vector<InvoiceRecord> invoices;
  for (int n = 1; n <= 8192; ++n) invoices.push_back(Invoice("Customer " + std::to_string(n), 100LL * n, n));
  enter(invoices);  // lines 6,001 to 8,192 are cut off below
  const std::string file = dir.file("journal.csv");
  testing_support::ExportGrid(grid(), ui, file);
  ASSERT_EQ(ui.shown.size(), 1u);  // the file dialog only
  const auto exported = testing_support::ReadBytes(file);
  const auto before = records_test::FolderEntries(dir.path());

  std::filesystem::resize_file(invoiceBook(), 6000 * InvoiceRecord::Length);
  testing_support::ExportGrid(grid(), ui, file);
  EXPECT_EQ(testing_support::ReadBytes(file), exported);
  EXPECT_EQ(records_test::FolderEntries(dir.path()), before);
  ASSERT_EQ(ui.shown.size(), 3u);  // the second dialog, then the message
  EXPECT_EQ(ui.shown[2].text, QString("The list was not exported to %1: Input Past End").arg(QString::fromStdString(file)));
}

// `parts` times 4,096 lines: many parts, made on several threads, a few of them made ahead.
std::vector<InvoiceRecord> PartsOfLines(int parts) {
  std::vector<InvoiceRecord> invoices;
  for (int n = 1; n <= parts * 4096; ++n) invoices.push_back(Invoice("Customer " + std::to_string(n), 100LL * n, n));
  return invoices;
}

// A read failing early (under every part) or late (under the last parts only) ends Copy
// and Export alike with one message: the clipboard and the last export as they were.
TEST_F(JournalTab, ABookFailingToReadIsNoCopyAndNoExportWhereverItFails) {
  struct Cut {
    std::int32_t records;
    const char* where;
  };
  for (const Cut cut : {Cut{3000, "under every part from the first"}, Cut{26000, "under part 7 only"}}) {
    SCOPED_TRACE(cut.where);
    enter(PartsOfLines(7));
    const std::string file = dir.file("journal.csv");
    ui.clearShown();
    testing_support::ExportGrid(grid(), ui, file);
    ASSERT_EQ(ui.shown.size(), 1u);  // the file dialog only
    const auto exported = testing_support::ReadBytes(file);
    const auto before = records_test::FolderEntries(dir.path());
    QGuiApplication::clipboard()->setText(QStringLiteral("held before"));

    std::filesystem::resize_file(invoiceBook(), cut.records * InvoiceRecord::Length);
    ui.clearShown();
    grid().clearSelection();
    grid().setFocus();
    QTest::keyClick(&grid(), Qt::Key_C, Qt::ControlModifier);  // Copy, the clipboard not cleared first
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, QString("Input Past End"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("held before"));

    ui.clearShown();
    testing_support::ExportGrid(grid(), ui, file);
    ASSERT_EQ(ui.shown.size(), 2u);  // the dialog, then the message
    EXPECT_EQ(ui.shown[1].text, QString("The list was not exported to %1: Input Past End").arg(QString::fromStdString(file)));
    EXPECT_EQ(testing_support::ReadBytes(file), exported);
    EXPECT_EQ(records_test::FolderEntries(dir.path()), before);
    std::filesystem::remove(file);
  }
}

// A write failing at the first piece while many parts are still to make and a few made
// ahead: the export ends with one message, the other thread told to stop and joined.
TEST_F(JournalTab, AWriteFailingEarlyStopsTheSecondThreadWithPartsStillToMake) {
  enter(PartsOfLines(12));
  const std::string file = dir.file("journal.csv");
  testing_support::ExportGrid(grid(), ui, file);
  const auto exported = testing_support::ReadBytes(file);
  const auto before = records_test::FolderEntries(dir.path());
  ui.clearShown();
  sys.fail(Call::Pwrite, ENOSPC);
  testing_support::ExportGrid(grid(), ui, file);
  sys.heal();
  ASSERT_EQ(ui.shown.size(), 2u);  // the dialog, then the message
  EXPECT_EQ(ui.shown[1].text, QString("The list was not exported to %1: %2")
                                  .arg(QString::fromStdString(file), kit::FileErrorMessage(records::FileErrorNumber::DiskFull)));
  EXPECT_EQ(testing_support::ReadBytes(file), exported);
  EXPECT_EQ(records_test::FolderEntries(dir.path()), before);
}

TEST_F(JournalTab, ABookCutShortBeforeAnExportIsNoExport) {
  enter(Invoices(100));
  std::filesystem::resize_file(invoiceBook(), 50 * InvoiceRecord::Length);
  testing_support::ExportGrid(grid(), ui, dir.file("journal"));

  EXPECT_FALSE(std::filesystem::exists(dir.file("journal.csv")));
  ASSERT_EQ(ui.shown.size(), 2u);  // the file dialog, then the message
  EXPECT_EQ(ui.shown[1].text,
            QString("The list was not exported to %1: Input Past End").arg(QString::fromStdString(dir.file("journal.csv"))));
}

}  // namespace

namespace {

TEST_F(JournalTab, PostingReadsEachLineFromTheBookAsItIsShownOneByOneOrAllInOnePass) {
  std::vector<InvoiceRecord> invoices = Invoices(2000);  // runs of several reads
  invoices[0] = Invoice("Café Müller", 12345, 0, "INV-1", "03/02/2026");  // $1.2345 charges $1.23
  invoices[4] = Invoice("  Spaced Name ", -205050, 0, "", "04/01/2026");
  enter(invoices);

  const std::vector<ledger::PostingLine> all = page().allLines();
  ASSERT_EQ(all.size(), 1334u);
  using ledger::EntryColumn;
  EXPECT_EQ(all[0], (ledger::PostingLine{"Café Müller", {EntryColumn::Charge, "03/02/2026", "Invoice INV-1",
                                                         money::Currency::fromRaw(12300)}}));
  EXPECT_EQ(all[3], (ledger::PostingLine{"Spaced Name", {EntryColumn::Charge, "04/01/2026", "Invoice",
                                                         money::Currency::fromRaw(-205100)}}));
  EXPECT_EQ(all[1333], (ledger::PostingLine{"Customer 2000", {EntryColumn::Charge, "", "Invoice",
                                                              money::Currency::fromRaw(20000000)}}));
  for (int r = 1; r <= 1334; ++r) ASSERT_EQ(page().lineAt(r), all[static_cast<std::size_t>(r - 1)]) << "row " << r;
}

}  // namespace
