// The pass over a large invoice book in parts at once: the journal it makes is the one a
// single pass makes, wherever the invoices and the widest texts lie, and a read error in
// any part is the one error a single pass meets.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <string>
#include <vector>

#include "invoice_builder.h"
#include "journal/journal_lines.h"
#include "kit/grid.h"
#include "records/expect_file_error.h"
#include "records/file_error.h"
#include "records/record_file.h"
#include "support/failing_reads.h"
#include "support/temp_dir.h"
#include "support/window_fixture.h"

namespace {

using journal_testing::Invoice;
using records::InvoiceRecord;

constexpr std::int32_t OnePass = INT32_MAX;
// Any book of two records or more read on two threads, on three and on eight.
const kit::PassSplit Splits[] = {{2, 2}, {2, 3}, {2, 8}};

// `count` invoices, numbered from 1, with the records in `blank` left without a customer
// (no invoice), and texts and amounts that grow nowhere in particular.
std::vector<InvoiceRecord> Book(int count, const std::vector<int>& blank) {
  std::vector<InvoiceRecord> book;
  for (int n = 1; n <= count; ++n) {
    const bool none = std::find(blank.begin(), blank.end(), n) != blank.end();
    book.push_back(none ? InvoiceRecord{}
                        : Invoice("Customer " + std::to_string(n % 7), 10000 * (n % 5 + 1), 700 * (n % 3),
                                  "INV-" + std::to_string(n % 4), "2024-03-1" + std::to_string(n % 3)));
  }
  return book;
}

struct Summarized {
  journal::JournalSummary summary;
  InvoiceRecord last;
};

// Each run with a grid of its own, so that a split pass starts from a measure that has
// met none of the book's characters.
Summarized Summarize(const std::string& path, kit::PassSplit split, records::SysCalls& sys = records::RealSysCalls()) {
  kit::Grid grid(1, journal::JournalColumns);
  records::RecordFile file(path, InvoiceRecord::Length, sys);
  const auto count = static_cast<std::int32_t>(file.size() / InvoiceRecord::Length);
  Summarized out;
  out.summary = journal::SummarizeJournal(file, count, money::MoneyLocale("en_US"), grid.codePageMeasure(), out.last,
                                          split);
  return out;
}

struct SplitCase {
  const char* name;
  int count;
  std::vector<int> blank;
  // Record number and the invoice that makes a column's widest text there.
  std::vector<std::pair<int, InvoiceRecord>> widest;
};

class JournalSplitPass : public testing::TestWithParam<SplitCase> {
 protected:
  testing_support::TempDir dir;
};

TEST_P(JournalSplitPass, MakesTheJournalOfOnePass) {
  const SplitCase& c = GetParam();
  std::vector<InvoiceRecord> book = Book(c.count, c.blank);
  for (const auto& [number, invoice] : c.widest) book[static_cast<std::size_t>(number - 1)] = invoice;
  const std::string path = dir.file("sales.iv");
  testing_support::WriteInvoiceFile(path, book);

  for (const kit::PassSplit& way : Splits) {
    SCOPED_TRACE(std::to_string(way.threads) + " threads");
    const Summarized split = Summarize(path, way);
    const Summarized one = Summarize(path, OnePass);

    // The lines' records, built from the book here.
    std::vector<std::int32_t> listed;
    for (int n = 1; n <= c.count; ++n)
      if (!book[static_cast<std::size_t>(n - 1)].CustomerName.trimmed().empty()) listed.push_back(n);
    ASSERT_EQ(split.summary.lines, static_cast<std::int32_t>(listed.size()));
    std::vector<std::int32_t> records = split.summary.records;
    if (records.empty())
      for (std::int32_t line = 0; line < split.summary.lines; ++line) records.push_back(line + 1);
    EXPECT_EQ(records, listed);

    EXPECT_EQ(split.summary.records, one.summary.records);
    EXPECT_EQ(split.summary.totals, one.summary.totals);
    for (int col = 0; col < journal::JournalColumns; ++col) {
      EXPECT_EQ(split.summary.widest[col].lines, one.summary.widest[col].lines) << "column " << col;
      EXPECT_EQ(split.summary.widest[col].digitGroups, one.summary.widest[col].digitGroups) << "column " << col;
    }
    EXPECT_EQ(split.last.encode(), one.last.encode());
    EXPECT_EQ(split.last.encode(), book.back().encode());
    // Each widest text planted in the book is among its column's lines.
    for (const auto& [number, invoice] : c.widest) {
      const auto line = static_cast<std::int32_t>(std::find(listed.begin(), listed.end(), number) - listed.begin());
      bool kept = false;
      for (int col = 0; col < journal::JournalColumns; ++col)
        for (const std::int32_t candidate : split.summary.widest[col].lines) kept = kept || candidate == line;
      EXPECT_TRUE(kept) << "record " << number;
    }
  }
}

// Texts with characters the first half never shows, so that the second half's measure
// has not met them.
const InvoiceRecord WidestAccount = Invoice("WWWW Quixotic Zebra Yards", 10000, 0, "INV-1", "2024-03-10");
const InvoiceRecord WidestNumber = Invoice("Customer 1", 10000, 0, "QX-WWWWWWWW-77", "2024-03-10");
const InvoiceRecord WidestAmounts = Invoice("Customer 2", 9876543210000, -123456700, "INV-2", "2024-12-31 (Wed)");

INSTANTIATE_TEST_SUITE_P(
    Books, JournalSplitPass,
    testing::Values(
        // 41 records: the first half 1 to 20, the second 21 to 41.
        SplitCase{"NoInvoicesAtAndAroundTheSplit", 41, {19, 20, 21, 22},
                  {{35, WidestAccount}, {30, WidestNumber}, {38, WidestAmounts}}},
        SplitCase{"EveryRecordAnInvoice", 41, {}, {{40, WidestAccount}, {21, WidestNumber}, {41, WidestAmounts}}},
        SplitCase{"TheFirstHalfEndsWithNoInvoice", 40, {20}, {{39, WidestAccount}}},
        SplitCase{"TheSecondHalfStartsWithNoInvoice", 40, {21}, {{22, WidestAccount}}},
        SplitCase{"TheSecondHalfHoldsNoInvoice", 31, {16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31},
                  {{3, WidestAccount}}},
        SplitCase{"TheFirstHalfHoldsNoInvoice", 33, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16},
                  {{33, WidestAmounts}}},
        SplitCase{"TwoRecords", 2, {}, {{2, WidestAccount}}},
        SplitCase{"ThreeRecordsTheLastNoInvoice", 3, {3}, {{2, WidestNumber}}}),
    [](const testing::TestParamInfo<SplitCase>& info) { return std::string(info.param.name); });

// Long enough for the other parts to fail first.
constexpr std::chrono::milliseconds Late{50};

std::int64_t OffsetOf(int record) { return std::int64_t{record - 1} * InvoiceRecord::Length; }

std::string ReadError(const std::string& path, kit::PassSplit split, records::SysCalls& sys) {
  return records_test::FileErrorText([&] { Summarize(path, split, sys); });
}

TEST(JournalSplitPassErrors, AReadErrorInAnyPartIsTheOneErrorOfOnePass) {
  testing_support::TempDir dir;
  const std::string path = dir.file("sales.iv");
  testing_support::WriteInvoiceFile(path, Book(41, {}));
  const std::string io = "read \"" + path + "\": " + std::system_category().message(EIO);
  struct Case {
    std::vector<testing_support::FailingReads::Fault> faults;
    std::string startsWith;
  };
  const std::vector<Case> cases = {
      {{{OffsetOf(30), EIO}}, io},                               // the second half
      {{{OffsetOf(41), EIO}}, io},                               // its last record
      {{{OffsetOf(5), EIO}}, io},                                // the first half
      {{{OffsetOf(15), EIO}, {OffsetOf(25), ENXIO}}, io},        // both: the earlier records'
      {{{OffsetOf(15), EIO, Late}, {OffsetOf(25), ENXIO}}, io},  // the earlier, though it fails last
      {{{OffsetOf(25), ENXIO}, {OffsetOf(15), EIO}}, io},
  };
  for (const Case& c : cases) {
    testing_support::FailingReads reads(c.faults);
    for (const kit::PassSplit& way : Splits) {
      const std::string split = ReadError(path, way, reads);
      EXPECT_EQ(split, ReadError(path, OnePass, reads)) << way.threads << " threads";
      EXPECT_EQ(split.rfind(c.startsWith, 0), 0u) << way.threads << " threads: " << split;
    }
  }
}

}  // namespace
