// The sales journal as a function of the invoice records: one line per invoice with a
// customer, in file order, and the totals line. No Qt: the page turns the texts into grid
// cells.
//
// - A record whose customer name is blank is no invoice (a "New" never filled) and gets
//   no line; every other record gets its line in full, whatever else it holds.
// - A line keeps its record number in the invoice file.
// - Texts are trimmed; amounts are written with the "$0.00" pattern.
// - The totals are exact sums of the stored amounts: the sales total of the invoice
//   totals, the tax total of the sales taxes, and the AR total = sales total + tax total
//   (debits equal credits). They are summed in 128 bits, so no file, however large or odd
//   its amounts, can make them wrap or fail; a total beyond the money range is still
//   written exactly.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ledger/posted_lines.h"
#include "money/exact_sum.h"
#include "money/money_text.h"
#include "records/layouts.h"
#include "records/record_file.h"
#include "records/record_runs.h"

namespace journal {

using money::ExactSum;

struct JournalLine {
  std::int32_t recordNumber = 0;
  std::string date;           // LineDate of item line 1
  std::string account;        // CustomerName
  std::string invoiceNumber;  // InvoiceNumber
  std::string amount;         // InvoiceTotal, "$0.00": both the AR/Debit and the Sales/Credit cell
  std::string tax;            // SalesTax, "$0.00"
  money::Currency charge;     // InvoiceTotal to the cent, as shown: what posting the line charges

  friend bool operator==(const JournalLine&, const JournalLine&) = default;
};

struct JournalTotals {
  std::string ar;     // sales + tax
  std::string sales;
  std::string tax;

  friend bool operator==(const JournalTotals&, const JournalTotals&) = default;
};

struct Journal {
  std::vector<JournalLine> lines;
  JournalTotals totals;
};

// The line of record `recordNumber`, `invoice`; nothing for a record that is no invoice.
std::optional<JournalLine> LineOf(std::int32_t recordNumber, const records::InvoiceRecord& invoice,
                                  const money::MoneyLocale& locale);

// Builds the journal one record at a time, so a large invoice file never has to be held
// in memory as records.
class JournalBuilder {
 public:
  explicit JournalBuilder(const money::MoneyLocale& locale) : locale_(&locale) {}

  // Record `recordNumber` of the invoice file; records are added in file order.
  void add(std::int32_t recordNumber, const records::InvoiceRecord& invoice);
  // The lines so far and the totals; the builder is left empty.
  Journal finish();

 private:
  const money::MoneyLocale* locale_;
  std::vector<JournalLine> lines_;
  ExactSum sales_ = 0;
  ExactSum tax_ = 0;
};

// The journal of a whole file's records, record numbers from 1.
Journal BuildJournal(const std::vector<records::InvoiceRecord>& invoices, const money::MoneyLocale& locale);

using records::RecordsPerRead;

// The journal of records 1 to `count` of an open invoice file, read in runs of records.
// A record beyond the end reads blank, a partial one its bytes and blanks for the rest.
// `last` receives the last record read (the invoice buffer after a pass through the file);
// it is left alone when `count` is 0. Raises records::FileError when the file cannot be
// read.
Journal ReadJournal(const records::RecordFile& file, std::int32_t count, const money::MoneyLocale& locale,
                    records::InvoiceRecord& last);

// What posting a journal line writes into the customer's account: a charge of `total`
// (the line's charge), dated as the line, described "Invoice 1042" ("Invoice" when it has
// no number).
ledger::Posting SalePosting(std::string_view date, std::string_view invoiceNumber, money::Currency total);

// An exact sum in ten-thousandths written with the "$0.00" pattern: two decimals, rounded
// half away from zero, "-$" for negatives. The same text as money::FormatText gives for a
// Currency, also for sums beyond the Currency range.
std::string DollarText(ExactSum tenThousandths, const money::MoneyLocale& locale);

// The amount of a text written with the "$0.00" pattern ("$1234.50", "-$20.50"), read
// with a full stop before the cents whatever the locale; nothing for any other text or an
// amount beyond the Currency range.
std::optional<money::Currency> AmountFromDollarText(std::string_view text);

}  // namespace journal
