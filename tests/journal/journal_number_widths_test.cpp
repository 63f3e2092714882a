// The sales journal's number and amount columns in a face whose digits are not alike:
// fitted from the lines the pass keeps, as wide as the same texts written make them,
// wherever the widest text of a group of values is, in one pass or in parts.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "invoice_builder.h"
#include "journal/journal_lines.h"
#include "records/record_file.h"
#include "support/fitted_widths.h"
#include "support/temp_dir.h"
#include "support/window_fixture.h"

namespace {

using journal_testing::Invoice;
using records::InvoiceRecord;

TEST(JournalNumberWidths, EachNumberColumnIsAsWideAsItsWidestTextWhereverThatIs) {
  constexpr int Count = 20000;  // two halves from kit::SplitPassFrom, or eight parts
  // All ones, which kern the most ("$1111111.11", "-$11111.11"), but the widest of each
  // group: late in the second half, early in the first but not the group's first.
  std::vector<InvoiceRecord> book;
  for (int n = 1; n <= Count; ++n) {
    const std::int64_t total = n % 4 == 0 ? -1111111 : 111111111;
    book.push_back(Invoice("Customer", total * 100, 1111111 * 100, "INV-1", "2024-04-01"));
  }
  book[Count - 9].InvoiceTotal = money::Currency::fromRaw(909090909LL * 100);  // $9090909.09
  book[17001].InvoiceTotal = money::Currency::fromRaw(-2020202LL * 100);       // -$20202.02
  book[30].SalesTax = money::Currency::fromRaw(2020202LL * 100);               // $20202.02
  book[12].CustomerName.assign("");  // no invoice: the lines are no longer the records
  testing_support::TempDir dir;
  const std::string path = dir.file("invoices.iv");
  testing_support::WriteInvoiceFile(path, book);
  testing_support::ExpectFittedAsWrittenFromAFewLines(
      journal::JournalColumns, 100, [&](kit::CodePageMeasure& measure, kit::PassSplit split) {
        const money::MoneyLocale locale("en_US");
        records::RecordFile file(path, InvoiceRecord::Length);
        InvoiceRecord last;
        journal::JournalSummary summary = journal::SummarizeJournal(file, Count, locale, measure, last, split);
        return std::make_shared<journal::JournalLines>(records::ListedRecords(file, Count, file.size()), locale,
                                                       std::move(summary));
      });
}

}  // namespace
