// The schedule of receivables over any ledger file: one line per account, in file order,
// and a total.
#include "fuzz_support.h"
#include "schedule/schedule_rows.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static fuzzing::MemoryRecordFile memory(records::LedgerRecord::Length);
  const records::RecordFile& file = memory.holding(data, size);
  const std::int32_t count =
      records::RecordCountFromSize(file.size(), records::LedgerRecord::Length, records::CountRule::AtLeastOne);
  records::LedgerRecord last;
  const schedule::Schedule schedule = schedule::ReadSchedule(file, count, fuzzing::LocaleNumber(0), last);
  if (schedule.lines.size() != static_cast<std::size_t>(count) || schedule.total.empty()) std::abort();
  for (std::size_t i = 0; i < schedule.lines.size(); ++i)
    if (schedule.lines[i].recordNumber != static_cast<std::int32_t>(i + 1)) std::abort();
  return 0;
}
