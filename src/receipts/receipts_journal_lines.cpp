#include "receipts/receipts_journal_lines.h"

#include "records/record_fields.h"
#include "records/record_runs.h"

namespace receipts {
namespace {

namespace receipt = records::fields::receipt;

std::string TotalText(money::ExactSum sum, const money::MoneyLocale& locale) {
  return money::FormatText(money::ExactSumText(sum), "Currency", locale);
}

}  // namespace

ReceiptsSummary SummarizeReceipts(const records::RecordFile& file, std::int32_t count, const money::MoneyLocale& locale,
                                  kit::CodePageMeasure& measure) {
  ReceiptsSummary summary;
  kit::WidestNumbers numbers;
  kit::WidestTexts dates(measure);
  kit::WidestTexts accounts(measure);
  kit::WidestTexts invoiceNumbers(measure);
  kit::WidestNumbers credits;
  kit::WidestNumbers debits;
  records::ForEachRecordBytes<records::CashReceiptRecord>(
      file, 1, count, [&](std::int32_t number, std::span<const std::byte> bytes) {
        const std::int32_t line = number - 1;
        const std::int64_t credit = records::fields::MoneyOf(bytes, receipt::ARCredit).raw();
        const std::int64_t debit = records::fields::MoneyOf(bytes, receipt::CashDebit).raw();
        summary.arCreditSum += credit;
        summary.cashDebitSum += debit;
        numbers.addNumber(line, number);
        dates.add(line, records::fields::TrimmedTextOf(bytes, receipt::ReceiptDate));
        accounts.add(line, records::fields::TrimmedTextOf(bytes, receipt::AccountCredited));
        invoiceNumbers.add(line, records::fields::TrimmedTextOf(bytes, receipt::ReceiptInvoiceNumber));
        credits.addAmount(line, credit);
        debits.addAmount(line, debit);
      });
  summary.arCreditTotal = TotalText(summary.arCreditSum, locale);
  summary.cashDebitTotal = TotalText(summary.cashDebitSum, locale);
  summary.widest = {numbers.lines(), dates.lines(), accounts.lines(), invoiceNumbers.lines(), {}, credits.lines(),
                    debits.lines()};
  return summary;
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

void ReceiptsJournalLines::sheet(std::int32_t first, std::int32_t count, kit::SheetLines& out) const {
  receipts_.forEach<records::CashReceiptRecord>(
      first + 1, count, [&](std::int32_t number, std::span<const std::byte> bytes) {
        out.number(number);
        out.codePageText(records::fields::TrimmedTextOf(bytes, receipt::ReceiptDate));
        out.codePageText(records::fields::TrimmedTextOf(bytes, receipt::AccountCredited));
        out.codePageText(records::fields::TrimmedTextOf(bytes, receipt::ReceiptInvoiceNumber));
        out.text({});
        out.amount(records::fields::MoneyOf(bytes, receipt::ARCredit));
        out.amount(records::fields::MoneyOf(bytes, receipt::CashDebit));
        out.endLine();
      });
}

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
    lines.push_back({FromCodePage(TrimmedTextOf(bytes, receipt::AccountCredited)),
                     PaymentPosting(FromCodePage(TrimmedTextOf(bytes, receipt::ReceiptDate)),
                                    FromCodePage(TrimmedTextOf(bytes, receipt::ReceiptInvoiceNumber)),
                                    ledger::ToCents(records::fields::MoneyOf(bytes, receipt::ARCredit)))});
  });
  return lines;
}

kit::WidestLines ReceiptsJournalLines::widestCandidates(int col) const {
  if (col < 0 || col >= ReceiptsJournalColumns) return {};
  return summary_.widest[static_cast<std::size_t>(col)];
}

}  // namespace receipts
