// The sales journal over any invoice file: one line per invoice with a customer, in file
// order, never more lines than records.
#include "fuzz_support.h"
#include "journal/journal_rows.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static fuzzing::MemoryRecordFile memory(records::InvoiceRecord::Length);
  const records::RecordFile& file = memory.holding(data, size);
  const std::int32_t count =
      records::RecordCountFromSize(file.size(), records::InvoiceRecord::Length, records::CountRule::Exact);
  records::InvoiceRecord last;
  const journal::Journal journal = journal::ReadJournal(file, count, fuzzing::LocaleNumber(0), last);
  std::int32_t previous = 0;
  for (const journal::JournalLine& line : journal.lines) {
    if (line.recordNumber <= previous || line.recordNumber > count) std::abort();
    previous = line.recordNumber;
  }
  return 0;
}
