/*
 * Turns records of the receipts file into the lines of the journal grid, its exported sheet and
 * its postings, reading the book when a line is asked for instead of keeping the lines. A separate
 * pass goes over the records once, possibly in parts that are joined in file order, and gathers
 * both totals and the lines that may be widest in each column. That result is handed to the line
 * object, which answers width questions from it without reading again. Lines count from 0 and
 * records from 1, so methods that take a line add one before they read.
 */
#include "receipts/receipts_journal_lines.h"

#include "kit/split_pass.h"
#include "records/record_fields.h"
#include "records/record_runs.h"

namespace receipts {
namespace {

namespace receipt = records::fields::receipt;

// The sum goes through its exact text, not through a money value, so a total too large for the
// money type can still be formatted.
std::string TotalText(money::ExactSum sum, const money::MoneyLocale& locale) {
  return money::FormatText(money::ExactSumText(sum), "Currency", locale);
}

// The pass over records `from` onwards; line i is record i + 1 in any pass.
class ReceiptsPass {
 public:
  ReceiptsPass(kit::CodePageMeasure& measure, const money::MoneyLocale& locale)
      : numbers_(measure),
        dates_(measure),
        accounts_(measure),
        invoiceNumbers_(measure),
        credits_(measure, "Currency", locale),  // as LineOf writes them
        debits_(measure, "Currency", locale) {}

  // Records must come in file order, because texts_ compares each one with the record before.
  // Amounts are added as raw ten-thousandths: 12.50 adds 125000, with no rounding on the way.
  void visit(std::int32_t number, std::span<const std::byte> bytes) {
    const std::int32_t line = number - 1;
    const std::int64_t credit = records::fields::MoneyOf(bytes, receipt::ARCredit).raw();
    const std::int64_t debit = records::fields::MoneyOf(bytes, receipt::CashDebit).raw();
    arCreditSum_ += credit;
    cashDebitSum_ += debit;
    numbers_.addNumber(line, number);
    // A book's receipts mostly repeat the one before in their texts, or its shape.
    const Texts::Change texts = texts_.next(bytes.data());
    addText(dates_, line, bytes, texts, receipt::ReceiptDate);
    addText(accounts_, line, bytes, texts, receipt::AccountCredited);
    addText(invoiceNumbers_, line, bytes, texts, receipt::ReceiptInvoiceNumber);
    credits_.addAmount(line, credit);
    debits_.addAmount(line, debit);
  }

  // Takes in the pass over the records after this one's.
  void append(ReceiptsPass&& later) {
    arCreditSum_ += later.arCreditSum_;
    cashDebitSum_ += later.cashDebitSum_;
    numbers_.append(later.numbers_, 0);
    dates_.append(std::move(later.dates_), 0);
    accounts_.append(std::move(later.accounts_), 0);
    invoiceNumbers_.append(std::move(later.invoiceNumbers_), 0);
    credits_.append(later.credits_, 0);
    debits_.append(later.debits_, 0);
  }

  ReceiptsSummary summary(const money::MoneyLocale& locale) {
    ReceiptsSummary summary;
    summary.arCreditSum = arCreditSum_;
    summary.cashDebitSum = cashDebitSum_;
    summary.arCreditTotal = TotalText(arCreditSum_, locale);
    summary.cashDebitTotal = TotalText(cashDebitSum_, locale);
    // The order is that of the grid's columns, since widestCandidates indexes this array by
    // column. The empty fifth entry is the posting reference, which cells() leaves blank.
    summary.widest = {numbers_.lines(), dates_.lines(),   accounts_.lines(), invoiceNumbers_.lines(),
                      {},               credits_.lines(), debits_.lines()};
    return summary;
  }

 private:
  // The text fields: the date, the account and the invoice number, before the amounts.
  using Texts = kit::RecordTexts<receipt::ARCredit.offset>;
  // The text is passed as a callable, so trimming costs nothing unless the column asks for it.
  // `field` must lie before ARCredit, the range that Texts covers.
  static void addText(kit::WidestTexts& column, std::int32_t line, std::span<const std::byte> bytes,
                      const Texts::Change& texts, records::fields::Text field) {
    column.addNext(line, texts.was(field.offset, field.size),
                   [&] { return records::fields::TrimmedTextOf(bytes, field); });
  }

  money::ExactSum arCreditSum_ = 0;
  money::ExactSum cashDebitSum_ = 0;
  Texts texts_;
  kit::WidestNumbers numbers_;
  kit::WidestTexts dates_;
  kit::WidestTexts accounts_;
  kit::WidestTexts invoiceNumbers_;
  kit::WidestNumbers credits_;
  kit::WidestNumbers debits_;
};

}  // namespace

ReceiptsSummary SummarizeReceipts(const records::RecordFile& file, std::int32_t count, const money::MoneyLocale& locale,
                                  kit::CodePageMeasure& measure, kit::PassSplit split) {
  // Each pass is built with the measure handed to the lambda, not with the outer `measure`, so
  // parts read at once need not share one.
  ReceiptsPass pass = kit::RunSplitPass<records::CashReceiptRecord>(
      file, count, split, measure,
      [&](std::int32_t, std::int32_t, kit::CodePageMeasure& texts) { return ReceiptsPass(texts, locale); });
  return pass.summary(locale);
}

std::vector<QString> ReceiptsJournalLines::cells(std::int32_t line) const {
  const ReceiptLine shown = LineOf(receipts_.read<records::CashReceiptRecord>(line + 1), locale_);
  return {QString::number(line + 1),
          QString::fromStdString(shown.date),
          QString::fromStdString(shown.account),
          QString::fromStdString(shown.invoiceNumber),
          QString(),
          QString::fromStdString(shown.arCredit),
          QString::fromStdString(shown.cashDebit)};
}

// `first` is a line: first 10 with count 5 reads records 11 to 15. The calls for a record must
// keep the column order of cells().
void ReceiptsJournalLines::sheet(std::int32_t first, std::int32_t count, kit::SheetLines& out) const {
  receipts_.forEach<records::CashReceiptRecord>(
      first + 1, count, [&](std::int32_t number, std::span<const std::byte> bytes) {
        out.number(number);
        out.codePageText(records::fields::TrimmedTextOf(bytes, receipt::ReceiptDate));
        out.codePageText(records::fields::TrimmedTextOf(bytes, receipt::AccountCredited));
        out.codePageText(records::fields::TrimmedTextOf(bytes, receipt::ReceiptInvoiceNumber));
        // Holds the place of the posting reference; without it both amounts would move one column
        // to the left.
        out.text({});
        out.amount(records::fields::MoneyOf(bytes, receipt::ARCredit));
        out.amount(records::fields::MoneyOf(bytes, receipt::CashDebit));
        out.endLine();
      });
}

// The line is not checked here, so the caller keeps it within the listed receipts; the page passes
// row - 1. The payment is the AR credit, not the cash debit.
ledger::PostingLine ReceiptsJournalLines::postingLine(std::int32_t line) const {
  const ReceiptLine shown = LineOf(receipts_.read<records::CashReceiptRecord>(line + 1), locale_);
  return {shown.account, PaymentPosting(shown.date, shown.invoiceNumber, shown.payment)};
}

std::vector<ledger::PostingLine> ReceiptsJournalLines::postingLines() const {
  std::vector<ledger::PostingLine> lines;
  lines.reserve(static_cast<std::size_t>(count()));
  receipts_.forEach<records::CashReceiptRecord>(1, count(), [&](std::int32_t, std::span<const std::byte> bytes) {
    using records::FromCodePage;
    using records::fields::TrimmedTextOf;
    // Builds the same posting as postingLine() straight from the bytes, without formatting amounts
    // that a posting does not use. A change to one must be made in the other.
    lines.push_back({FromCodePage(TrimmedTextOf(bytes, receipt::AccountCredited)),
                     PaymentPosting(FromCodePage(TrimmedTextOf(bytes, receipt::ReceiptDate)),
                                    FromCodePage(TrimmedTextOf(bytes, receipt::ReceiptInvoiceNumber)),
                                    ledger::ToCents(records::fields::MoneyOf(bytes, receipt::ARCredit)))});
  });
  return lines;
}

kit::WidestLines ReceiptsJournalLines::widestCandidates(int col) const {
  // The check comes before the cast, which would turn -1 into a huge index. Columns 0 to 6 pass;
  // others have no candidates.
  if (col < 0 || col >= ReceiptsJournalColumns) return {};
  return summary_.widest[static_cast<std::size_t>(col)];
}

}  // namespace receipts
