// The rows and totals of the aged list, read from a ledger file as the window reads them.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QLocale>
#include <random>

#include "report_ledgers.h"
#include "reports/aged_lines.h"
#include "reports/aged_list.h"
#include "reports/ledger_reading.h"
#include "schedule/schedule_rows.h"
#include "support/temp_dir.h"
#include "support/window_fixture.h"

namespace {

using money::Currency;
using report_testing::Account;
using report_testing::AsOf;
using report_testing::Cents;
using report_testing::InCents;
using reports::AgedRow;

// Built on first use and shared by the tests. The locale is fixed to en_US so that dates such as
// 03/02/2026 are read month first whatever the machine is set to.
const reports::DateReader& Dates() {
  static const reports::DateReader dates{QLocale(QStringLiteral("en_US"))};
  return dates;
}

// Widths for a list that is not shown: one unit a byte.
class ByteWidths : public kit::CodePageMeasure {
 public:
  // Returns the same width for both parts of the estimate, so the reading needs no font.
  Estimate estimate(std::string_view bytes) override {
    const auto width = static_cast<std::int64_t>(bytes.size()) * Unit;
    return {width, width};
  }
};

// The whole list of records 1 to `count` of an open ledger file, names and all, read
// through the lines the window shows.
reports::AgedList ReadAgedList(const records::RecordFile& file, std::int32_t count, QDate asOf,
                               const reports::DateReader& dates) {
  // The widths and the lines object last only for this call, so the list is returned by value.
  ByteWidths widths;
  // The list holds amounts, not their texts: any locale will do.
  return reports::ReadAgedLines(file, count, asOf, dates, widths, money::MoneyLocale("en_US"))->list();
}

// The list of a ledger file that holds `accounts`, read as the window reads it.
reports::AgedList BuildAgedList(const std::vector<records::LedgerRecord>& accounts, QDate asOf,
                                const reports::DateReader& dates) {
  // The directory goes away on return, so the list must be complete by then. Being declared first,
  // it is also destroyed last, after the ledger file has been closed.
  testing_support::TempDir dir;
  testing_support::WriteLedgerFile(dir.file("ledger.arl"), accounts);
  const reports::LedgerReading ledger = reports::OpenLedgerForReading(dir.file("ledger.arl"), records::RealSysCalls());
  return ReadAgedList(ledger.file, ledger.count, asOf, dates);
}

// Amounts are in cents, charge first and then credit. Between them the accounts cover a name
// padded with blanks, a balance that comes to zero, a forward amount, a credit balance and an
// empty account.
std::vector<records::LedgerRecord> FiveAccounts() {
  return {
      Account("  Harbor Bakery  ", {{"12/01/2025", "Invoice 1001", 10000}, {"03/20/2026", "Invoice 1007", 2500}}),
      Account("Paid Up Ltd.", {{"01/05/2026", "Invoice 1002", 5000}, {"02/01/2026", "Check 12", 0, 5000}}),
      Account("Elm Street Cafe", {{"02/20/2026", "Invoice 1040", 18900}}, /*forwardCents=*/15000),
      Account("Overpaid Inc.", {{"03/02/2026", "Invoice 1050", 4000}, {"03/10/2026", "Check 99", 0, 6000}}),
      report_testing::Account("", {}),  // a blank account owes nothing
  };
}

TEST(AgedList, ListsEveryAccountWithAnAmountWithItsRecordNumberAndExactTotals) {
  const reports::AgedList list = BuildAgedList(FiveAccounts(), AsOf, Dates());
  // Numbers 2 and 5 are absent because nothing is owed there, and the others keep their place in
  // the file. Number 4 shows that a negative balance is still listed: 4000 - 6000 = -2000. The
  // forward amount of 15000 on number 3 is not added to its 18900.
  const std::vector<AgedRow> rows = {
      {1, "Harbor Bakery", InCents(2500, 0, 0, 10000, 0), Cents(12500)},
      {3, "Elm Street Cafe", InCents(0, 18900, 0, 0, 0), Cents(18900)},
      {4, "Overpaid Inc.", InCents(-2000, 0, 0, 0, 0), Cents(-2000)},
  };
  EXPECT_EQ(list.rows, rows);
  // Totals are in raw units, 100 to a cent. The first bucket is 2500 - 2000 = 500 cents, or 50000;
  // all buckets together make 500 + 18900 + 10000 = 29400 cents.
  const std::array<money::ExactSum, reports::BucketCount> totals = {50000, 18900 * 100, 0, 10000 * 100, 0};
  EXPECT_TRUE(list.bucketTotals == totals);
  EXPECT_TRUE(list.total == 29400 * 100);
  EXPECT_EQ(list.asOf, AsOf);
}

TEST(AgedList, CellsShowTheLocaleMoneyFormAndTheTotalsRow) {
  const money::MoneyLocale usd("en_US");
  const reports::AgedList list = BuildAgedList(FiveAccounts(), AsOf, Dates());
  QStringList headings, first, credit, totals;
  // Goes through the columns once for the headings, two rows and the totals line. Index 2 in rows
  // is record 4, since rows holds only the listed accounts.
  for (int c = 0; c < reports::AgedColumnCount; ++c) {
    headings << reports::AgedHeading(c);
    first << reports::AgedCell(list.rows[0], c, usd);
    credit << reports::AgedCell(list.rows[2], c, usd);
    totals << reports::AgedTotalCell(list, c, usd);
  }
  EXPECT_EQ(headings, (QStringList{"Account", "Name", "Current", "31–60 Days", "61–90 Days", "Over 90 Days", "Undated",
                                   "Total"}));
  EXPECT_EQ(first, (QStringList{"1", "Harbor Bakery", "$25.00", "$0.00", "$0.00", "$100.00", "$0.00", "$125.00"}));
  EXPECT_EQ(credit, (QStringList{"4", "Overpaid Inc.", "($20.00)", "$0.00", "$0.00", "$0.00", "$0.00", "($20.00)"}));
  EXPECT_EQ(totals, (QStringList{"Total", "", "$5.00", "$189.00", "$0.00", "$100.00", "$0.00", "$294.00"}));
  // Totals beyond the range of one amount are written exactly.
  reports::AgedList beyond;
  // Twice INT64_MAX is 18446744073709551614 raw units. At 10000 to the dollar that is
  // 1844674407370955.1614, shown to the cent. The sum needs a type wider than 64 bits.
  beyond.total = money::ExactSum(INT64_MAX) * 2;
  EXPECT_EQ(reports::AgedTotalCell(beyond, reports::AgedColumnCount - 1, usd), "$1,844,674,407,370,955.16");
}

// Checks two separate computations against each other: the aged list, read back from a file, and
// the schedule, built from the same accounts in memory.
TEST(AgedList, TheTotalIsTheScheduleTotalForManyRandomLedgers) {
  const money::MoneyLocale usd("en_US");
  // A fixed seed, so a failing ledger number can be reproduced with the same standard library.
  std::mt19937 random(7);
  for (int ledger = 0; ledger < 300; ++ledger) {
    std::vector<records::LedgerRecord> accounts;
    const int count = std::uniform_int_distribution<int>(0, 40)(random);
    for (int n = 0; n < count; ++n) {
      std::vector<report_testing::Line> lines;
      for (int l = std::uniform_int_distribution<int>(0, 5)(random); l > 0; --l) {
        // From 200 days before the closing day to 10 days after it, so all the dated buckets are
        // reached and some entries lie in the future.
        const QDate day = AsOf.addDays(std::uniform_int_distribution<int>(-200, 10)(random));
        lines.push_back({day.toString(QStringLiteral("MM/dd/yyyy")).toStdString(), "",
                         std::uniform_int_distribution<std::int64_t>(-50000, 900000)(random),
                         std::uniform_int_distribution<std::int64_t>(-5000, 400000)(random)});
      }
      accounts.push_back(Account("Customer " + std::to_string(n), lines));
      // Now and then a fifth balance at the edge of the range.
      if (std::uniform_int_distribution<int>(0, 9)(random) == 0) accounts.back().Entries[4].Balance = Currency::max();
    }
    const reports::AgedList list = BuildAgedList(accounts, AsOf, Dates());
    const schedule::Schedule schedule = schedule::BuildSchedule(accounts, usd);
    ASSERT_EQ(reports::AgedTotalCell(list, reports::AgedColumnCount - 1, usd).toStdString(), schedule.total)
        << "ledger " << ledger;
    // The buckets must add up to the total exactly, so no amount is dropped or counted twice on
    // its way into them.
    money::ExactSum ofBuckets = 0;
    for (const money::ExactSum b : list.bucketTotals) ofBuckets += b;
    ASSERT_TRUE(ofBuckets == list.total) << "ledger " << ledger;
  }
}

TEST(AgedList, ReadsALedgerFileOfTenThousandAccountsOrNoneWithoutWritingIt) {
  testing_support::TempDir dir;
  std::vector<records::LedgerRecord> accounts;
  for (int n = 1; n <= 10000; ++n)
    accounts.push_back(Account("Customer " + std::to_string(n), {{"01/15/2026", "Sale", n % 3 == 0 ? 0 : 100 * n}}));
  testing_support::WriteLedgerFile(dir.file("big.arl"), accounts);
  testing_support::WriteBytes(dir.file("empty.arl"), {});
  // Only a reader can open them.
  ASSERT_EQ(::chmod(dir.file("big.arl").c_str(), 0444), 0);
  // Taking away write permission makes an open for writing fail for an ordinary user, so the
  // reading has to ask for read access only.
  ASSERT_EQ(::chmod(dir.file("empty.arl").c_str(), 0444), 0);
  const std::vector<unsigned char> before = testing_support::ReadBytes(dir.file("big.arl"));

  const reports::LedgerReading big = reports::OpenLedgerForReading(dir.file("big.arl"), records::RealSysCalls());
  EXPECT_EQ(big.count, 10000);
  const reports::AgedList list = ReadAgedList(big.file, big.count, AsOf, Dates());
  // Every third account has a sale of 0 and is left out: 10000 - 3333 = 6667 rows.
  EXPECT_EQ(list.rows.size(), 10000u - 10000u / 3);
  EXPECT_EQ(list.rows.back().recordNumber, 10000);
  // 10000 is not a multiple of 3, so the last account is listed, with 100 * 10000 = 1000000 cents.
  // At 75 days it belongs in the 61–90 bucket, index 2.
  EXPECT_EQ(list.rows.back().buckets[2], Cents(1000000));  // 75 days
  EXPECT_EQ(testing_support::ReadBytes(dir.file("big.arl")), before);

  // An empty ledger holds one blank account, which owes nothing.
  const reports::LedgerReading empty = reports::OpenLedgerForReading(dir.file("empty.arl"), records::RealSysCalls());
  // The count is 1 although the file has no bytes, so the one record read lies beyond its end and
  // comes back blank. The file must still be empty afterwards.
  EXPECT_EQ(empty.count, 1);
  EXPECT_TRUE(ReadAgedList(empty.file, empty.count, AsOf, Dates()).rows.empty());
  EXPECT_EQ(testing_support::ReadBytes(dir.file("empty.arl")).size(), 0u);

  // A ledger that is gone is not made again.
  EXPECT_THROW(reports::OpenLedgerForReading(dir.file("gone.arl"), records::RealSysCalls()), records::FileError);
  EXPECT_FALSE(std::filesystem::exists(dir.file("gone.arl")));
}

}  // namespace
