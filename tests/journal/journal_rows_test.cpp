// The journal lines and totals built from invoice records.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "invoice_builder.h"
#include "journal/journal_rows.h"
#include "support/temp_dir.h"
#include "support/us_money.h"

namespace {

using testing_support::UsMoney;
using journal::BuildJournal;
using journal::DollarText;
using journal::ExactSum;
using journal::Journal;
using journal::JournalLine;
using journal::JournalTotals;
using journal::ReadJournal;
using journal_testing::Invoice;
using money::Currency;
using records::InvoiceRecord;

// Record numbers in line order, so one comparison shows both which records got a line and that
// their order held.
std::vector<std::int32_t> Numbers(const Journal& j) {
  std::vector<std::int32_t> numbers;
  for (const JournalLine& line : j.lines) numbers.push_back(line.recordNumber);
  return numbers;
}

TEST(JournalRows, AnEmptyFileGivesNoLinesAndZeroTotals) {
  // The record list is empty, yet the totals are still formatted amounts, not empty strings.
  const Journal j = BuildJournal({}, UsMoney());
  EXPECT_TRUE(j.lines.empty());
  EXPECT_EQ(j.totals, (JournalTotals{"$0.00", "$0.00", "$0.00"}));
}

TEST(JournalRows, ALineHoldsTheTrimmedTextsAndTheAmountsInDollars) {
  const Journal j =
      BuildJournal({Invoice("  Acme Trading ", 12345000, 740700, " INV-7 ", " 2024-03-15 ")}, UsMoney());
  ASSERT_EQ(j.lines.size(), 1u);
  // Raw amounts count ten-thousandths of a dollar: 12345000 is $1234.50 and 740700 is $74.07. The
  // last field is the charge as a number, the sales amount without the tax.
  EXPECT_EQ(j.lines[0], (JournalLine{1, "2024-03-15", "Acme Trading", "INV-7", "$1234.50", "$74.07", money::Currency::fromRaw(12345000)}));
}

TEST(JournalRows, BlankCustomersAreSkippedAndLinesKeepTheirRecordNumbers) {
  // The second record has spaces for a customer but carries $99.00 of sales and of tax, so
  // counting it by mistake would change the totals below. The default-built fourth record covers a
  // blank at the end of the list. Numbering counts skipped records too, which gives 1 and 3.
  const Journal j = BuildJournal({Invoice("First", 1000000, 60000), Invoice("   ", 990000, 990000),
                                  Invoice("Third", 500000, 30000), InvoiceRecord{}},
                                 UsMoney());
  EXPECT_EQ(Numbers(j), (std::vector<std::int32_t>{1, 3}));
  // A skipped record adds nothing to the totals.
  EXPECT_EQ(j.totals, (JournalTotals{"$159.00", "$150.00", "$9.00"}));
}

TEST(JournalRows, TotalsAreSalesTaxAndTheirSumWhileLinesShowTheInvoiceTotals) {
  const Journal j = BuildJournal({Invoice("A", 1000000, 60000), Invoice("B", 500000, 30000)}, UsMoney());
  ASSERT_EQ(j.lines.size(), 2u);
  // A line's amount is the sales figure alone, with the tax in its own field. The two are joined
  // only in the ar total: $150.00 + $9.00 = $159.00.
  EXPECT_EQ(j.lines[0].amount, "$100.00");
  EXPECT_EQ(j.lines[1].amount, "$50.00");
  EXPECT_EQ(j.lines[0].tax, "$6.00");
  EXPECT_EQ(j.totals.sales, "$150.00");
  EXPECT_EQ(j.totals.tax, "$9.00");
  EXPECT_EQ(j.totals.ar, "$159.00");
}

TEST(JournalRows, AnInvoiceWithoutAFirstLineDateIsListedInFull) {
  // The undated invoice sits between two dated ones, so the checks cover its own line, the line
  // after it and the sum $1.00 + $2.00 + $3.00. The date "d" is no date at all and still gets a
  // line.
  const Journal j = BuildJournal(
      {Invoice("A", 10000, 0, "1", "2024-01-01"), Invoice("B", 20000, 0, "2", ""), Invoice("C", 30000, 0, "3", "d")},
      UsMoney());
  ASSERT_EQ(j.lines.size(), 3u);
  EXPECT_EQ(j.lines[1], (JournalLine{2, "", "B", "2", "$2.00", "$0.00", money::Currency::fromRaw(20000)}));
  EXPECT_EQ(j.lines[2].account, "C");
  EXPECT_EQ(j.totals.sales, "$6.00");
}

TEST(JournalRows, AmountsAreRoundedToCentsHalfAwayFromZero) {
  // With four decimals held and two shown, the last two decide: 12350 is 1.2350 and goes up to
  // $1.24, while 12349 is 1.2349 and stays at $1.23. Negatives mirror this, except that -1 rounds
  // to zero and must show no minus sign. The two limits end in .5807 and .5808, so both show .58.
  struct Case {
    std::int64_t raw;
    const char* text;
  } const cases[] = {
      {0, "$0.00"},         {12345000, "$1234.50"}, {12350, "$1.24"},   {12349, "$1.23"},
      {-12350, "-$1.24"},   {-200000, "-$20.00"},   {-1, "$0.00"},      {5000, "$0.50"},
      {std::numeric_limits<std::int64_t>::max(), "$922337203685477.58"},
      {std::numeric_limits<std::int64_t>::min(), "-$922337203685477.58"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.raw);
    // The same raw value serves as sales and as tax, so both columns go through the rounding. With
    // a single invoice the sales total must equal its line.
    const Journal j = BuildJournal({Invoice("A", c.raw, c.raw)}, UsMoney());
    EXPECT_EQ(j.lines.at(0).amount, c.text);
    // The charge is the rounded amount, not the raw one: 12350 shows as $1.24 and charges 12400.
    EXPECT_EQ(j.lines.at(0).charge, journal::AmountFromDollarText(c.text)) << "a posting charges what is shown";
    EXPECT_EQ(j.lines.at(0).tax, c.text);
    EXPECT_EQ(j.totals.sales, c.text);
  }
}

// Amounts at the ends of the money range: the totals neither wrap nor fail, they are the
// exact sums.
TEST(JournalRows, TotalsBeyondTheMoneyRangeAreStillExact) {
  const std::int64_t max = std::numeric_limits<std::int64_t>::max();
  const std::int64_t min = std::numeric_limits<std::int64_t>::min();
  // Each column's sum needs more than 64 bits. The ar total combines all four amounts, which
  // nearly cancel to -2, and that again shows as zero without a sign.
  const Journal j = BuildJournal({Invoice("A", max, min), Invoice("B", max, min)}, UsMoney());
  EXPECT_EQ(j.totals.sales, "$1844674407370955.16");  // 2 * (2^63 - 1) ten-thousandths
  EXPECT_EQ(j.totals.tax, "-$1844674407370955.16");   // -2^64 ten-thousandths
  EXPECT_EQ(j.totals.ar, "$0.00");                    // two ten-thousandths below zero
}

TEST(SalePosting, IsAChargeOfTheLineDescribedByItsInvoiceNumber) {
  const money::Currency amount = money::Currency::fromRaw(530000);
  EXPECT_EQ(journal::SalePosting("03/15/2026", "1042", amount),
            (ledger::Posting{ledger::EntryColumn::Charge, "03/15/2026", "Invoice 1042", amount}));
  // Without an invoice number the description is the bare word, with no trailing space, and an
  // empty date passes through unchanged.
  EXPECT_EQ(journal::SalePosting("", "", amount),
            (ledger::Posting{ledger::EntryColumn::Charge, "", "Invoice", amount}));
}

TEST(DollarText, BeyondTheMoneyRangeRoundsHalfAwayFromZeroLikeTheFormatPattern) {
  // The conversion to ExactSum comes before the addition; adding 1 to the 64-bit maximum itself
  // would overflow.
  const ExactSum above = ExactSum(std::numeric_limits<std::int64_t>::max()) + 1;  // ...477.5808
  struct Case {
    ExactSum value;
    const char* text;
  } const cases[] = {
      {above, "$922337203685477.58"},
      {above + 42, "$922337203685477.59"},  // .5850: a half cent, away from zero
      {above + 41, "$922337203685477.58"},  // .5849
      {-above - 42, "-$922337203685477.59"},
      {-above - 1, "-$922337203685477.58"},
      {ExactSum(1) << 100, "$126765060022822940149670320.54"},  // 2^100 / 10^4 = ...320.5376
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(DollarText(c.value, UsMoney()), c.text);
  }
}

// Reading a journal amount back: the pattern's own texts, and nothing else.
TEST(AmountFromDollarText, ReadsThePatternsTextsAndRefusesEveryOther) {
  // An empty raw means the text must be refused. The upper limit falls between two cents: .58 is
  // 9223372036854775800, just under the 64-bit maximum ending in 5807, while .59 would end in
  // 5900. Cents may be left out altogether, as in $7, but a point needs digits on both sides, and
  // a minus goes before the dollar sign.
  struct Case {
    const char* text;
    std::optional<std::int64_t> raw;
  } const cases[] = {
      {"$1234.50", 12345000},
      {"-$20.50", -205000},
      {"$0.00", 0},
      {"$7", 70000},
      {"$922337203685477.58", 9223372036854775800},
      {"-$922337203685477.58", -9223372036854775800},
      {"$922337203685477.59", std::nullopt},  // beyond the money range
      {"$999999999999999.99", std::nullopt},
      {"$1,234.50", std::nullopt},  // the pattern never groups
      {"1234.50", std::nullopt},
      {"$1234,50", std::nullopt},
      {"$-5.00", std::nullopt},
      {"$12.", std::nullopt},
      {"$.5", std::nullopt},
      {"$", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::optional<money::Currency> amount = journal::AmountFromDollarText(c.text);
    // Both sides must agree on having a value before either is read; this stops the test on a
    // mismatch, so the dereference of the expected raw below is valid.
    ASSERT_EQ(amount.has_value(), c.raw.has_value());
    if (amount) {
      EXPECT_EQ(amount->raw(), *c.raw);
    }
  }
}

TEST(JournalRows, TheDollarPatternIgnoresTheLocalesDecimalComma) {
  // German formatting would write a decimal comma, yet the line and the total must keep the point.
  // The ar total is 12345000 + 740700 = 13085700, or $1308.57.
  const money::MoneyLocale german("de_DE");
  const Journal j = BuildJournal({Invoice("A", 12345000, 740700)}, german);
  EXPECT_EQ(j.lines.at(0).amount, "$1234.50");
  EXPECT_EQ(j.totals.ar, "$1308.57");
}

// Reading the file in runs of records: every record once, in order, across the runs.
TEST(ReadJournal, ReadsEveryRecordInOrderAcrossItsRuns) {
  testing_support::TempDir dir;
  // Two full runs and a short one of 6 records, so the read crosses two run boundaries and ends on
  // a partly filled run.
  const int count = 2 * journal::RecordsPerRead + 6;
  std::vector<unsigned char> bytes;
  for (int i = 1; i <= count; ++i) {
    // Record i is named for its number and sells for i dollars, so a lost, repeated or swapped
    // record shows up in the names, and the total has a closed form.
    const auto record = Invoice("C" + std::to_string(i), 10000 * i).encode();
    for (std::byte b : record) bytes.push_back(static_cast<unsigned char>(b));
  }
  testing_support::WriteBytes(dir.file("sales.iv"), bytes);
  const records::RecordFile file(dir.file("sales.iv"), InvoiceRecord::Length);

  InvoiceRecord last;
  const Journal j = ReadJournal(file, count, UsMoney(), last);

  // The size is settled first because the loop indexes the lines by record number less one.
  ASSERT_EQ(j.lines.size(), static_cast<std::size_t>(count));
  for (int i = 1; i <= count; ++i) {
    ASSERT_EQ(j.lines[i - 1].recordNumber, i);
    ASSERT_EQ(j.lines[i - 1].account, "C" + std::to_string(i));
  }
  // The sum of 1 to count in whole dollars, hence the fixed cents.
  EXPECT_EQ(j.totals.sales, "$" + std::to_string(count * (count + 1) / 2) + ".00");
  EXPECT_EQ(last.CustomerName.trimmed(), "C" + std::to_string(count));
}

// 850 bytes are 1.5 records, counted as 2: the second keeps the bytes it has (its
// customer) and reads blank past the end (its amounts zero).
TEST(ReadJournal, APartialLastRecordReadsItsBytesAndBlanksForTheRest) {
  testing_support::TempDir dir;
  std::vector<unsigned char> bytes;
  for (const InvoiceRecord& r : {Invoice("Whole", 10000, 600), Invoice("Cut Short", 990000, 990000, "N-2")}) {
    for (std::byte b : r.encode()) bytes.push_back(static_cast<unsigned char>(b));
  }
  // Cuts into the second record before its amounts. They were $99.00 each, so any read of them
  // would show in the totals.
  bytes.resize(850);
  testing_support::WriteBytes(dir.file("sales.iv"), bytes);
  const records::RecordFile file(dir.file("sales.iv"), InvoiceRecord::Length);
  // The exact rule counts the partial record as a whole one; ReadJournal is given this count and
  // reads that many records.
  const std::int32_t count = records::RecordCountFromSize(850, InvoiceRecord::Length, records::CountRule::Exact);
  ASSERT_EQ(count, 2);

  InvoiceRecord last;
  const Journal j = ReadJournal(file, count, UsMoney(), last);

  ASSERT_EQ(j.lines.size(), 2u);
  EXPECT_EQ(j.lines[1], (JournalLine{2, "", "Cut Short", "N-2", "$0.00", "$0.00", money::Currency()}));
  // Only the whole record contributes: $1.00 of sales and $0.06 of tax.
  EXPECT_EQ(j.totals, (JournalTotals{"$1.06", "$1.00", "$0.06"}));
}

TEST(ReadJournal, AnEmptyFileLeavesTheLastRecordAlone) {
  testing_support::TempDir dir;
  testing_support::WriteBytes(dir.file("sales.iv"), {});
  const records::RecordFile file(dir.file("sales.iv"), InvoiceRecord::Length);
  // The last record is an output that ReadJournal fills from what it reads. With a count of 0
  // nothing is read, so the caller's earlier value must survive.
  InvoiceRecord last = Invoice("Kept", 1);
  const Journal j = ReadJournal(file, 0, UsMoney(), last);
  EXPECT_TRUE(j.lines.empty());
  EXPECT_EQ(last.CustomerName.trimmed(), "Kept");
}

}  // namespace
