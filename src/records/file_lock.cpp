#include "records/file_lock.h"

#include <sys/stat.h>

#include <cerrno>
#include <utility>

#include "records/file_error.h"

namespace records {

FileLock::FileLock(FileLock&& other) noexcept
    : sys_(other.sys_), fd_(std::exchange(other.fd_, -1)), device_(other.device_), inode_(other.inode_) {}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
  if (this != &other) {
    release();
    sys_ = other.sys_;
    fd_ = std::exchange(other.fd_, -1);
    device_ = other.device_;
    inode_ = other.inode_;
  }
  return *this;
}

void FileLock::release() noexcept {
  // Closing the last descriptor of the open file description lets the lock go.
  if (fd_ >= 0) sys_->close(std::exchange(fd_, -1));
}

FileLock::Attempt FileLock::tryTake(int fd, const std::string& path, SysCalls& sys) {
  FileLock lock;
  lock.sys_ = &sys;
  struct stat info {};
  if (sys.fstat(fd, &info) != 0) ThrowFileError(errno, "lock", path);
  // The duplicate first: should it fail, nothing is locked.
  lock.fd_ = sys.duplicate(fd);
  if (lock.fd_ < 0) ThrowFileError(errno, "lock", path);
  lock.device_ = info.st_dev;
  lock.inode_ = info.st_ino;
  if (sys.lockWhole(lock.fd_) == 0) return {Outcome::Taken, std::move(lock)};
  const int err = errno;
  lock.release();
  switch (err) {
    case EAGAIN:
    case EACCES: return {Outcome::InUse, {}};
    case EINVAL:  // a kernel without locks on open file descriptions
    case ENOLCK:  // a network file system without its lock service
    case EOPNOTSUPP:
    case ENOSYS: return {Outcome::Unsupported, {}};
    default: ThrowFileError(err, "lock", path);
  }
}

}  // namespace records
