/*
 * Turns invoice records into the sales journal's text lines and totals, and converts between
 * amounts and their dollar texts. Both BuildJournal and ReadJournal feed a JournalBuilder record
 * by record and then call finish, so a journal comes out the same from memory or from a file. The
 * builder holds the lines and two running sums between those calls.
 */
#include "journal/journal_rows.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace journal {

std::optional<JournalLine> LineOf(std::int32_t recordNumber, const records::InvoiceRecord& invoice,
                                  const money::MoneyLocale& locale) {
  // A skipped record still uses up its number: with record 2 blank, the lines are numbered 1 and
  // 3.
  if (invoice.CustomerName.isBlank()) return std::nullopt;
  JournalLine line;
  line.recordNumber = recordNumber;
  line.date = invoice.Lines[0].LineDate.trimmed();
  line.account = invoice.CustomerName.trimmed();
  line.invoiceNumber = invoice.InvoiceNumber.trimmed();
  line.amount = money::FormatText(invoice.InvoiceTotal, "$0.00", locale);
  line.tax = money::FormatText(invoice.SalesTax, "$0.00", locale);
  line.charge = ledger::ToCents(invoice.InvoiceTotal);
  return line;
}

void JournalBuilder::add(std::int32_t recordNumber, const records::InvoiceRecord& invoice) {
  std::optional<JournalLine> line = LineOf(recordNumber, invoice, *locale_);
  if (!line) return;
  lines_.push_back(std::move(*line));
  // Sums the stored amounts, not the rounded texts: two invoices of 0.005 each show $0.01, and
  // their total is $0.01 too.
  sales_ += invoice.InvoiceTotal.raw();
  tax_ += invoice.SalesTax.raw();
}

Journal JournalBuilder::finish() {
  Journal journal;
  journal.lines = std::exchange(lines_, {});
  journal.totals.ar = DollarText(sales_ + tax_, *locale_);
  journal.totals.sales = DollarText(sales_, *locale_);
  journal.totals.tax = DollarText(tax_, *locale_);
  // Cleared only after the three totals are written, so that a reused builder starts from zero.
  sales_ = 0;
  tax_ = 0;
  return journal;
}

Journal BuildJournal(const std::vector<records::InvoiceRecord>& invoices, const money::MoneyLocale& locale) {
  JournalBuilder builder(locale);
  std::int32_t number = 0;
  for (const records::InvoiceRecord& invoice : invoices) builder.add(++number, invoice);
  return builder.finish();
}

Journal ReadJournal(const records::RecordFile& file, std::int32_t count, const money::MoneyLocale& locale,
                    records::InvoiceRecord& last) {
  JournalBuilder builder(locale);
  records::ForEachRecord<records::InvoiceRecord>(file, count,
                                                 [&](std::int32_t number, const records::InvoiceRecord& invoice) {
                                                   builder.add(number, invoice);
                                                   // The last record is copied out even when its
                                                   // customer is blank and it gets no line.
                                                   if (number == count) last = invoice;
                                                 });
  return builder.finish();
}

ledger::Posting SalePosting(std::string_view date, std::string_view invoiceNumber, money::Currency total) {
  std::string description = "Invoice";
  if (!invoiceNumber.empty()) description.append(" ").append(invoiceNumber);
  return {ledger::EntryColumn::Charge, std::string(date), std::move(description), total};
}

std::string DollarText(ExactSum tenThousandths, const money::MoneyLocale& locale) {
  return money::FormatText(money::ExactSumText(tenThousandths), "$0.00", locale);
}

std::optional<money::Currency> AmountFromDollarText(std::string_view text) {
  const bool negative = text.starts_with('-');
  if (negative) text.remove_prefix(1);
  if (!text.starts_with('$')) return std::nullopt;
  text.remove_prefix(1);
  const std::size_t point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  const std::string_view cents = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
  const auto digits = [](std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  // "$.50" fails for want of a whole digit, and "$1.2.3" because the second point lands among the
  // cents.
  if (whole.empty() || whole.size() > 15 || !digits(whole) || cents.size() > 4 || !digits(cents)) return std::nullopt;
  // "$5" passes, but "$5." does not.
  if (point != std::string_view::npos && cents.empty()) return std::nullopt;
  // Up to 15 whole digits and 4 decimals fit in 128 bits; the Currency range is checked.
  ExactSum raw = 0;
  for (char c : whole) raw = raw * 10 + (c - '0');
  // Missing decimals count as zeros, so "$20.5" gives 205000 ten-thousandths.
  for (std::size_t i = 0; i < 4; ++i) raw = raw * 10 + (i < cents.size() ? cents[i] - '0' : 0);
  if (negative) raw = -raw;
  // Needed because 19 digits can exceed 64 bits. The sign is applied first, so the lowest negative
  // amount still passes.
  if (raw < INT64_MIN || raw > INT64_MAX) return std::nullopt;
  return money::Currency::fromRaw(static_cast<std::int64_t>(raw));
}

}  // namespace journal
