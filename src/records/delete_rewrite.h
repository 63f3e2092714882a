// Deleting a record by rewriting its file, without ever risking the books.
//
// The records other than the one deleted are copied to a new temporary file beside the
// record file (same folder, unique name, created exclusively), which is flushed and then
// renamed over the record file; the folder is flushed last. Any failure before the rename
// (cannot create the copy, disk full, rename refused) removes the copy, leaves the record
// file exactly as it was and raises FileError. A "File.TMP" in the working folder, which
// older versions used for the copy, is removed first and never read, so it can add no
// records.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "records/file_table.h"

namespace records {

inline constexpr const char* LegacyTempFileName = "File.TMP";

// Raised when the record file was rewritten (the record is deleted) but could not be
// opened again afterwards: every file is closed, and the caller must open the book anew
// before it can read or store a record of it.
class RewrittenButClosed : public FileError {
 public:
  explicit RewrittenButClosed(const FileError& cause)
      : FileError(cause.number(), std::string("rewritten, not opened again: ") + cause.what(), cause.systemError()) {}
};

// Rewrites the file open under `fileNumber` without record `skip` of its records 1 to
// `last` (records beyond the end are copied as `blankRecord`, partial ones completed with
// it). Then closes every open file, opens the rewritten file under a free number and
// returns that number.
// - A FileError before the rename leaves the file unchanged and still open under
//   `fileNumber`, and every other file open as well.
// - RewrittenButClosed after the rename: see above.
std::int16_t DeleteByRewrite(FileTable& files, std::int16_t fileNumber, std::int32_t last,
                             std::int32_t skip, std::span<const std::byte> blankRecord);

template <class Record>
std::int16_t DeleteRecord(FileTable& files, std::int16_t fileNumber, std::int32_t last,
                          std::int32_t skip) {
  const typename Record::Bytes blank = Record{}.encode();
  return DeleteByRewrite(files, fileNumber, last, skip, blank);
}

// Current and last record numbers after deleting the current record: last goes down by
// one but not below 1, and current is kept unless it is now past the last.
struct RecordPosition {
  std::int32_t current;
  std::int32_t last;
  friend bool operator==(const RecordPosition&, const RecordPosition&) = default;
};
RecordPosition PositionAfterDelete(RecordPosition before) noexcept;

}  // namespace records
