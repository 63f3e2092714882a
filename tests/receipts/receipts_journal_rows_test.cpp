// The cash receipts journal's lines and totals built from receipt records.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "receipts/receipts_journal_rows.h"
#include "receipts_tab_fixture.h"
#include "records/record_file.h"
#include "support/temp_dir.h"
#include "support/us_money.h"

namespace receipts {
// Failure messages show a line as its texts.
void PrintTo(const ReceiptLine& line, std::ostream* out) {
  *out << '{' << line.date << " | " << line.account << " | " << line.invoiceNumber << " | " << line.arCredit
       << " | " << line.cashDebit << '}';
}
}  // namespace receipts

namespace {

using testing_support::UsMoney;
using receipts::BuildReceiptsJournal;
using receipts::ReadReceiptsJournal;
using receipts::ReceiptLine;
using receipts::ReceiptsJournal;
using receipts_testing::Receipt;
using records::CashReceiptRecord;

TEST(ReceiptsJournalRows, ThreeReceiptsGiveThreeLinesAndTheirTotals) {
  const ReceiptsJournal j = BuildReceiptsJournal(
      {Receipt("Alpha", 1000000, 1000000), Receipt("Beta", 2505000, 2505000), Receipt("Gamma", 0, 0)}, UsMoney());
  ASSERT_EQ(j.lines.size(), 3u);
  EXPECT_EQ(j.lines[1], (ReceiptLine{"", "Beta", "", "$250.50", "$250.50", money::Currency::fromRaw(2505000)}));
  EXPECT_EQ(j.lines[2].arCredit, "$0.00");
  EXPECT_EQ(j.arCreditTotal, "$350.50");
  EXPECT_EQ(j.cashDebitTotal, "$350.50");
}

TEST(ReceiptsJournalRows, ALineHoldsTheTrimmedTextsAndBothAmountsInTheMoneyFormat) {
  const ReceiptsJournal j =
      BuildReceiptsJournal({Receipt("  Riraz Azevevir ", 12345000, -200000, " 2024-04-02 ", " INV-7 ")}, UsMoney());
  ASSERT_EQ(j.lines.size(), 1u);
  EXPECT_EQ(j.lines[0], (ReceiptLine{"2024-04-02", "Riraz Azevevir", "INV-7", "$1,234.50", "($20.00)", money::Currency::fromRaw(12345000)}));
  EXPECT_EQ(j.arCreditTotal, "$1,234.50");
  EXPECT_EQ(j.cashDebitTotal, "($20.00)");
}

// A posting pays what the journal shows: the AR credit to the cent, halves away from zero.
TEST(ReceiptsJournalRows, ALinesPaymentIsItsCreditToTheCent) {
  const ReceiptsJournal j = BuildReceiptsJournal(
      {Receipt("A", 12345049, 0), Receipt("B", 12345050, 0), Receipt("C", -12345050, 0)}, UsMoney());
  ASSERT_EQ(j.lines.size(), 3u);
  EXPECT_EQ(j.lines[0].arCredit, "$1,234.50");
  EXPECT_EQ(j.lines[0].payment.raw(), 12345000);
  EXPECT_EQ(j.lines[1].arCredit, "$1,234.51");
  EXPECT_EQ(j.lines[1].payment.raw(), 12345100);
  EXPECT_EQ(j.lines[2].payment.raw(), -12345100);
}

TEST(PaymentPosting, IsAPaymentDescribedByTheInvoiceItPays) {
  const money::Currency amount = money::Currency::fromRaw(455000);
  EXPECT_EQ(receipts::PaymentPosting("03/20/2026", "1042", amount),
            (ledger::Posting{ledger::EntryColumn::Payment, "03/20/2026", "Payment, invoice 1042", amount}));
  EXPECT_EQ(receipts::PaymentPosting("03/20/2026", "", amount),
            (ledger::Posting{ledger::EntryColumn::Payment, "03/20/2026", "Payment", amount}));
}

// A blank receipt is a receipt all the same: every record keeps its line, so line i is
// always record i.
TEST(ReceiptsJournalRows, BlankReceiptsAreListed) {
  const ReceiptsJournal j = BuildReceiptsJournal({CashReceiptRecord{}, Receipt("Two", 10000, 0)}, UsMoney());
  ASSERT_EQ(j.lines.size(), 2u);
  EXPECT_EQ(j.lines[0], (ReceiptLine{"", "", "", "$0.00", "$0.00", money::Currency::fromRaw(0)}));
  EXPECT_EQ(j.lines[1].account, "Two");
}

TEST(ReceiptsJournalRows, NoReceiptsGiveZeroTotals) {
  const ReceiptsJournal j = BuildReceiptsJournal({}, UsMoney());
  EXPECT_TRUE(j.lines.empty());
  EXPECT_EQ(j.arCreditTotal, "$0.00");
  EXPECT_EQ(j.cashDebitTotal, "$0.00");
}

struct TotalCase {
  const char* name;
  std::vector<std::int64_t> amounts;  // ten-thousandths, each receipt's credit and debit
  const char* total;
  friend void PrintTo(const TotalCase& c, std::ostream* out) { *out << c.name; }
};

class ReceiptsJournalTotal : public ::testing::TestWithParam<TotalCase> {};

// The totals are exact: no cent is lost to floating point, and the money range is no
// limit.
TEST_P(ReceiptsJournalTotal, IsTheExactSumRoundedToCentsHalfAwayFromZero) {
  std::vector<CashReceiptRecord> receipts;
  for (std::int64_t amount : GetParam().amounts) receipts.push_back(Receipt("R", amount, amount));
  const ReceiptsJournal j = BuildReceiptsJournal(receipts, UsMoney());
  EXPECT_EQ(j.arCreditTotal, GetParam().total);
  EXPECT_EQ(j.cashDebitTotal, GetParam().total);
}

constexpr std::int64_t Max = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t Min = std::numeric_limits<std::int64_t>::min();

INSTANTIATE_TEST_SUITE_P(
    Sums, ReceiptsJournalTotal,
    ::testing::Values(
        // 100,000,000,000,000.01 has no exact double: summed as doubles it gives .03.
        TotalCase{"CentsOfLargeAmounts", {1000000000000000100, 1000000000000000100}, "$200,000,000,000,000.02"},
        TotalCase{"TenthsAddUp", std::vector<std::int64_t>(10, 1000), "$1.00"},
        TotalCase{"HalfACentAwayFromZero", {50, 50, 25}, "$0.01"},
        TotalCase{"NegativeHalfACent", {-125}, "($0.01)"},
        TotalCase{"BeyondTheTopOfTheRange", {Max, Max}, "$1,844,674,407,370,955.16"},
        TotalCase{"BeyondTheBottomOfTheRange", {Min, Min}, "($1,844,674,407,370,955.16)"},
        TotalCase{"CreditsAndRefundsCancel", {Max, Min, 1}, "$0.00"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReceiptsJournalRows, AmountsFollowTheLocalesMoneyFormat) {
  const money::MoneyLocale german("de_DE");
  const ReceiptsJournal j = BuildReceiptsJournal({Receipt("A", 12345000, -200000)}, german);
  EXPECT_EQ(j.lines.at(0).arCredit, money::FormatText("1234.5", "Currency", german));
  EXPECT_EQ(j.lines.at(0).arCredit, "1.234,50\u00a0€");
  EXPECT_EQ(j.cashDebitTotal, money::FormatText("-20", "Currency", german));
}

// 167 bytes are 1.5 records and a little, counted as 2: the second keeps the bytes it has
// (its date and the start of its account) and reads blank past the end (its amounts zero).
TEST(ReadReceiptsJournal, APartialLastRecordReadsItsBytesAndBlanksForTheRest) {
  testing_support::TempDir dir;
  std::vector<unsigned char> bytes;
  for (const CashReceiptRecord& r : {Receipt("Whole", 10000, 20000), Receipt("Cut Short", 990000, 990000, "D-2")}) {
    for (std::byte b : r.encode()) bytes.push_back(static_cast<unsigned char>(b));
  }
  bytes.resize(167);  // the second record ends 26 bytes into its account
  testing_support::WriteBytes(dir.file("cash.cr"), bytes);
  const records::RecordFile file(dir.file("cash.cr"), CashReceiptRecord::Length);
  const std::int32_t count = records::RecordCountFromSize(167, CashReceiptRecord::Length, records::CountRule::Exact);
  ASSERT_EQ(count, 2);

  const ReceiptsJournal j = ReadReceiptsJournal(file, count, UsMoney());

  ASSERT_EQ(j.lines.size(), 2u);
  EXPECT_EQ(j.lines[0], (ReceiptLine{"", "Whole", "", "$1.00", "$2.00", money::Currency::fromRaw(10000)}));
  EXPECT_EQ(j.lines[1], (ReceiptLine{"D-2", "Cut Short", "", "$0.00", "$0.00", money::Currency::fromRaw(0)}));
  EXPECT_EQ(j.arCreditTotal, "$1.00");
  EXPECT_EQ(j.cashDebitTotal, "$2.00");
}

}  // namespace
