// Reading a whole record file in runs of records: few system calls for a large file, and
// a buffer that stays in the cache. For the journals and the schedule, which read every
// record once and keep only what they show.
#pragma once

#include <algorithm>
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

// Reads a file's records a run at a time into a buffer of its own, for a pass that reads
// the runs it is given (ForEachRecordBytes reads them all in order). Raises error 59 when
// the file's record length is not the layout's.
template <class Record>
class RecordRuns {
 public:
  static constexpr std::size_t Length = Record::Length;

  // Runs of `most` records at most (RecordsPerRead at most).
  explicit RecordRuns(const RecordFile& file, std::int32_t most = RecordsPerRead)
      : file_(&file), most_(std::clamp(most, 1, RecordsPerRead)) {
    if (file.recordLength() != Record::Length) {
      throw FileError(FileErrorNumber::BadRecordLength,
                      "records of " + std::to_string(Record::Length) + " bytes read from " + file.path());
    }
  }

  // Calls visit(number, bytes) for records `first` to `first + count - 1` (as many as a run
  // holds at most), in order, with each record's bytes (Record::Length of them, valid during the
  // call only). A record beyond the end reads as the blank record's bytes, a partial one its
  // bytes and the blank record's for the rest, as RecordFile::read does. Raises FileError
  // when the file cannot be read.
  template <class Visit>
  void read(std::int32_t first, std::int32_t count, Visit&& visit) {
    if (count <= 0) return;
    const auto records = std::min(count, most_);
    const std::size_t got = file_->readRun(first, std::span(run_.get(), static_cast<std::size_t>(records) * Length));
    // Past the records read whole, those the file ends within or before.
    const auto whole = static_cast<std::int32_t>(std::min(static_cast<std::size_t>(records), got / Length));
    for (std::int32_t i = 0; i < records; ++i) {
      const std::size_t offset = static_cast<std::size_t>(i) * Length;
      const std::byte* record = run_.get() + offset;
      if (i >= whole) [[unlikely]] {
        const std::size_t held = got > offset ? std::min(Length, got - offset) : 0;
        std::memcpy(partial_.data(), record, held);
        std::memcpy(partial_.data() + held, blank_.data() + held, Length - held);
        record = partial_.data();
      }
      visit(first + i, std::span<const std::byte>(record, Length));
    }
  }

 private:
  const RecordFile* file_;
  std::int32_t most_;
  const typename Record::Bytes blank_ = Record{}.encode();
  // Left uninitialised: every byte a visit sees was read, or copied in from `blank_`.
  std::unique_ptr<std::byte[]> run_ = std::make_unique_for_overwrite<std::byte[]>(static_cast<std::size_t>(most_) * Length);
  typename Record::Bytes partial_;
};

// Calls visit(number, bytes) for records `first` to `first + count - 1` of `file`, in
// order, as RecordRuns::read does for each run of them. For passes that read a few fields
// of every record (record_fields.h). Raises FileError when the file cannot be read, and
// error 59 when the file's record length is not the layout's.
template <class Record, class Visit>
void ForEachRecordBytes(const RecordFile& file, std::int32_t first, std::int32_t count, Visit&& visit) {
  RecordRuns<Record> runs(file, count);
  const std::int64_t end = std::int64_t{first} + count;
  for (std::int64_t at = first; at < end; at += RecordsPerRead) {
    runs.read(static_cast<std::int32_t>(at), static_cast<std::int32_t>(std::min<std::int64_t>(RecordsPerRead, end - at)),
              visit);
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
