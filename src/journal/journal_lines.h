// The sales journal's lines as the grid shows them, built from the invoice file when they
// are drawn, copied or exported (kit/grid_lines.h), and the one pass over the file that
// finds which records are listed, the totals and the lines that may hold each column's
// widest text. The lines are those of journal_rows.h: an invoice with a customer, in file
// order.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "journal/journal_rows.h"
#include "kit/grid_lines.h"
#include "kit/pass_split.h"
#include "kit/widest_texts.h"
#include "records/listed_records.h"

namespace journal {

// The grid's columns: record number, date, account, invoice number, posting reference,
// AR/Debit, Sales/Credit, tax.
inline constexpr int JournalColumns = 8;

struct JournalSummary {
  std::int32_t lines = 0;
  // The record number of each line, in order; none while every record is an invoice and
  // line i is record i + 1.
  std::vector<std::int32_t> records;
  JournalTotals totals;
  std::array<kit::WidestLines, JournalColumns> widest;
};

// The summary of records 1 to `count` of an open invoice file, texts measured with
// `measure`. `last` receives the last record read, as for ReadJournal. Raises
// records::FileError when the file cannot be read. Read in parts at once as `split` says
// (kit/split_pass.h).
JournalSummary SummarizeJournal(const records::RecordFile& file, std::int32_t count, const money::MoneyLocale& locale,
                                kit::CodePageMeasure& measure, records::InvoiceRecord& last,
                                kit::PassSplit split = kit::MachineSplit());

class JournalLines : public kit::GridLines {
 public:
  JournalLines(records::ListedRecords invoices, const money::MoneyLocale& locale, JournalSummary summary)
      : invoices_(std::move(invoices)), locale_(locale), summary_(std::move(summary)) {}

  std::int32_t count() const override { return summary_.lines; }
  std::vector<QString> cells(std::int32_t line) const override;
  void sheet(std::int32_t first, std::int32_t count, kit::SheetLines& out) const override;
  kit::WidestLines widestCandidates(int col) const override;

  const JournalSummary& summary() const { return summary_; }

  // What posting line `line` writes, read from the book as the grid shows the line; a
  // record that is no invoice since the display posts nothing (an amount of 0).
  ledger::PostingLine postingLine(std::int32_t line) const;
  // The same for every line, in one pass through the book.
  std::vector<ledger::PostingLine> postingLines() const;

 private:
  std::int32_t recordOf(std::int32_t line) const;

  records::ListedRecords invoices_;
  money::MoneyLocale locale_;
  JournalSummary summary_;
};

}  // namespace journal
