#include "journal/journal_lines.h"

#include <charconv>
#include <cstring>
#include <stdexcept>
#include <string>

#include "records/record_fields.h"
#include "records/record_runs.h"

namespace journal {
namespace {

namespace invoice = records::fields::invoice;

bool IsInvoice(std::span<const std::byte> bytes) {
  return !records::fields::TrimmedTextOf(bytes, invoice::CustomerName).empty();
}

}  // namespace

JournalSummary SummarizeJournal(const records::RecordFile& file, std::int32_t count, const money::MoneyLocale& locale,
                                kit::CodePageMeasure& measure, records::InvoiceRecord& last) {
  JournalSummary summary;
  ExactSum sales = 0;
  ExactSum tax = 0;
  kit::WidestNumbers numbers;
  kit::WidestTexts dates(measure);
  kit::WidestTexts accounts(measure);
  kit::WidestTexts invoiceNumbers(measure);
  kit::WidestNumbers totals;
  kit::WidestNumbers taxes;
  records::ForEachRecordBytes<records::InvoiceRecord>(
      file, 1, count, [&](std::int32_t number, std::span<const std::byte> bytes) {
        if (number == count) {
          records::InvoiceRecord::Bytes record;
          std::memcpy(record.data(), bytes.data(), record.size());
          last = records::InvoiceRecord::decode(record);
        }
        if (!IsInvoice(bytes)) return;
        const std::int32_t line = summary.lines++;
        if (!summary.records.empty() || number != line + 1) {
          // The first record that is no invoice ends the run of lines numbered as records.
          if (summary.records.empty())
            for (std::int32_t before = 1; before <= line; ++before) summary.records.push_back(before);
          summary.records.push_back(number);
        }
        const std::int64_t total = records::fields::MoneyOf(bytes, invoice::InvoiceTotal).raw();
        const std::int64_t salesTax = records::fields::MoneyOf(bytes, invoice::SalesTax).raw();
        sales += total;
        tax += salesTax;
        numbers.addNumber(line, number);
        dates.add(line, records::fields::TrimmedTextOf(bytes, invoice::FirstLineDate));
        accounts.add(line, records::fields::TrimmedTextOf(bytes, invoice::CustomerName));
        invoiceNumbers.add(line, records::fields::TrimmedTextOf(bytes, invoice::InvoiceNumber));
        totals.addAmount(line, total);
        taxes.addAmount(line, salesTax);
      });
  summary.totals = {DollarText(sales + tax, locale), DollarText(sales, locale), DollarText(tax, locale)};
  const kit::WidestLines amounts = totals.lines();
  summary.widest = {numbers.lines(), dates.lines(), accounts.lines(), invoiceNumbers.lines(), {}, amounts, amounts,
                    taxes.lines()};
  return summary;
}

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
  std::int32_t line = first;
  invoices_.forEach<records::InvoiceRecord>(
      firstRecord, lastRecord - firstRecord + 1, [&](std::int32_t number, std::span<const std::byte> bytes) {
        if (line >= summary_.lines || recordOf(line) != number) return;  // no line of the list
        ++line;
        out.number(number);
        if (!IsInvoice(bytes)) return out.endLine();
        out.codePageText(records::fields::TrimmedTextOf(bytes, invoice::FirstLineDate));
        out.codePageText(records::fields::TrimmedTextOf(bytes, invoice::CustomerName));
        out.codePageText(records::fields::TrimmedTextOf(bytes, invoice::InvoiceNumber));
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
  if (summary_.lines == 0) return lines;
  lines.reserve(static_cast<std::size_t>(summary_.lines));
  const std::int32_t firstRecord = recordOf(0);
  const std::int32_t lastRecord = recordOf(summary_.lines - 1);
  invoices_.forEach<records::InvoiceRecord>(
      firstRecord, lastRecord - firstRecord + 1, [&](std::int32_t number, std::span<const std::byte> bytes) {
        const auto line = static_cast<std::int32_t>(lines.size());
        if (line >= summary_.lines || recordOf(line) != number) return;  // no line of the list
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
  if (col < 0 || col >= JournalColumns) return {};
  return summary_.widest[static_cast<std::size_t>(col)];
}

}  // namespace journal
