// FileLock: the mark that a running copy of the program is using a file (a book it has
// open, or the copy of a file it is writing).
//
// It is the kernel's advisory lock on an open file description, whole file, for writing:
// every other open of the file meets it, in another process or in this one, and it goes
// away with its last descriptor, so a program that is killed never leaves a stale lock.
// The lock keeps a duplicate descriptor of its own, so it outlives the descriptor it was
// taken through (a book's handle is replaced on every tab entry; the copy a delete writes
// is closed before it is renamed over the book, whose lock it then becomes).
#pragma once

#include <sys/types.h>

#include <string>

#include "records/sys_calls.h"

namespace records {

class FileLock {
 public:
  enum class Outcome {
    Taken,        // the lock is held
    InUse,        // another open of the file holds it
    Unsupported,  // the file system keeps no such locks: nothing can be held
  };
  struct Attempt;

  FileLock() noexcept = default;  // holds nothing
  ~FileLock() { release(); }
  FileLock(FileLock&& other) noexcept;
  FileLock& operator=(FileLock&& other) noexcept;
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  // Tries to lock the file open under `fd` (open for writing), without waiting. Any other
  // failure (no descriptor left) raises FileError naming `path`.
  static Attempt tryTake(int fd, const std::string& path, SysCalls& sys);

  bool held() const noexcept { return fd_ >= 0; }
  // Whether this lock is held on the file with that device and inode.
  bool covers(dev_t device, ino_t inode) const noexcept { return held() && device == device_ && inode == inode_; }
  void release() noexcept;

 private:
  SysCalls* sys_ = nullptr;
  int fd_ = -1;
  dev_t device_ = 0;
  ino_t inode_ = 0;
};

struct FileLock::Attempt {
  Outcome outcome;
  FileLock lock;  // held when outcome is Taken
};

}  // namespace records
