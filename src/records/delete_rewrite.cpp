#include "records/delete_rewrite.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <utility>

#include "records/atomic_write.h"
#include "records/write_all.h"

namespace records {
namespace {

// The copy moves about this many bytes per read and per write; a record at a time would
// make a delete in a large book many times slower than copying the file.
constexpr std::size_t CopyChunkBytes = 1 << 20;

[[noreturn]] void Refuse(int number, const std::string& what) {
  throw FileError(number, what + " (file error " + std::to_string(number) + ")");
}

// Older versions copied through "File.TMP" in the working folder; one left behind by a
// crash is stale and is removed unread. Never the record file itself, should it carry that
// name.
void RemoveLegacyTempFile(SysCalls& sys, const RecordFile& source) {
  struct stat info {};
  if (sys.stat(LegacyTempFileName, &info) != 0 || !S_ISREG(info.st_mode)) return;
  if (info.st_dev == source.device() && info.st_ino == source.inode()) return;
  if (sys.unlink(LegacyTempFileName) != 0 && errno != ENOENT) {
    ThrowFileError(errno, "remove the old temporary file", LegacyTempFileName);
  }
}

// Writes records 1..last of `source` except `skip` to `fd`, each completed with the blank
// record's bytes where the file ends early.
void CopyRecordsExcept(const RecordFile& source, SysCalls& sys, int fd, const std::string& tempPath,
                       std::int32_t last, std::int32_t skip, std::span<const std::byte> blank) {
  const std::size_t length = blank.size();
  const std::int64_t perChunk =
      std::min<std::int64_t>(last, static_cast<std::int64_t>(std::max<std::size_t>(1, CopyChunkBytes / length)));
  // Left uninitialised: every byte written is first read from the file or copied from the
  // blank record, and touching a buffer nobody reads costs page faults on every delete.
  const std::unique_ptr<std::byte[]> buffer(new std::byte[static_cast<std::size_t>(perChunk) * length]);
  std::int64_t written = 0;
  auto put = [&](std::span<const std::byte> bytes) {
    WriteAll(sys, fd, bytes, written, tempPath);
    written += static_cast<std::int64_t>(bytes.size());
  };
  // 64 bits so that stepping past a last record near the int32 limit cannot overflow.
  for (std::int64_t first = 1; first <= last;) {
    const std::int64_t count = std::min<std::int64_t>(perChunk, last - first + 1);
    const std::span<std::byte> chunk(buffer.get(), static_cast<std::size_t>(count) * length);
    const std::size_t got = source.readRun(static_cast<std::int32_t>(first), chunk);
    for (std::size_t start = got / length * length; start < chunk.size(); start += length) {
      const std::size_t held = got > start ? got - start : 0;
      std::copy(blank.begin() + static_cast<std::ptrdiff_t>(held), blank.end(), chunk.begin() + static_cast<std::ptrdiff_t>(start + held));
    }
    if (skip >= first && skip < first + count) {
      const std::size_t skipStart = static_cast<std::size_t>(skip - first) * length;
      put(chunk.first(skipStart));
      put(chunk.subspan(skipStart + length));
    } else {
      put(chunk);
    }
    first += count;
  }
}

}  // namespace

std::int16_t DeleteByRewrite(FileTable& files, std::int16_t fileNumber, std::int32_t last, std::int32_t skip,
                             std::span<const std::byte> blankRecord) {
  RecordFile& source = files.get(fileNumber);
  if (last < 1 || skip < 1 || skip > last) {
    Refuse(FileErrorNumber::BadRecordNumber,
           "delete record " + std::to_string(skip) + " of " + std::to_string(last) + " in \"" + source.path() + "\"");
  }
  if (blankRecord.size() != static_cast<std::size_t>(source.recordLength())) {
    Refuse(FileErrorNumber::BadRecordLength, "blank record of " + std::to_string(blankRecord.size()) +
                                                 " bytes for records of " + std::to_string(source.recordLength()));
  }
  SysCalls& sys = files.sys();
  const std::string path = source.path();  // the table entry goes away at the end
  const std::int32_t length = source.recordLength();

  RemoveLegacyTempFile(sys, source);

  // The copy takes the record file's mode. The path must still name the open file: the
  // copy replaces whatever the path names.
  struct stat info {};
  if (sys.stat(path.c_str(), &info) != 0) ThrowFileError(errno, "delete a record of", path);
  if (info.st_dev != source.device() || info.st_ino != source.inode()) {
    Refuse(FileErrorNumber::PathFileAccessError, "\"" + path + "\" was replaced while open");
  }

  // The copy is locked from its creation on; once it is the book, its lock is the book's,
  // so no other copy of the program can open the book between the rename and the reopen.
  FileLock copyLock = ReplaceFile(path, info.st_mode & 07777, sys, [&](int fd, const std::string& tempPath) {
    CopyRecordsExcept(source, sys, fd, tempPath, last, skip, blankRecord);
  });

  files.closeAll();
  try {
    const std::int16_t number = files.freeNumber();
    files.open(number, path, length, std::move(copyLock));
    return number;
  } catch (const FileError& e) {
    throw RewrittenButClosed(e);
  }
}

RecordPosition PositionAfterDelete(RecordPosition before) noexcept {
  const std::int32_t last = before.last > 1 ? before.last - 1 : 1;
  return {std::min(before.current, last), last};
}

}  // namespace records
