// Reading a whole record file in runs of records: few system calls for a large file, and
// a buffer that stays in the cache. For the journals and the schedule, which read every
// record once and keep only what they show.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "records/record_file.h"

namespace records {

// Records per read of ForEachRecord and ForEachRecordBytes (about 290 KB of invoices).
inline constexpr std::int32_t RecordsPerRead = 512;

// Calls visit(number, bytes) for records `first` to `first + count - 1` of `file`, in
// order, with each record's bytes (Record::Length of them, valid during the call only). A
// record beyond the end reads as the blank record's bytes, a partial one its bytes and the
// blank record's for the rest, as RecordFile::read does. For passes that read a few
// fields of every record (record_fields.h). Raises FileError when the file cannot be
// read, and error 59 when the file's record length is not the layout's. Once `stop` is set
// (another thread's pass has failed), no further run is read.
template <class Record, class Visit>
void ForEachRecordBytes(const RecordFile& file, std::int32_t first, std::int32_t count, Visit&& visit,
                        const std::atomic<bool>* stop = nullptr) {
  constexpr std::size_t Length = Record::Length;
  if (file.recordLength() != Record::Length) {
    throw FileError(FileErrorNumber::BadRecordLength,
                    "records of " + std::to_string(Record::Length) + " bytes read from " + file.path());
  }
  if (count <= 0) return;
  const typename Record::Bytes blank = Record{}.encode();
  // Left uninitialised: every byte a visit sees was read, or copied in from `blank`.
  const std::size_t runBytes = static_cast<std::size_t>(std::min(count, RecordsPerRead)) * Length;
  const auto run = std::make_unique_for_overwrite<std::byte[]>(runBytes);
  typename Record::Bytes partial;
  const std::int64_t end = std::int64_t{first} + count;
  for (std::int64_t at = first; at < end; at += RecordsPerRead) {
    if (stop && stop->load(std::memory_order_relaxed)) return;
    const auto records = static_cast<std::int32_t>(std::min<std::int64_t>(RecordsPerRead, end - at));
    const std::size_t got =
        file.readRun(static_cast<std::int32_t>(at), std::span(run.get(), static_cast<std::size_t>(records) * Length));
    // Past the records read whole, those the file ends within or before.
    const auto whole = static_cast<std::int32_t>(std::min(static_cast<std::size_t>(records), got / Length));
    for (std::int32_t i = 0; i < records; ++i) {
      const std::size_t offset = static_cast<std::size_t>(i) * Length;
      const std::byte* record = run.get() + offset;
      if (i >= whole) [[unlikely]] {
        const std::size_t held = got > offset ? std::min(Length, got - offset) : 0;
        std::memcpy(partial.data(), record, held);
        std::memcpy(partial.data() + held, blank.data() + held, Length - held);
        record = partial.data();
      }
      visit(static_cast<std::int32_t>(at + i), std::span<const std::byte>(record, Length));
    }
  }
}

// Calls visit(number, record) for records 1 to `count` of `file`, in order, each decoded;
// otherwise as ForEachRecordBytes.
template <class Record, class Visit>
void ForEachRecord(const RecordFile& file, std::int32_t count, Visit&& visit) {
  ForEachRecordBytes<Record>(file, 1, count, [&](std::int32_t number, std::span<const std::byte> bytes) {
    typename Record::Bytes record;
    std::memcpy(record.data(), bytes.data(), record.size());
    visit(number, Record::decode(record));
  });
}

}  // namespace records
