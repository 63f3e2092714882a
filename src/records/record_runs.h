// Reading a whole record file in runs of records: few system calls for a large file, and
// a buffer that stays in the cache. For the journals and the schedule, which read every
// record once and keep only what they show.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "records/record_file.h"

namespace records {

// Records per read of ForEachRecord (about 290 KB of invoices).
inline constexpr std::int32_t RecordsPerRead = 512;

// Calls visit(number, record) for records 1 to `count` of `file`, in order. A record
// beyond the end reads blank, a partial one its bytes and the blank record's for the rest,
// as RecordFile::read does. Raises FileError when the file cannot be read, and error 59
// when the file's record length is not the layout's.
template <class Record, class Visit>
void ForEachRecord(const RecordFile& file, std::int32_t count, Visit&& visit) {
  constexpr std::size_t Length = Record::Length;
  if (file.recordLength() != Record::Length) {
    throw FileError(FileErrorNumber::BadRecordLength,
                    "records of " + std::to_string(Record::Length) + " bytes read from " + file.path());
  }
  if (count <= 0) return;
  const typename Record::Bytes blank = Record{}.encode();
  std::vector<std::byte> run(static_cast<std::size_t>(std::min(count, RecordsPerRead)) * Length);
  for (std::int64_t first = 1; first <= count; first += RecordsPerRead) {
    const auto records = static_cast<std::int32_t>(std::min<std::int64_t>(RecordsPerRead, count - first + 1));
    const std::size_t got = file.readRun(static_cast<std::int32_t>(first),
                                         std::span(run.data(), static_cast<std::size_t>(records) * Length));
    for (std::int32_t i = 0; i < records; ++i) {
      const std::size_t at = static_cast<std::size_t>(i) * Length;
      const std::size_t held = got > at ? std::min(Length, got - at) : 0;
      typename Record::Bytes bytes;
      std::memcpy(bytes.data(), run.data() + at, held);
      std::memcpy(bytes.data() + held, blank.data() + held, Length - held);
      visit(static_cast<std::int32_t>(first + i), Record::decode(bytes));
    }
  }
}

}  // namespace records
