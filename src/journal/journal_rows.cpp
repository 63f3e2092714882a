#include "journal/journal_rows.h"

#include <cstdint>
#include <limits>
#include <utility>

#include "records/record_runs.h"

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
  records::ForEachRecordInRuns<records::InvoiceRecord>(
      file, count, RecordsPerRead, [&](std::int32_t number, const records::InvoiceRecord& invoice) {
        builder.add(number, invoice);
        if (number == count) last = invoice;
      });
  return builder.finish();
}

std::string DollarText(ExactSum tenThousandths, const money::MoneyLocale& locale) {
  if (tenThousandths >= std::numeric_limits<std::int64_t>::min() &&
      tenThousandths <= std::numeric_limits<std::int64_t>::max()) {
    return money::FormatText(money::Currency::fromRaw(static_cast<std::int64_t>(tenThousandths)), "$0.00", locale);
  }
  // Beyond the money range only a totals line can get; written the same way by hand.
  __extension__ typedef unsigned __int128 Magnitude;
  const bool negative = tenThousandths < 0;
  const Magnitude magnitude = negative ? Magnitude(0) - Magnitude(tenThousandths) : Magnitude(tenThousandths);
  Magnitude cents = magnitude / 100;
  if (magnitude % 100 >= 50) ++cents;  // half away from zero
  std::string digits;
  for (Magnitude whole = cents / 100; whole != 0 || digits.empty(); whole /= 10)
    digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(whole % 10)));
  const int fraction = static_cast<int>(cents % 100);
  std::string text = negative ? "-$" : "$";
  text += digits;
  text += '.';
  text += static_cast<char>('0' + fraction / 10);
  text += static_cast<char>('0' + fraction % 10);
  return text;
}

}  // namespace journal
