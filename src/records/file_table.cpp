/*
 * Keeps a map from file number to open record file and lock, and decides which handles and locks
 * survive when a file is opened. open makes the new handle first, then gets its lock through
 * lockFor, then drops older handles of the same file and stores the new entry. Files are told
 * apart by device and inode there, so two paths to one file share a lock. Erasing the last entry
 * of a file lets its lock go.
 */
#include "records/file_table.h"

#include <iterator>
#include <utility>

#include "records/layouts.h"
#include "records/leftover_copies.h"

namespace records {
namespace {

[[noreturn]] void RefuseNumber(int number, const std::string& what) {
  throw FileError(number, what + " (file error " + std::to_string(number) + ")");
}

}  // namespace

FileTable::FileTable(SysCalls& sys) : sys_(&sys) {}

std::int16_t FileTable::freeNumber() const {
  // Keys are sorted, so the first gap in 1, 2, 3... is the lowest free number.
  std::int16_t candidate = 1;
  // With 1, 2 and 4 in use the walk stops at 4 with candidate 3; with all 511 in use it ends at
  // 512, which is refused below.
  for (const auto& [number, file] : files_) {
    if (number != candidate) break;
    ++candidate;
  }
  if (candidate > MaxNumber) RefuseNumber(FileErrorNumber::TooManyFiles, "no free file number");
  return candidate;
}

RecordFile& FileTable::open(std::int16_t number, const std::string& path, std::int32_t recordLength,
                            FileLock held) {
  if (number < 1 || number > MaxNumber) {
    RefuseNumber(FileErrorNumber::BadFileNameOrNumber, "file number " + std::to_string(number) + " for \"" + path + "\"");
  }
  if (files_.contains(number)) {
    RefuseNumber(FileErrorNumber::FileAlreadyOpen, "file number " + std::to_string(number) + " is in use");
  }
  RecordFile file(path, recordLength, *sys_);
  // Has to come before the loop below, which erases the entries lockFor takes an existing lock
  // from. If it throws, the map is unchanged.
  std::shared_ptr<const FileLock> lock = lockFor(file, std::move(held));
  // Only once the new handle exists: a failed open leaves every older one in place.
  for (auto it = files_.begin(); it != files_.end();) {
    if (it->second.file.device() == file.device() && it->second.file.inode() == file.inode()) {
      it = files_.erase(it);
    } else {
      ++it;
    }
  }
  // Map nodes do not move, so the returned reference holds until this number's entry is erased,
  // which a later open of the same file also does.
  return files_.emplace(number, OpenBook{std::move(file), std::move(lock)}).first->second.file;
}

std::shared_ptr<const FileLock> FileTable::lockFor(const RecordFile& file, FileLock held) {
  for (const auto& [number, open] : files_) {
    // A null lock is passed on too, so a file system without locks is not asked again while the
    // book stays open.
    if (open.file.device() == file.device() && open.file.inode() == file.inode()) return open.lock;
  }
  if (held.covers(file.device(), file.inode())) return std::make_shared<const FileLock>(std::move(held));
  FileLock::Attempt attempt = file.tryLock();
  switch (attempt.outcome) {
    case FileLock::Outcome::InUse: throw BookInUse(file.path());
    case FileLock::Outcome::Unsupported: return nullptr;
    case FileLock::Outcome::Taken: break;
  }
  // A copy of the book that a running program is writing is locked; the others are left
  // over from a crash.
  RemoveLeftoverCopies(file.path(), *sys_);
  return std::make_shared<const FileLock>(std::move(attempt.lock));
}

RecordFile& FileTable::get(std::int16_t number) {
  const auto it = files_.find(number);
  if (it == files_.end()) {
    RefuseNumber(FileErrorNumber::BadFileNameOrNumber, "nothing is open under file number " + std::to_string(number));
  }
  return it->second.file;
}

RecordFile& FileTable::book(std::int16_t number, const std::string& path) {
  RecordFile& file = get(number);
  // Compares the path text, not device and inode, so another spelling of the same path is refused.
  if (file.path() != path) {
    RefuseNumber(FileErrorNumber::BadFileNameOrNumber,
           "file number " + std::to_string(number) + " no longer holds \"" + path + "\"");
  }
  return file;
}

bool FileTable::isOpen(std::int16_t number) const noexcept { return files_.contains(number); }

void FileTable::close(std::int16_t number) noexcept { files_.erase(number); }

void FileTable::closeAll() noexcept { files_.clear(); }

namespace {

OpenedFile OpenWithLength(FileTable& files, const std::string& path, std::int32_t recordLength) {
  // The number is chosen before older handles are dropped: a book that alone is open, under 1,
  // reopens under 2, and the next time under 1 again.
  const std::int16_t number = files.freeNumber();
  files.open(number, path, recordLength);
  return {number, recordLength};
}

}  // namespace

OpenedFile OpenFile(FileTable& files, const std::string& invoicePath) {
  return OpenWithLength(files, invoicePath, InvoiceRecord::Length);
}
OpenedFile OpenARLFile(FileTable& files, const std::string& ledgerPath) {
  return OpenWithLength(files, ledgerPath, LedgerRecord::Length);
}
OpenedFile OpenCRFile(FileTable& files, const std::string& receiptPath) {
  return OpenWithLength(files, receiptPath, CashReceiptRecord::Length);
}

}  // namespace records
