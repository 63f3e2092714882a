/*
 * Turns record numbers into byte offsets and moves the bytes with positioned reads and writes on
 * one owned descriptor, so no call depends on a current file position. Typed and raw access both
 * go through offsetOf, which rejects a bad number before the system is asked, and then loop until
 * the bytes are moved. System failures leave through ThrowFileError with errno, the code's own
 * checks mostly through Refuse. The counting functions at the end need no open handle.
 */
#include "records/record_file.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <limits>
#include <utility>

namespace records {
namespace {

[[noreturn]] void Refuse(int number, const std::string& what, const std::string& path) {
  throw FileError(number, what + " \"" + path + "\" (file error " + std::to_string(number) + ")");
}

}  // namespace

RecordFile::RecordFile(const std::string& path, std::int32_t recordLength, SysCalls& sys)
    : RecordFile(path, recordLength, Access::ReadWrite, sys) {}

RecordFile::RecordFile(const std::string& path, std::int32_t recordLength, Access access, SysCalls& sys)
    : sys_(&sys), path_(path), recordLength_(recordLength) {
  // Checked before the open, so a bad length neither creates a file nor leaves a descriptor
  // behind.
  if (recordLength <= 0) Refuse(FileErrorNumber::BadRecordLength, "open with a record length of " +
                                std::to_string(recordLength), path);
  const bool readOnly = access == Access::ReadOnly;
  fd_ = sys_->open(path_.c_str(), readOnly ? O_RDONLY | O_CLOEXEC : O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  if (fd_ < 0) ThrowFileError(errno, "open", path_, /*creating=*/!readOnly);
  struct stat info {};
  if (sys_->fstat(fd_, &info) != 0) {
    // Saved first because close may change errno. The close is explicit because no destructor runs
    // for an object whose constructor throws.
    const int err = errno;
    closeNow();
    ThrowFileError(err, "open", path_);
  }
  // Taken from the open descriptor, so they identify the file this handle uses even if the path is
  // later renamed over.
  device_ = info.st_dev;
  inode_ = info.st_ino;
}

RecordFile::~RecordFile() { closeNow(); }

// Leaves -1 in the source, so its destructor closes nothing and the descriptor keeps a single
// owner.
RecordFile::RecordFile(RecordFile&& other) noexcept
    : sys_(other.sys_),
      path_(std::move(other.path_)),
      recordLength_(other.recordLength_),
      fd_(std::exchange(other.fd_, -1)),
      device_(other.device_),
      inode_(other.inode_) {}

RecordFile& RecordFile::operator=(RecordFile&& other) noexcept {
  // Without this test a self-move would close the very descriptor it is about to keep.
  if (this != &other) {
    closeNow();
    sys_ = other.sys_;
    path_ = std::move(other.path_);
    recordLength_ = other.recordLength_;
    fd_ = std::exchange(other.fd_, -1);
    device_ = other.device_;
    inode_ = other.inode_;
  }
  return *this;
}

void RecordFile::closeNow() noexcept {
  // A failing close of a file opened for records has nothing left to lose: every write
  // already went to the system with pwrite.
  if (fd_ >= 0) sys_->close(std::exchange(fd_, -1));
}

std::int64_t RecordFile::size() const {
  struct stat info {};
  if (sys_->fstat(fd_, &info) != 0) ThrowFileError(errno, "measure", path_);
  return info.st_size;
}

std::int64_t RecordFile::offsetOf(std::int32_t n) const {
  if (n <= 0) Refuse(FileErrorNumber::BadRecordNumber, "record " + std::to_string(n) + " of", path_);
  std::int64_t offset = 0;
  std::int64_t end = 0;
  // The end is checked as well as the start, so the whole record lies within off_t. Record 3 of
  // length 566 starts at 1132 and ends at 1698.
  if (__builtin_mul_overflow(std::int64_t(n) - 1, std::int64_t(recordLength_), &offset) ||
      __builtin_add_overflow(offset, std::int64_t(recordLength_), &end) ||
      end > std::numeric_limits<off_t>::max()) {
    Refuse(FileErrorNumber::BadRecordNumber, "record " + std::to_string(n) + " of", path_);
  }
  return offset;
}

// The typed read and write call this before touching the file, so a layout of 74 bytes cannot be
// laid over records of 566.
void RecordFile::checkLength(std::int32_t layoutLength) const {
  if (layoutLength != recordLength_) {
    Refuse(FileErrorNumber::BadRecordLength,
           "a record of " + std::to_string(layoutLength) + " bytes for records of " +
               std::to_string(recordLength_) + " in",
           path_);
  }
}

// The system may return fewer bytes than asked, so the loop goes on until the span is full or a
// read gives 0. A short result therefore means the end of the file, which callers rely on to
// recognise partial records.
std::size_t RecordFile::readAt(std::int64_t offset, std::span<std::byte> out) const {
  std::size_t got = 0;
  while (got < out.size()) {
    const ssize_t n = sys_->pread(fd_, out.data() + got, out.size() - got, static_cast<off_t>(offset + got));
    if (n < 0) {
      if (errno == EINTR) continue;
      ThrowFileError(errno, "read", path_);
    }
    if (n == 0) break;  // end of file
    got += static_cast<std::size_t>(n);
  }
  return got;
}

std::size_t RecordFile::readInto(std::int32_t n, std::span<std::byte> out) const {
  const std::int64_t offset = offsetOf(n);
  // A larger buffer is accepted, but only its first recordLength_ bytes are ever filled.
  if (out.size() < static_cast<std::size_t>(recordLength_)) {
    Refuse(FileErrorNumber::BadRecordLength,
           "read a record of " + std::to_string(recordLength_) + " bytes into " + std::to_string(out.size()) +
               " from",
           path_);
  }
  return readAt(offset, out.first(recordLength_));
}

std::size_t RecordFile::readRun(std::int32_t n, std::span<std::byte> out) const {
  const std::int64_t offset = offsetOf(n);
  std::int64_t end = 0;
  // offsetOf vouches for one record only; a run may reach further, and readAt adds to the offset
  // unchecked.
  if (__builtin_add_overflow(offset, static_cast<std::int64_t>(out.size()), &end)) {
    Refuse(FileErrorNumber::BadRecordNumber, "records from " + std::to_string(n) + " of", path_);
  }
  return readAt(offset, out);
}

void RecordFile::write(std::int32_t n, std::span<const std::byte> record) {
  const std::int64_t offset = offsetOf(n);
  // The size must match exactly: fewer bytes would leave old ones at the record's end, more would
  // run into the next record.
  if (record.size() != static_cast<std::size_t>(recordLength_)) {
    Refuse(FileErrorNumber::BadRecordLength,
           "write " + std::to_string(record.size()) + " bytes as a record of " + std::to_string(recordLength_) +
               " to",
           path_);
  }
  std::size_t done = 0;
  // A short write resumes after the bytes already placed. An error midway leaves the record partly
  // written.
  while (done < record.size()) {
    const ssize_t w = sys_->pwrite(fd_, record.data() + done, record.size() - done, static_cast<off_t>(offset + done));
    if (w < 0) {
      if (errno == EINTR) continue;
      ThrowFileError(errno, "write", path_);
    }
    // No progress and no error: the system could not place a byte more.
    if (w == 0) Refuse(FileErrorNumber::DiskFull, "write (no room left)", path_);
    done += static_cast<std::size_t>(w);
  }
}

// Unlike flush, this also waits for metadata not needed to read the data back, such as the
// modification time.
void RecordFile::sync() {
  if (sys_->fsync(fd_) != 0) ThrowFileError(errno, "flush", path_);
}

void RecordFile::flush() {
  if (sys_->fdatasync(fd_) != 0) ThrowFileError(errno, "flush", path_);
}

std::int32_t RecordCountFromSize(std::int64_t size, std::int32_t recordLength, CountRule rule) {
  if (recordLength <= 0) {
    throw FileError(FileErrorNumber::BadRecordLength,
                    "record length " + std::to_string(recordLength) + " (file error 59)");
  }
  if (size < 0) {
    throw FileError(FileErrorNumber::Overflow, "file size " + std::to_string(size) + " (file error 6)");
  }
  // With length 566, 849 bytes give 1 and rest 283, a tie on an odd count, so 2; 1415 bytes give 2
  // and the same rest, and stay 2.
  std::int64_t count = size / recordLength;
  const std::int64_t rest = size % recordLength;
  // Nearest whole record, halves to even; rest < recordLength, so 2 * rest cannot overflow.
  if (2 * rest > recordLength || (2 * rest == recordLength && count % 2 == 1)) ++count;
  // Tested after the rounding, which can itself push the count past the limit.
  if (count > std::numeric_limits<std::int32_t>::max()) {
    throw FileError(FileErrorNumber::Overflow,
                    "a file of " + std::to_string(size) + " bytes holds too many records (file error 6)");
  }
  // Also covers a short fragment: 283 bytes of 566 round to 0 and then count as one record.
  if (count == 0 && rule == CountRule::AtLeastOne) count = 1;
  return static_cast<std::int32_t>(count);
}

std::int32_t CountRecords(const std::string& path, std::int32_t recordLength, CountRule rule, SysCalls& sys) {
  struct stat info {};
  if (sys.stat(path.c_str(), &info) != 0) ThrowFileError(errno, "count records of", path);
  // stat succeeds on a directory and reports a size, which would otherwise be counted as records.
  if (S_ISDIR(info.st_mode)) ThrowFileError(EISDIR, "count records of", path);
  return RecordCountFromSize(info.st_size, recordLength, rule);
}

}  // namespace records
