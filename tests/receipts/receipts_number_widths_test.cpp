// The journal's number and amount columns in a font whose digits are not alike (Liberation
// Sans kerns "11"): fitted from the lines the pass keeps, each column is as wide as the same
// texts written into the grid make it, wherever in the book the widest text of a group of
// values is, in one pass or in parts.
#include <gtest/gtest.h>

#include <QFont>
#include <QFontInfo>
#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "kit/grid.h"
#include "kit/split_pass.h"
#include "receipts/receipts_journal_lines.h"
#include "receipts_tab_fixture.h"
#include "records/record_file.h"
#include "support/fitted_widths.h"
#include "support/temp_dir.h"

namespace {

using receipts_testing::Receipt;
using records::CashReceiptRecord;

constexpr int Count = 20000;  // two halves from kit::SplitPassFrom (16,384), or eight parts

// Each column's width with the book shown from its lines, read in parts as `split` says.
std::vector<int> ShownWidths(const std::string& path, kit::PassSplit split) {
  const money::MoneyLocale locale("en_US");
  records::RecordFile file(path, CashReceiptRecord::Length);
  const std::int64_t size = file.size();
  const auto count = static_cast<std::int32_t>(size / CashReceiptRecord::Length);
  kit::Grid grid(count + 1, receipts::ReceiptsJournalColumns);
  grid.setFont(testing_support::KerningFont());
  for (int col = 0; col < receipts::ReceiptsJournalColumns; ++col) grid.setColWidthTwips(col, 15);
  receipts::ReceiptsSummary summary = receipts::SummarizeReceipts(file, count, locale, grid.codePageMeasure(), split);
  auto lines = std::make_shared<receipts::ReceiptsJournalLines>(records::ListedRecords(file, count, size), locale,
                                                                std::move(summary));
  grid.setLines(1, lines);
  grid.fitColumnsToContents();
  std::vector<int> widths;
  for (int col = 0; col < receipts::ReceiptsJournalColumns; ++col) widths.push_back(grid.columnWidth(col));
  return widths;
}

// The same texts written into a grid cell by cell, each measured by the grid.
std::vector<int> WrittenWidths(const std::vector<std::vector<QString>>& columns) {
  kit::Grid grid(static_cast<int>(columns[0].size()) + 1, receipts::ReceiptsJournalColumns);
  grid.setFont(testing_support::KerningFont());
  for (int col = 0; col < receipts::ReceiptsJournalColumns; ++col) {
    grid.setColWidthTwips(col, 15);
    grid.setColumn(col, 1, columns[static_cast<std::size_t>(col)]);
  }
  grid.fitColumnsToContents();
  std::vector<int> widths;
  for (int col = 0; col < receipts::ReceiptsJournalColumns; ++col) widths.push_back(grid.columnWidth(col));
  return widths;
}

std::string Money(std::int64_t cents) {
  // "$1,234.56" and "($1,234.56)", as the en_US accounting format writes them.
  const bool negative = cents < 0;
  const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(cents) : static_cast<std::uint64_t>(cents);
  std::string whole = std::to_string(magnitude / 100);
  for (int at = static_cast<int>(whole.size()) - 3; at > 0; at -= 3) whole.insert(static_cast<std::size_t>(at), ",");
  const std::string decimals = std::to_string(100 + magnitude % 100).substr(1);
  const std::string text = "$" + whole + "." + decimals;
  return negative ? "(" + text + ")" : text;
}

TEST(ReceiptsNumberWidths, EachAmountColumnIsAsWideAsItsWidestTextWhereverThatIs) {
  const QFont font = testing_support::KerningFont();
  if (QFontInfo(font).family() != font.family()) GTEST_SKIP() << "Liberation Sans is not installed";
  // Every amount of a group is all ones, which kern the most, but one: the widest of its
  // group, late in the second half (credits), early in the first half but not the group's
  // first (debits), and among negative amounts (credits of the second group).
  std::vector<std::int64_t> credits(Count, 111111111);  // $1,111,111.11
  std::vector<std::int64_t> debits(Count, 1111111);     // $11,111.11
  for (int n = 0; n < Count; n += 3) credits[static_cast<std::size_t>(n)] = -1111111;  // ($11,111.11)
  credits[Count - 7] = 909090909;                       // $9,090,909.09, record 19,994
  debits[40] = 2020202;                                 // $20,202.02, record 41
  credits[17500] = -2020202;                            // ($20,202.02)
  std::vector<CashReceiptRecord> book;
  std::vector<std::vector<QString>> columns(receipts::ReceiptsJournalColumns);
  for (int n = 0; n < Count; ++n) {
    const std::size_t i = static_cast<std::size_t>(n);
    // Accounts of one shape of digits too, the widest late in the second half.
    const std::string account = n == Count - 11 ? "Customer 20202" : n % 2 ? "Customer 11111" : "Customer 11011";
    book.push_back(Receipt(account, credits[i] * 100, debits[i] * 100, "2024-04-01", "INV-1"));
    const std::vector<QString> cells = {QString::number(n + 1), "2024-04-01", QString::fromStdString(account), "INV-1", {},
                                        QString::fromStdString(Money(credits[i])), QString::fromStdString(Money(debits[i]))};
    for (std::size_t col = 0; col < cells.size(); ++col) columns[col].push_back(cells[col]);
  }
  testing_support::TempDir dir;
  const std::string path = dir.file("receipts.cr");
  testing_support::WriteReceiptFile(path, book);

  const std::vector<int> written = WrittenWidths(columns);
  EXPECT_EQ(ShownWidths(path, kit::SplitPassFrom), written);
  EXPECT_EQ(ShownWidths(path, kit::PassSplit(4096, kit::MostPassThreads)), written);
  EXPECT_EQ(ShownWidths(path, INT_MAX), written);
}

// Amounts with characters the first half never shows beside a digit (a grouping comma,
// parentheses) first met in the second half: that half still measures them, and keeps the
// lines of one pass, so no column is left to be measured line by line.
TEST(ReceiptsNumberWidths, TheSecondHalfMeasuresAmountsOfAShapeTheFirstNeverShowed) {
  const QFont font = testing_support::KerningFont();
  if (QFontInfo(font).family() != font.family()) GTEST_SKIP() << "Liberation Sans is not installed";
  std::vector<CashReceiptRecord> book;
  for (int n = 1; n <= Count; ++n) {
    const std::int64_t small = 100 + n % 900;  // $1.00 to $9.99
    const std::int64_t credit = n <= Count / 2 ? small : n % 2 ? 111111111 + n : -(111111111 + n);
    book.push_back(Receipt("Customer", credit * 100, small * 100, "2024-04-01", "INV-1"));
  }
  testing_support::TempDir dir;
  const std::string path = dir.file("receipts.cr");
  testing_support::WriteReceiptFile(path, book);
  const auto summarize = [&](kit::PassSplit split) {
    kit::Grid grid(1, receipts::ReceiptsJournalColumns);
    grid.setFont(font);
    records::RecordFile file(path, CashReceiptRecord::Length);
    return receipts::SummarizeReceipts(file, Count, money::MoneyLocale("en_US"), grid.codePageMeasure(), split);
  };
  const receipts::ReceiptsSummary split = summarize(kit::SplitPassFrom);
  const receipts::ReceiptsSummary one = summarize(INT_MAX);
  for (const int col : {0, 5, 6}) {
    const kit::WidestLines& widest = split.widest[static_cast<std::size_t>(col)];
    EXPECT_EQ(widest.lines, std::vector<std::int32_t>()) << "column " << col;
    EXPECT_EQ(widest.widestOfGroups, one.widest[static_cast<std::size_t>(col)].widestOfGroups) << "column " << col;
  }
  // A line for each group of credits: $1.00 to $9.99, and the large amounts of each sign.
  EXPECT_EQ(split.widest[5].widestOfGroups.size(), 3u);
}

}  // namespace
