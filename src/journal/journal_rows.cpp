#include "journal/journal_rows.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <span>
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
  using Record = records::InvoiceRecord;
  constexpr std::size_t Length = Record::Length;
  JournalBuilder builder(locale);
  if (count <= 0) return builder.finish();
  const Record::Bytes blank = Record{}.encode();
  std::vector<std::byte> run(static_cast<std::size_t>(std::min(count, RecordsPerRead)) * Length);
  for (std::int64_t first = 1; first <= count; first += RecordsPerRead) {
    const auto records = static_cast<std::int32_t>(std::min<std::int64_t>(RecordsPerRead, count - first + 1));
    const std::size_t got = file.readRun(static_cast<std::int32_t>(first),
                                         std::span(run.data(), static_cast<std::size_t>(records) * Length));
    for (std::int32_t i = 0; i < records; ++i) {
      // A partial last record reads its bytes and the blank record's for the rest.
      const std::size_t at = static_cast<std::size_t>(i) * Length;
      const std::size_t held = got > at ? std::min(Length, got - at) : 0;
      Record::Bytes bytes;
      std::memcpy(bytes.data(), run.data() + at, held);
      std::memcpy(bytes.data() + held, blank.data() + held, Length - held);
      const Record invoice = Record::decode(bytes);
      const auto number = static_cast<std::int32_t>(first + i);
      builder.add(number, invoice);
      if (number == count) last = invoice;
    }
  }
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
