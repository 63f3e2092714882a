// Test helpers for the record files: the real system calls with faults on request, and a
// look at the process's descriptors and a folder's entries.
#pragma once

#include <array>
#include <cerrno>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "records/sys_calls.h"

namespace records_test {

enum class Call { Open, Close, Pread, Pwrite, Fsync, Fdatasync, Fstat, Stat, Fchmod, Rename, Unlink, Mkstemp, Duplicate, Lock, Count };

// Passes every call to the operating system unless a fault was asked for.
class FaultySysCalls : public records::SysCalls {
 public:
  // Calls of `call` fail with `err` from the (succeeding + 1)-th on, until heal().
  void fail(Call call, int err, int succeeding = 0) {
    const std::lock_guard lock(Bookkeeping());
    faults_[index(call)] = {true, err, succeeding};
  }
  // The disk takes `bytes` more bytes: a write that does not fit is cut short, the next
  // one fails with ENOSPC.
  void diskSpace(std::size_t bytes) {
    const std::lock_guard lock(Bookkeeping());
    limited_ = true;
    room_ = bytes;
  }
  // pwrite reports that it wrote nothing, without an error.
  void writeNothing() {
    const std::lock_guard lock(Bookkeeping());
    writeNothing_ = true;
  }
  // Reads and writes move at most `bytes` per call, and every call is first interrupted
  // once (EINTR), as with signals arriving during slow I/O.
  void choppy(std::size_t bytes) {
    const std::lock_guard lock(Bookkeeping());
    choppy_ = bytes;
  }
  // Runs `hook` once, right after the next rename that succeeds (to arm a fault for what
  // comes after the rename of a rewrite, say). Only rename takes a hook.
  void after(Call call, std::function<void()> hook) {
    const std::lock_guard lock(Bookkeeping());
    hooks_[index(call)] = std::move(hook);
  }
  void heal() {
    const std::lock_guard lock(Bookkeeping());
    *this = FaultySysCalls();
  }
  int calls(Call call) const {
    const std::lock_guard lock(Bookkeeping());
    return calls_[index(call)];
  }
  // The renames and flushes that succeeded, in order: "rename <to>", "fsync <path>",
  // "fdatasync <path>" (the path a descriptor was opened or created under). Read it once
  // the calls are over: the reference is not guarded.
  const std::vector<std::string>& journal() const { return journal_; }

  int open(const char* path, int flags, mode_t mode) override {
    return named(faulted(Call::Open) ? -1 : SysCalls::open(path, flags, mode), path);
  }
  int close(int fd) override {
    // The descriptor is released even when close reports an error, as on Linux.
    const bool fault = faulted(Call::Close);
    const int result = SysCalls::close(fd);
    return fault ? -1 : result;
  }
  ssize_t pread(int fd, void* buffer, size_t count, off_t offset) override {
    if (faulted(Call::Pread) || interrupt()) return -1;
    return SysCalls::pread(fd, buffer, chop(count), offset);
  }
  ssize_t pwrite(int fd, const void* buffer, size_t count, off_t offset) override {
    if (faulted(Call::Pwrite) || interrupt()) return -1;
    count = chop(count);
    std::unique_lock lock(Bookkeeping());
    if (writeNothing_) return 0;
    if (!limited_) {
      lock.unlock();
      return SysCalls::pwrite(fd, buffer, count, offset);
    }
    if (room_ == 0) {
      errno = ENOSPC;
      return -1;
    }
    if (count > room_) count = room_;
    const ssize_t written = SysCalls::pwrite(fd, buffer, count, offset);
    if (written > 0) room_ -= static_cast<std::size_t>(written);
    return written;
  }
  int fsync(int fd) override {
    const int result = faulted(Call::Fsync) ? -1 : SysCalls::fsync(fd);
    if (result == 0) note("fsync ", fd);
    return result;
  }
  int fdatasync(int fd) override {
    const int result = faulted(Call::Fdatasync) ? -1 : SysCalls::fdatasync(fd);
    if (result == 0) note("fdatasync ", fd);
    return result;
  }
  int fstat(int fd, struct stat* info) override { return faulted(Call::Fstat) ? -1 : SysCalls::fstat(fd, info); }
  int stat(const char* path, struct stat* info) override {
    return faulted(Call::Stat) ? -1 : SysCalls::stat(path, info);
  }
  int fchmod(int fd, mode_t mode) override { return faulted(Call::Fchmod) ? -1 : SysCalls::fchmod(fd, mode); }
  int rename(const char* from, const char* to) override {
    const int result = faulted(Call::Rename) ? -1 : SysCalls::rename(from, to);
    if (result == 0) note(std::string("rename ") + to);
    return succeeded(Call::Rename, result);
  }
  int unlink(const char* path) override { return faulted(Call::Unlink) ? -1 : SysCalls::unlink(path); }
  int mkstemp(char* pathTemplate) override {
    return named(faulted(Call::Mkstemp) ? -1 : SysCalls::mkstemp(pathTemplate), pathTemplate);
  }
  int duplicate(int fd) override { return faulted(Call::Duplicate) ? -1 : SysCalls::duplicate(fd); }
  int lockWhole(int fd) override { return faulted(Call::Lock) ? -1 : SysCalls::lockWhole(fd); }

 private:
  struct Fault {
    bool armed = false;
    int err = 0;
    int succeeding = 0;
  };
  static std::size_t index(Call call) { return static_cast<std::size_t>(call); }
  // Files are read and written on several threads at once (an export's book, its new
  // file, the parts of a pass): everything below is kept under one lock. One for all
  // helpers, so that heal() can start afresh by assignment.
  static std::mutex& Bookkeeping() {
    static std::mutex mutex;
    return mutex;
  }
  int named(int fd, const char* path) {
    const std::lock_guard lock(Bookkeeping());
    if (fd >= 0) names_[fd] = path;
    return fd;
  }
  void note(std::string entry) {
    const std::lock_guard lock(Bookkeeping());
    journal_.push_back(std::move(entry));
  }
  void note(const char* flush, int fd) {
    const std::lock_guard lock(Bookkeeping());
    journal_.push_back(flush + names_[fd]);
  }
  int succeeded(Call call, int result) {
    std::function<void()> hook;
    if (result == 0) {
      const std::lock_guard lock(Bookkeeping());
      hook = std::exchange(hooks_[index(call)], nullptr);
    }
    if (hook) hook();  // unlocked: a hook arms faults
    return result;
  }
  bool faulted(Call call) {
    const std::lock_guard lock(Bookkeeping());
    ++calls_[index(call)];
    Fault& fault = faults_[index(call)];
    if (!fault.armed) return false;
    if (fault.succeeding > 0) {
      --fault.succeeding;
      return false;
    }
    errno = fault.err;
    return true;
  }
  bool interrupt() {
    const std::lock_guard lock(Bookkeeping());
    if (choppy_ == 0) return false;
    interrupted_ = !interrupted_;
    if (interrupted_) errno = EINTR;
    return interrupted_;
  }
  std::size_t chop(std::size_t count) const {
    const std::lock_guard lock(Bookkeeping());
    return choppy_ && count > choppy_ ? choppy_ : count;
  }

  std::array<Fault, static_cast<std::size_t>(Call::Count)> faults_{};
  std::array<int, static_cast<std::size_t>(Call::Count)> calls_{};
  std::array<std::function<void()>, static_cast<std::size_t>(Call::Count)> hooks_{};
  std::map<int, std::string> names_;
  std::vector<std::string> journal_;
  bool limited_ = false;
  std::size_t room_ = 0;
  bool writeNothing_ = false;
  std::size_t choppy_ = 0;
  bool interrupted_ = false;
};

// How many descriptors the process has open.
inline std::size_t OpenDescriptorCount() {
  std::size_t count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) ++count;
  return count;
}

// The names in a folder, hidden ones included.
inline std::set<std::string> FolderEntries(const std::filesystem::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

}  // namespace records_test
