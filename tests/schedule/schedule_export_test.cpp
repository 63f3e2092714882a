// The schedule of receivables into a spreadsheet: the exported file and the copied list,
// read back by a CSV reader we did not write.
#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

#include "schedule_tab_fixture.h"
#include "support/grid_moves.h"
#include "support/python_csv.h"

namespace {

using schedule_testing::Account;
using testing_support::Table;

// Accounts a spreadsheet file can trip over, owing amounts in ten-thousandths.
std::vector<records::LedgerRecord> AwkwardAccounts() {
  return {
      Account("Smith, Jones & Co", 12345000),
      Account("\"Best\" Shop; Ltd", -205000),
      Account("=1+2", 0),
      Account("-Minus", 10000),
      Account("Line one\r\nLine two", 20000),
      Account("Crème brûlée Café €", 30000),
  };
}

// What a spreadsheet should find for AwkwardAccounts(), written out by hand.
Table AwkwardSchedule(const QString& point) {
  const auto n = [&point](QString amount) { return amount.replace('.', point); };
  return {
      {"", "Name", "Amount"},
      {"1", "Smith, Jones & Co", n("1234.50")},
      {"2", "\"Best\" Shop; Ltd", n("-20.50")},
      {"3", "'=1+2", n("0.00")},
      {"4", "'-Minus", n("1.00")},
      {"5", "Line one\r\nLine two", n("2.00")},
      {"6", QString::fromUtf8("Crème brûlée Café €"), n("3.00")},
      {"Total", "", n("1220.00")},
  };
}

class ScheduleExport : public schedule_testing::ScheduleTab {
 protected:
  void exportAs(const std::string& name, int filter = 1) { testing_support::ExportGrid(grid(), ui, dir.file(name), filter); }
  Table readBack(const std::string& name, char separator) const {
    return testing_support::ReadCsvFileWithPython(dir.file(name), separator);
  }
};

TEST_F(ScheduleExport, ExportWritesEveryAccountAndTheTotalForACsvReader) {
  enter(AwkwardAccounts());
  exportAs("schedule.csv");
  ASSERT_EQ(ui.shown.size(), 1u) << "the save dialog, and no message";
  EXPECT_EQ(ui.shown[0].dialog.title, "Export Schedule of AR to CSV");
  EXPECT_EQ(readBack("schedule.csv", ','), AwkwardSchedule("."));
}

// A book the window holds is no place for a list, whatever name the save dialog was
// given: the export says why and each book keeps every byte; the next export to a free
// name goes through.
TEST_F(ScheduleExport, AnExportOverABookOpenInTheWindowLeavesTheBookAsItWas) {
  enter(AwkwardAccounts());
  for (const std::string book : {"customers.arl", "sales.iv", "cash.cr"}) {
    SCOPED_TRACE(book);
    const std::vector<unsigned char> before = testing_support::ReadBytes(dir.file(book));
    ui.clearShown();
    exportAs(book);
    EXPECT_EQ(ui.messages(), QStringList{"The list was not exported to " + QString::fromStdString(dir.file(book)) +
                                         ": it is one of the books; choose another name"});
    EXPECT_EQ(testing_support::ReadBytes(dir.file(book)), before);
  }
  ui.clearShown();
  exportAs("schedule.csv");
  EXPECT_TRUE(ui.messages().isEmpty());
  EXPECT_EQ(readBack("schedule.csv", ','), AwkwardSchedule("."));
}

TEST_F(ScheduleExport, CopyPastesAsTheSameCells) {
  enter(AwkwardAccounts());
  QGuiApplication::clipboard()->clear();
  focusOn(&grid());
  QTest::keyClick(&grid(), Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(testing_support::ReadTabTextWithPython(QGuiApplication::clipboard()->text()), AwkwardSchedule("."));
}

// The total of a ledger beyond the money range is shown as it is (with a warning); the
// export carries it exactly too.
TEST_F(ScheduleExport, ATotalBeyondTheMoneyRangeIsExportedExactly) {
  const std::int64_t largest = std::numeric_limits<std::int64_t>::max();
  enter({Account("A", largest), Account("B", largest)});
  ASSERT_EQ(ui.messages().size(), 1) << "the fill's warning";
  ui.clearShown();
  exportAs("schedule.csv");
  EXPECT_EQ(readBack("schedule.csv", ','), (Table{{"", "Name", "Amount"},
                                                   {"1", "A", "922337203685477.58"},
                                                   {"2", "B", "922337203685477.58"},
                                                   {"Total", "", "1844674407370955.16"}}));
  EXPECT_TRUE(ui.messages().isEmpty());
}

class GermanScheduleExport : public ScheduleExport {
 protected:
  GermanScheduleExport() { moneyLocale = "de_DE"; }
};

TEST_F(GermanScheduleExport, TheSemicolonFilterReadsTheLocaleMoneyAndWritesDecimalCommas) {
  enter(AwkwardAccounts());
  ASSERT_EQ(grid().text(1, 2), QString::fromUtf8("1.234,50\u00A0€")) << "the grid shows German money";
  exportAs("schedule.csv", 2);
  EXPECT_EQ(readBack("schedule.csv", ';'), AwkwardSchedule(","));
}

}  // namespace
