// The cash receipts journal over any receipts file: one line per record, blank records
// too, and both totals written.
#include "fuzz_support.h"
#include "receipts/receipts_journal_rows.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static fuzzing::MemoryRecordFile memory(records::CashReceiptRecord::Length);
  const records::RecordFile& file = memory.holding(data, size);
  const std::int32_t count =
      records::RecordCountFromSize(file.size(), records::CashReceiptRecord::Length, records::CountRule::Exact);
  const receipts::ReceiptsJournal journal = receipts::ReadReceiptsJournal(file, count, fuzzing::LocaleNumber(0));
  if (journal.lines.size() != static_cast<std::size_t>(count)) std::abort();
  if (journal.arCreditTotal.empty() || journal.cashDebitTotal.empty()) std::abort();
  return 0;
}
