// The cash receipts journal's lines as the grid shows them, built from the receipts file
// when they are drawn, copied or exported (kit/grid_lines.h): line i is record i + 1, as
// in receipts_journal_rows.h. And the one pass over the file that makes the totals and
// finds the lines that may hold each column's widest text.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "kit/grid_lines.h"
#include "kit/pass_split.h"
#include "kit/widest_texts.h"
#include "receipts/receipts_journal_rows.h"
#include "records/listed_records.h"

namespace receipts {

// The grid's columns: line number, date, account, invoice number, posting reference,
// AR/Credit, Cash/Debit.
inline constexpr int ReceiptsJournalColumns = 7;

struct ReceiptsSummary {
  money::ExactSum arCreditSum = 0;   // ten-thousandths
  money::ExactSum cashDebitSum = 0;  // ten-thousandths
  std::string arCreditTotal;         // "Currency"
  std::string cashDebitTotal;        // "Currency"
  std::array<kit::WidestLines, ReceiptsJournalColumns> widest;
};

// The summary of records 1 to `count` of an open receipts file, texts measured with
// `measure`. Raises records::FileError when the file cannot be read. Read in parts at once
// as `split` says (kit/split_pass.h).
ReceiptsSummary SummarizeReceipts(const records::RecordFile& file, std::int32_t count, const money::MoneyLocale& locale,
                                  kit::CodePageMeasure& measure, kit::PassSplit split = kit::MachineSplit());

class ReceiptsJournalLines : public kit::GridLines {
 public:
  ReceiptsJournalLines(records::ListedRecords receipts, const money::MoneyLocale& locale, ReceiptsSummary summary)
      : receipts_(std::move(receipts)), locale_(locale), summary_(std::move(summary)) {}

  std::int32_t count() const override { return receipts_.count(); }
  std::vector<QString> cells(std::int32_t line) const override;
  void sheet(std::int32_t first, std::int32_t count, kit::SheetLines& out) const override;
  kit::WidestLines widestCandidates(int col) const override;

  const ReceiptsSummary& summary() const { return summary_; }

  // What posting line `line` writes, read from the book as the grid shows the line.
  ledger::PostingLine postingLine(std::int32_t line) const;
  // The same for every line, in one pass through the book.
  std::vector<ledger::PostingLine> postingLines() const;

 private:
  records::ListedRecords receipts_;
  money::MoneyLocale locale_;
  ReceiptsSummary summary_;
};

}  // namespace receipts
