// RecordFile: a flat file of fixed-length records addressed by a 1-based record number.
//
// Every read and write goes straight to the operating system a whole record at a time
// (pread/pwrite, no user-space buffering), so a crash loses at most the record on screen.
// - A record beyond the end reads blank; a partial last record reads its bytes and the
//   rest blank (the typed read starts from the blank record's bytes).
// - Writing record count + 1 appends; writing further out extends the file.
// - Record number 0 or below is refused with error 63; failures of the file system raise
//   FileError with its number (file_error.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "records/file_error.h"
#include "records/file_lock.h"
#include "records/sys_calls.h"

namespace records {

class RecordFile {
 public:
  enum class Access {
    ReadWrite,  // a missing file is created empty
    ReadOnly,   // for reports: a write is refused by the system; a missing file is error 53
  };
  // Opens `path`; a missing file is created empty.
  RecordFile(const std::string& path, std::int32_t recordLength, SysCalls& sys = RealSysCalls());
  RecordFile(const std::string& path, std::int32_t recordLength, Access access, SysCalls& sys = RealSysCalls());
  ~RecordFile();
  RecordFile(RecordFile&& other) noexcept;
  RecordFile& operator=(RecordFile&& other) noexcept;
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;

  const std::string& path() const noexcept { return path_; }
  std::int32_t recordLength() const noexcept { return recordLength_; }
  std::int64_t size() const;  // bytes, from the open file
  // Device and inode, to tell whether two handles name the same file.
  dev_t device() const noexcept { return device_; }
  ino_t inode() const noexcept { return inode_; }

  // Reads the bytes of record n into the first bytes of `out` (recordLength bytes) and
  // returns how many the file held; the rest of `out` is left as it was.
  std::size_t readInto(std::int32_t n, std::span<std::byte> out) const;
  // Reads out.size() bytes from the start of record n on (several records at once, for
  // copying a whole file) and returns how many the file held.
  std::size_t readRun(std::int32_t n, std::span<std::byte> out) const;
  void write(std::int32_t n, std::span<const std::byte> record);
  void sync();
  // Puts every record written so far on the disk (fdatasync) before the caller goes on; a
  // failure raises FileError as a failed write does.
  void flush();
  // Tries to lock the file against other opens of it (file_lock.h).
  FileLock::Attempt tryLock() const { return FileLock::tryTake(fd_, path_, *sys_); }

  // Typed access for the layouts of layouts.h; a layout of another length than the file's
  // record length raises error 59.
  template <class Record>
  Record read(std::int32_t n) const {
    bool whole = false;
    return read<Record>(n, whole);
  }
  // The same; `whole` tells whether the file held the whole record (not so beyond the end,
  // nor for a partial last record).
  template <class Record>
  Record read(std::int32_t n, bool& whole) const {
    checkLength(Record::Length);
    typename Record::Bytes bytes = Record{}.encode();
    whole = readInto(n, bytes) == bytes.size();
    return Record::decode(bytes);
  }
  template <class Record>
  void write(std::int32_t n, const Record& record) {
    checkLength(Record::Length);
    const typename Record::Bytes bytes = record.encode();
    write(n, std::span<const std::byte>(bytes));
  }

 private:
  void checkLength(std::int32_t layoutLength) const;
  std::int64_t offsetOf(std::int32_t n) const;
  std::size_t readAt(std::int64_t offset, std::span<std::byte> out) const;
  void closeNow() noexcept;

  SysCalls* sys_;
  std::string path_;
  std::int32_t recordLength_;
  int fd_ = -1;
  dev_t device_ = 0;
  ino_t inode_ = 0;
};

enum class CountRule {
  AtLeastOne,  // entering a tab, after a delete: an empty file holds one (blank) record
  Exact,       // journals and posting: an empty file holds none
};

// The number of the last record for a file of `size` bytes: size / recordLength rounded to
// the nearest whole number, halves to even (283 bytes of 566 give 0, 850 give 2), then 1
// for 0 under CountRule::AtLeastOne. A record length of 0 or below raises error 59.
std::int32_t RecordCountFromSize(std::int64_t size, std::int32_t recordLength, CountRule rule);

// The same for the file at `path`, measured by path; a missing file raises error 53.
std::int32_t CountRecords(const std::string& path, std::int32_t recordLength, CountRule rule,
                          SysCalls& sys = RealSysCalls());

}  // namespace records
