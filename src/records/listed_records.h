// ListedRecords: the records of a book that a list on screen shows, read when the list
// needs them rather than held in memory.
//
// - It reads through a handle of its own (RecordFile::reader): the pages' handles come
//   and go with every tab entry, the list stays readable.
// - The file's length is the one the list was made from. A record the file no longer
//   holds whole (the file was cut short since, by a failing disk) is error 62 (Input Past
//   End): nothing is read past the file's end, and nothing shows a record the list never
//   had. A record that was partial already reads its bytes and blanks, as RecordFile does.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "records/record_file.h"
#include "records/record_runs.h"

namespace records {

class ListedRecords {
 public:
  // Records 1 to `count` of `book`, which is `size` bytes long now.
  ListedRecords(const RecordFile& book, std::int32_t count, std::int64_t size)
      : file_(book.reader()), count_(count), size_(size) {}

  std::int32_t count() const noexcept { return count_; }

  template <class Record>
  Record read(std::int32_t number) const {
    typename Record::Bytes bytes = Record{}.encode();
    const std::size_t got = file_.readInto(number, bytes);
    if (static_cast<std::int64_t>(got) < heldAtListing(number, 1)) cutShort(number);
    return Record::decode(bytes);
  }

  // ForEachRecordBytes over records `first` to `first + count - 1`, once the file is seen
  // to hold them as it did.
  template <class Record, class Visit>
  void forEach(std::int32_t first, std::int32_t count, Visit&& visit) const {
    if (count <= 0) return;
    if (file_.size() < std::int64_t{first - 1} * file_.recordLength() + heldAtListing(first, count)) cutShort(first);
    ForEachRecordBytes<Record>(file_, first, count, visit);
  }

 private:
  // The bytes that records `first` to `first + count - 1` had when the list was made.
  std::int64_t heldAtListing(std::int32_t first, std::int32_t count) const noexcept;
  [[noreturn]] void cutShort(std::int32_t number) const;

  RecordFile file_;
  std::int32_t count_;
  std::int64_t size_;
};

}  // namespace records
