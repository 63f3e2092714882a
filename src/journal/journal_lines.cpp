/*
 * Makes one pass over the invoice records to find which of them get a journal line, the exact
 * totals and the candidates for each column's widest text, then serves single lines on demand.
 * SummarizeJournal runs JournalPass objects over ranges of records, joins them with append and
 * turns the result into a JournalSummary. JournalLines keeps that summary together with the
 * invoice file and reads the records again whenever cells, sheet rows or postings are asked for.
 * The list of lines therefore stays fixed while the contents follow the file, so each reader also
 * handles a listed record whose customer name has since become blank.
 */
#include "journal/journal_lines.h"

#include <charconv>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>

#include "kit/split_pass.h"
#include "records/record_fields.h"
#include "records/record_runs.h"

namespace journal {
namespace {

namespace invoice = records::fields::invoice;

// The one test for being listed, applied to the raw bytes so that a blank record is skipped
// without decoding the rest of it.
bool IsInvoice(std::span<const std::byte> bytes) {
  return !records::fields::TrimmedTextOf(bytes, invoice::CustomerName).empty();
}

// The pass over records `from` onwards: their lines numbered from 0.
class JournalPass {
 public:
  // `last` receives record `count` when this pass reads it; one pass of a book does.
  JournalPass(std::int32_t from, std::int32_t count, kit::CodePageMeasure& measure, const money::MoneyLocale& locale,
              records::InvoiceRecord& last)
      : from_(from),
        count_(count),
        last_(&last),
        numbers_(measure),
        dates_(measure),
        accounts_(measure),
        invoiceNumbers_(measure),
        totals_(measure, "$0.00", locale),  // as LineOf writes them
        taxes_(measure, "$0.00", locale) {}

  void visit(std::int32_t number, std::span<const std::byte> bytes) {
    // Comes before the IsInvoice test, so the caller's buffer receives record `count` even when
    // that record is blank and gets no line.
    if (number == count_) {
      records::InvoiceRecord::Bytes record;
      std::memcpy(record.data(), bytes.data(), record.size());
      *last_ = records::InvoiceRecord::decode(record);
    }
    if (!IsInvoice(bytes)) return;
    const std::int32_t line = lines_;
    if (!records_.empty() || number != from_ + line) {
      // The first record that is no invoice ends the run of lines numbered as records.
      if (records_.empty()) listRun();
      records_.push_back(number);
    }
    ++lines_;
    // Raw amounts count ten-thousandths, the unit DollarText expects: 12345000 is written
    // "$1234.50".
    const std::int64_t total = records::fields::MoneyOf(bytes, invoice::InvoiceTotal).raw();
    const std::int64_t salesTax = records::fields::MoneyOf(bytes, invoice::SalesTax).raw();
    sales_ += total;
    tax_ += salesTax;
    numbers_.addNumber(line, number);
    dates_.add(line, records::fields::TrimmedTextOf(bytes, invoice::FirstLineDate));
    accounts_.add(line, records::fields::TrimmedTextOf(bytes, invoice::CustomerName));
    invoiceNumbers_.add(line, records::fields::TrimmedTextOf(bytes, invoice::InvoiceNumber));
    totals_.addAmount(line, total);
    taxes_.addAmount(line, salesTax);
  }

  // Takes in the pass over the records after this one's.
  void append(JournalPass&& later) {
    // Taken before lines_ grows: the later pass numbered its lines from 0, and its candidates move
    // up by this many.
    const std::int32_t offset = lines_;
    // The joined lines stay an unlisted run only if the later one starts exactly where this one
    // stops. If this pass covers records 1 to 100 and record 100 is blank, lines_ is 99 and 1 + 99
    // is not 101, so both runs are written out.
    const bool oneRun = records_.empty() && later.records_.empty() && (later.lines_ == 0 || later.from_ == from_ + lines_);
    if (!oneRun) {
      if (records_.empty()) listRun();
      if (later.records_.empty()) later.listRun();
      records_.insert(records_.end(), later.records_.begin(), later.records_.end());
    }
    lines_ += later.lines_;
    sales_ += later.sales_;
    tax_ += later.tax_;
    numbers_.append(later.numbers_, offset);
    dates_.append(std::move(later.dates_), offset);
    accounts_.append(std::move(later.accounts_), offset);
    invoiceNumbers_.append(std::move(later.invoiceNumbers_), offset);
    totals_.append(later.totals_, offset);
    taxes_.append(later.taxes_, offset);
  }

  // Moves the record list out, so it is called once, after all passes are joined.
  JournalSummary summary(const money::MoneyLocale& locale) {
    JournalSummary summary;
    summary.lines = lines_;
    summary.records = std::move(records_);
    // The sums are added before rounding. Sales of 40 and tax of 40 ten-thousandths each show
    // "$0.00", while their sum of 80 shows "$0.01".
    summary.totals = {DollarText(sales_ + tax_, locale), DollarText(sales_, locale), DollarText(tax_, locale)};
    // One measurement serves both the debit and the credit column, which show the same amount; the
    // posting reference between them stays empty and has no candidates.
    const kit::WidestLines amounts = totals_.lines();
    summary.widest = {numbers_.lines(), dates_.lines(),     accounts_.lines(), invoiceNumbers_.lines(),
                      {},               amounts,            amounts,           taxes_.lines()};
    return summary;
  }

 private:
  // The records of the lines so far, each line's record being from_ + its line.
  void listRun() {
    // Must run while records_ is still empty and before lines_ counts the new line; with no lines
    // yet it adds nothing.
    for (std::int32_t line = 0; line < lines_; ++line) records_.push_back(from_ + line);
  }

  std::int32_t from_;
  std::int32_t count_;
  // Written only by the pass that reads record count_, and read once the passes are joined.
  records::InvoiceRecord* last_;
  // Also the number the next line will get.
  std::int32_t lines_ = 0;
  std::vector<std::int32_t> records_;  // as JournalSummary::records, from from_
  ExactSum sales_ = 0;
  ExactSum tax_ = 0;
  kit::WidestNumbers numbers_;
  kit::WidestTexts dates_;
  kit::WidestTexts accounts_;
  kit::WidestTexts invoiceNumbers_;
  kit::WidestNumbers totals_;
  kit::WidestNumbers taxes_;
};

}  // namespace

JournalSummary SummarizeJournal(const records::RecordFile& file, std::int32_t count, const money::MoneyLocale& locale,
                                kit::CodePageMeasure& measure, records::InvoiceRecord& last, kit::PassSplit split) {
  // All passes share `last` by reference, while each measures with the `texts` it is handed.
  JournalPass pass = kit::RunSplitPass<records::InvoiceRecord>(
      file, count, split, measure,
      [&](std::int32_t from, std::int32_t, kit::CodePageMeasure& texts) {
        return JournalPass(from, count, texts, locale, last);
      });
  return pass.summary(locale);
}

// An empty list means line i is record i + 1, which relies on the joined pass having started at
// record 1.
std::int32_t JournalLines::recordOf(std::int32_t line) const {
  if (line < 0 || line >= summary_.lines) throw std::out_of_range("no line " + std::to_string(line) + " in the journal");
  return summary_.records.empty() ? line + 1 : summary_.records[static_cast<std::size_t>(line)];
}

std::vector<QString> JournalLines::cells(std::int32_t line) const {
  const std::int32_t record = recordOf(line);
  const std::optional<JournalLine> shown = LineOf(record, invoices_.read<records::InvoiceRecord>(record), locale_);
  // A record that is no invoice since the display keeps its row, with its number only.
  if (!shown) return {QString::number(record)};
  const QString amount = QString::fromStdString(shown->amount);
  return {QString::number(record),
          QString::fromStdString(shown->date),
          QString::fromStdString(shown->account),
          QString::fromStdString(shown->invoiceNumber),
          QString(),
          amount,
          amount,
          QString::fromStdString(shown->tax)};
}

void JournalLines::sheet(std::int32_t first, std::int32_t count, kit::SheetLines& out) const {
  if (count <= 0) return;
  const std::int32_t firstRecord = recordOf(first);
  const std::int32_t lastRecord = recordOf(first + count - 1);
  // As recordOf, which has checked the first line: line i is record i + 1 unless listed.
  const std::int32_t* const listed = summary_.records.empty() ? nullptr : summary_.records.data();
  // Moves on only when a record matches. For lines on records 2 and 4 the read covers 2 to 4, and
  // record 3 is passed over.
  std::int32_t line = first;
  invoices_.forEach<records::InvoiceRecord>(
      firstRecord, lastRecord - firstRecord + 1, [&](std::int32_t number, std::span<const std::byte> bytes) {
        // The bound is tested first, so listed[line] is never read past its end.
        if (line >= summary_.lines || (listed ? listed[line] : line + 1) != number) return;  // no line of the list
        ++line;
        out.number(number);
        // As IsInvoice, the customer's name trimmed once for both.
        const std::string_view account = records::fields::TrimmedTextOf(bytes, invoice::CustomerName);
        // Ends the row after its number, as cells does, so the rows below keep their places.
        if (account.empty()) return out.endLine();
        out.codePageText(records::fields::TrimmedTextOf(bytes, invoice::FirstLineDate));
        out.codePageText(account);
        out.codePageText(records::fields::TrimmedTextOf(bytes, invoice::InvoiceNumber));
        // Holds the place of the posting reference; without it the amounts would shift one column
        // left.
        out.text({});
        const money::Currency total = records::fields::MoneyOf(bytes, invoice::InvoiceTotal);
        out.amount(total);
        out.amount(total);
        out.amount(records::fields::MoneyOf(bytes, invoice::SalesTax));
        out.endLine();
      });
}

ledger::PostingLine JournalLines::postingLine(std::int32_t line) const {
  const std::int32_t record = recordOf(line);
  const std::optional<JournalLine> shown = LineOf(record, invoices_.read<records::InvoiceRecord>(record), locale_);
  if (!shown) return {};
  return {shown->account, SalePosting(shown->date, shown->invoiceNumber, shown->charge)};
}

std::vector<ledger::PostingLine> JournalLines::postingLines() const {
  std::vector<ledger::PostingLine> lines;
  // recordOf(0) would throw here.
  if (summary_.lines == 0) return lines;
  lines.reserve(static_cast<std::size_t>(summary_.lines));
  const std::int32_t firstRecord = recordOf(0);
  const std::int32_t lastRecord = recordOf(summary_.lines - 1);
  invoices_.forEach<records::InvoiceRecord>(
      firstRecord, lastRecord - firstRecord + 1, [&](std::int32_t number, std::span<const std::byte> bytes) {
        // The size of the result is the current line number, so every listed record must add
        // exactly one entry.
        const auto line = static_cast<std::int32_t>(lines.size());
        if (line >= summary_.lines || recordOf(line) != number) return;  // no line of the list
        // An empty posting keeps later entries at the index of their line.
        if (!IsInvoice(bytes)) return lines.emplace_back(), void();
        using records::FromCodePage;
        using records::fields::TrimmedTextOf;
        lines.push_back({FromCodePage(TrimmedTextOf(bytes, invoice::CustomerName)),
                         SalePosting(FromCodePage(TrimmedTextOf(bytes, invoice::FirstLineDate)),
                                     FromCodePage(TrimmedTextOf(bytes, invoice::InvoiceNumber)),
                                     ledger::ToCents(records::fields::MoneyOf(bytes, invoice::InvoiceTotal)))});
      });
  return lines;
}

kit::WidestLines JournalLines::widestCandidates(int col) const {
  // A column outside 0 to 7 has no candidates, rather than reading beyond the array.
  if (col < 0 || col >= JournalColumns) return {};
  return summary_.widest[static_cast<std::size_t>(col)];
}

}  // namespace journal
