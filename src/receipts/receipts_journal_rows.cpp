/*
 * Turns receipt records into lines of display text plus the totals of both amount columns.
 * BuildReceiptsJournal and ReadReceiptsJournal differ only in where the records come from: both
 * feed a builder through add and take the result with finish, which writes the total texts once
 * all amounts are in.
 */
#include "receipts/receipts_journal_rows.h"

#include <utility>

#include "records/record_runs.h"

namespace receipts {

ReceiptLine LineOf(const records::CashReceiptRecord& receipt, const money::MoneyLocale& locale) {
  ReceiptLine line;
  line.date = receipt.ReceiptDate.trimmed();
  line.account = receipt.AccountCredited.trimmed();
  line.invoiceNumber = receipt.ReceiptInvoiceNumber.trimmed();
  line.arCredit = money::FormatText(receipt.ARCredit, "Currency", locale);
  line.cashDebit = money::FormatText(receipt.CashDebit, "Currency", locale);
  // The payment comes from the stored amount and is not parsed back from the text in arCredit.
  line.payment = ledger::ToCents(receipt.ARCredit);
  return line;
}

void ReceiptsJournalBuilder::add(const records::CashReceiptRecord& receipt) {
  journal_.lines.push_back(LineOf(receipt, *locale_));
  // The sums take the stored amounts, not the ones written in the lines: two receipts of 0.005 add
  // 50 each and total 0.01, however each line shows its own.
  journal_.arCreditSum += receipt.ARCredit.raw();
  journal_.cashDebitSum += receipt.CashDebit.raw();
}

ReceiptsJournal ReceiptsJournalBuilder::finish() {
  // The exchange leaves an empty journal with zero sums, so a builder used again does not carry
  // the old totals over.
  ReceiptsJournal journal = std::exchange(journal_, {});
  journal.arCreditTotal = money::FormatText(money::ExactSumText(journal.arCreditSum), "Currency", *locale_);
  journal.cashDebitTotal = money::FormatText(money::ExactSumText(journal.cashDebitSum), "Currency", *locale_);
  return journal;
}

ledger::Posting PaymentPosting(std::string_view date, std::string_view invoiceNumber, money::Currency arCredit) {
  std::string description = "Payment";
  if (!invoiceNumber.empty()) description.append(", invoice ").append(invoiceNumber);
  return {ledger::EntryColumn::Payment, std::string(date), std::move(description), arCredit};
}

ReceiptsJournal BuildReceiptsJournal(const std::vector<records::CashReceiptRecord>& receipts,
                                     const money::MoneyLocale& locale) {
  ReceiptsJournalBuilder builder(locale);
  builder.reserve(receipts.size());
  for (const records::CashReceiptRecord& receipt : receipts) builder.add(receipt);
  return builder.finish();
}

ReceiptsJournal ReadReceiptsJournal(const records::RecordFile& file, std::int32_t count,
                                    const money::MoneyLocale& locale) {
  ReceiptsJournalBuilder builder(locale);
  // A negative count would become a huge size in the cast, and reserve would throw.
  if (count > 0) builder.reserve(static_cast<std::size_t>(count));
  records::ForEachRecord<records::CashReceiptRecord>(
      file, count, [&](std::int32_t, const records::CashReceiptRecord& receipt) { builder.add(receipt); });
  return builder.finish();
}

}  // namespace receipts
