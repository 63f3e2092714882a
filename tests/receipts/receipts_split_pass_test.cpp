// The pass over a large receipts book in parts at once: the totals and the widest lines
// are those of a single pass, and a read error in a later part is the one error a single
// pass meets.
#include <gtest/gtest.h>

#include <QFont>
#include <QFontInfo>
#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <random>
#include <string>
#include <vector>

#include "kit/grid.h"
#include "receipts/receipts_journal_lines.h"
#include "receipts_tab_fixture.h"
#include "records/code_page.h"
#include "records/expect_file_error.h"
#include "records/file_error.h"
#include "records/record_file.h"
#include "support/failing_reads.h"
#include "support/temp_dir.h"

namespace {

using receipts_testing::Receipt;
using records::CashReceiptRecord;

constexpr std::int32_t OnePass = INT32_MAX;
// Any book of two records or more read on two threads, on three and on eight.
const kit::PassSplit Splits[] = {{2, 2}, {2, 3}, {2, 8}};

// Each run with a grid of its own, so that a split pass starts from a measure that has
// met none of the book's characters.
receipts::ReceiptsSummary Summarize(const std::string& path, kit::PassSplit split,
                                    records::SysCalls& sys = records::RealSysCalls(), const QFont* font = nullptr) {
  kit::Grid grid(1, receipts::ReceiptsJournalColumns);
  if (font) grid.setFont(*font);
  records::RecordFile file(path, CashReceiptRecord::Length, sys);
  const auto count = static_cast<std::int32_t>(file.size() / CashReceiptRecord::Length);
  return receipts::SummarizeReceipts(file, count, money::MoneyLocale("en_US"), grid.codePageMeasure(), split);
}

// 41 receipts (halves 1 to 20 and 21 to 41) with each column's widest text in the second
// half, in characters the first half never shows.
std::vector<CashReceiptRecord> Book() {
  std::vector<CashReceiptRecord> book;
  for (int n = 1; n <= 41; ++n)
    book.push_back(Receipt("Customer " + std::to_string(n % 7), 10000 * (n % 5), 10000 * (n % 5),
                           "2024-04-0" + std::to_string(n % 9 + 1), "INV-" + std::to_string(n % 4)));
  book[20] = Receipt("WWWW Quixotic Zebra Yards", 10000, 10000, "2024-04-01", "INV-1");  // record 21, at the split
  book[29] = Receipt("Customer 1", -98765432100, 10000, "2024-04-01", "QX-WWWWWWWW-77");
  book[40] = Receipt("Customer 2", 10000, 98765432100, "2024-12-31 (Wed)", "INV-2");
  return book;
}

TEST(ReceiptsSplitPass, MakesTheTotalsAndWidestLinesOfOnePass) {
  testing_support::TempDir dir;
  const std::string path = dir.file("receipts.cr");
  testing_support::WriteReceiptFile(path, Book());
  for (const kit::PassSplit& way : Splits) {
    SCOPED_TRACE(std::to_string(way.threads) + " threads");
    const receipts::ReceiptsSummary split = Summarize(path, way);
    const receipts::ReceiptsSummary one = Summarize(path, OnePass);
    EXPECT_EQ(split.arCreditTotal, one.arCreditTotal);
    EXPECT_EQ(split.cashDebitTotal, one.cashDebitTotal);
    // 1.00 * (n % 5) for each n but the three planted, which give 1.00, 1.00 and 9,876,543.21.
    EXPECT_EQ(split.cashDebitTotal, "$9,876,624.21");
    for (int col = 0; col < receipts::ReceiptsJournalColumns; ++col) {
      EXPECT_EQ(split.widest[col].lines, one.widest[col].lines) << "column " << col;
      EXPECT_EQ(split.widest[col].digitGroups, one.widest[col].digitGroups) << "column " << col;
    }
    // The lines of the widest texts planted: 20, 29 and 40.
    const auto has = [&](int col, std::int32_t line) {
      const std::vector<std::int32_t>& lines = split.widest[col].lines;
      return std::find(lines.begin(), lines.end(), line) != lines.end();
    };
    EXPECT_TRUE(has(2, 20));
    EXPECT_TRUE(has(3, 29));
    EXPECT_TRUE(has(5, 29));
    EXPECT_TRUE(has(1, 40));
    EXPECT_TRUE(has(6, 40));
  }
}

// Accounts that differ only in their digits, in a font that kerns "11" (Liberation
// Sans): the widest of the shape comes last, in the second half, and a shape first met
// there is measured too; the halves keep the lines of one pass.
TEST(ReceiptsSplitPass, FindsTheWidestOfTextsDifferingInDigitsWhereverTheHalvesMeet) {
  const QFont font("Liberation Sans", 11);
  if (QFontInfo(font).family() != font.family()) GTEST_SKIP() << "Liberation Sans is not installed";
  std::vector<CashReceiptRecord> book;
  for (int n = 1; n <= 40; ++n)
    book.push_back(Receipt("C11111111" + std::to_string(10 + n % 2), 10000, 10000, "2024-04-11", "INV-1"));
  book[30] = Receipt("D1111111111", 10000, 10000, "2024-04-11", "INV-1");  // a shape of the second half only
  book.push_back(Receipt("C0000000000", 10000, 10000, "2024-04-11", "INV-1"));  // record 41
  testing_support::TempDir dir;
  const std::string path = dir.file("receipts.cr");
  testing_support::WriteReceiptFile(path, book);
  for (const kit::PassSplit& way : Splits) {
    SCOPED_TRACE(std::to_string(way.threads) + " threads");
    const receipts::ReceiptsSummary split = Summarize(path, way, records::RealSysCalls(), &font);
    const receipts::ReceiptsSummary one = Summarize(path, OnePass, records::RealSysCalls(), &font);
    EXPECT_EQ(split.widest[2].lines, one.widest[2].lines);
    EXPECT_EQ(split.widest[2].lines, (std::vector<std::int32_t>{40}));
  }
}

TEST(ReceiptsSplitPass, AReadErrorInALaterPartIsTheOneErrorOfOnePass) {
  testing_support::TempDir dir;
  const std::string path = dir.file("receipts.cr");
  testing_support::WriteReceiptFile(path, Book());
  testing_support::FailingReads reads({{std::int64_t{33 - 1} * CashReceiptRecord::Length, EIO}});
  const auto error = [&](kit::PassSplit split) {
    return records_test::FileErrorText([&] { Summarize(path, split, reads); });
  };
  for (const kit::PassSplit& way : Splits) {
    SCOPED_TRACE(std::to_string(way.threads) + " threads");
    const std::string split = error(way);
    EXPECT_EQ(split, error(OnePass));
    EXPECT_EQ(split.rfind("read \"" + path + "\": " + std::system_category().message(EIO), 0), 0u) << split;
  }
}

// The text columns of a book whose receipts repeat the one before's texts, or their shape,
// in runs: the pass keeps the lines a column given every receipt's text keeps, in a face
// of alike digits and in one whose digits differ (Liberation Sans).
TEST(ReceiptsSplitPass, KeepsTheTextLinesOfAColumnGivenEveryText) {
  std::mt19937 random(41);
  std::vector<CashReceiptRecord> book;
  std::vector<std::array<std::string, 3>> texts;  // date, account, invoice number
  std::array<std::string, 3> now = {"2024-04-01", "Customer 1042", "INV-7"};
  for (int n = 1; n <= 3000; ++n) {
    const auto digits = [&](int count) {
      std::string d;
      for (int i = 0; i < count; ++i) d += static_cast<char>('0' + random() % 10);
      return d;
    };
    switch (random() % 8) {
      case 0: now[0] = "2024-" + digits(2) + "-" + digits(2); break;
      case 1: now[1] = "Customer " + digits(static_cast<int>(random() % 5) + 1); break;
      case 2: now[1] = std::string(1 + random() % 6, "WiAVfi"[random() % 6]) + " Yards"; break;
      case 3: now[2] = random() % 5 ? "INV-" + digits(static_cast<int>(random() % 3) + 1) : ""; break;
      default: break;  // as the receipt before
    }
    book.push_back(Receipt(now[1], 10000, 10000, now[0], now[2]));
    texts.push_back(now);
  }
  testing_support::TempDir dir;
  const std::string path = dir.file("receipts.cr");
  testing_support::WriteReceiptFile(path, book);
  const QFont liberation("Liberation Sans", 11);
  const QFont* fonts[] = {nullptr, QFontInfo(liberation).family() == liberation.family() ? &liberation : nullptr};
  for (const QFont* font : fonts) {
    const receipts::ReceiptsSummary summary = Summarize(path, OnePass, records::RealSysCalls(), font);
    kit::Grid grid(1, receipts::ReceiptsJournalColumns);
    if (font) grid.setFont(*font);
    for (std::size_t field = 0; field < 3; ++field) {
      kit::WidestTexts column(grid.codePageMeasure());
      for (std::size_t line = 0; line < texts.size(); ++line)
        column.add(static_cast<std::int32_t>(line), records::ToCodePage(texts[line][field]));
      EXPECT_EQ(summary.widest[field + 1].lines, column.lines().lines)
          << "column " << field + 1 << (font ? ", Liberation Sans" : "");
    }
  }
}

}  // namespace
