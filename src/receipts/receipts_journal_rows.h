// The cash receipts journal as a function of the receipt records: one line per record, in
// file order, and the totals of the two amount columns. No Qt: the page turns the texts
// into grid cells.
//
// - Every record gets its line, blank ones too: line i is record i.
// - Texts are trimmed; amounts are written in the locale's money format ("Currency").
// - The totals are exact sums of the stored amounts, in 128 bits, so no file can make them
//   wrap, fail or lose a cent; a total beyond the money range is still written exactly.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ledger/posted_lines.h"
#include "money/exact_sum.h"
#include "money/money_text.h"
#include "records/layouts.h"
#include "records/record_file.h"

namespace receipts {

struct ReceiptLine {
  std::string date;           // ReceiptDate
  std::string account;        // AccountCredited
  std::string invoiceNumber;  // ReceiptInvoiceNumber
  std::string arCredit;       // ARCredit, "Currency"
  std::string cashDebit;      // CashDebit, "Currency"
  money::Currency payment;    // ARCredit to the cent, as shown: what posting the receipt pays

  friend bool operator==(const ReceiptLine&, const ReceiptLine&) = default;
};

struct ReceiptsJournal {
  std::vector<ReceiptLine> lines;
  money::ExactSum arCreditSum = 0;   // ten-thousandths
  money::ExactSum cashDebitSum = 0;  // ten-thousandths
  std::string arCreditTotal;         // "Currency"
  std::string cashDebitTotal;        // "Currency"
};

// The line of a receipt record.
ReceiptLine LineOf(const records::CashReceiptRecord& receipt, const money::MoneyLocale& locale);

// Builds the journal one record at a time, so a large file never has to be held in memory
// as records.
class ReceiptsJournalBuilder {
 public:
  explicit ReceiptsJournalBuilder(const money::MoneyLocale& locale) : locale_(&locale) {}
  // Room for `count` lines, when their number is known beforehand.
  void reserve(std::size_t count) { journal_.lines.reserve(count); }
  void add(const records::CashReceiptRecord& receipt);
  // The lines so far and the totals; the builder is left empty.
  ReceiptsJournal finish();

 private:
  const money::MoneyLocale* locale_;
  ReceiptsJournal journal_;
};

// What posting a receipt writes into the customer's account: a payment of `arCredit`
// (the line's payment), dated as the receipt, described "Payment, invoice 1042" ("Payment" when it names no
// invoice).
ledger::Posting PaymentPosting(std::string_view date, std::string_view invoiceNumber, money::Currency arCredit);

ReceiptsJournal BuildReceiptsJournal(const std::vector<records::CashReceiptRecord>& receipts,
                                     const money::MoneyLocale& locale);

// The journal of records 1 to `count` of an open receipts file. Raises records::FileError
// when the file cannot be read.
ReceiptsJournal ReadReceiptsJournal(const records::RecordFile& file, std::int32_t count,
                                    const money::MoneyLocale& locale);

}  // namespace receipts
