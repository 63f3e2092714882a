#include "journal/journal_rows.h"

#include <cstdint>
#include <utility>

namespace journal {

void JournalBuilder::add(std::int32_t recordNumber, const records::InvoiceRecord& invoice) {
  if (invoice.CustomerName.isBlank()) return;
  const money::Currency total = invoice.InvoiceTotal;
  const money::Currency tax = invoice.SalesTax;
  JournalLine line;
  line.recordNumber = recordNumber;
  line.date = invoice.Lines[0].LineDate.trimmed();
  line.account = invoice.CustomerName.trimmed();
  line.invoiceNumber = invoice.InvoiceNumber.trimmed();
  line.amount = money::FormatText(total, "$0.00", *locale_);
  line.tax = money::FormatText(tax, "$0.00", *locale_);
  lines_.push_back(std::move(line));
  sales_ += total.raw();
  tax_ += tax.raw();
}

Journal JournalBuilder::finish() {
  Journal journal;
  journal.lines = std::exchange(lines_, {});
  journal.totals.ar = DollarText(sales_ + tax_, *locale_);
  journal.totals.sales = DollarText(sales_, *locale_);
  journal.totals.tax = DollarText(tax_, *locale_);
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
                                                   if (number == count) last = invoice;
                                                 });
  return builder.finish();
}

std::string DollarText(ExactSum tenThousandths, const money::MoneyLocale& locale) {
  return money::FormatText(money::ExactSumText(tenThousandths), "$0.00", locale);
}

}  // namespace journal
