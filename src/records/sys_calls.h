// The few system calls the record files make, behind an interface so that tests can
// inject the faults a real disk rarely shows on demand (a full disk, a refused rename, a
// folder that cannot take a new file). Production code uses RealSysCalls().
//
// Each call follows the POSIX convention: -1 (or a short count) and errno on failure.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

namespace records {

class SysCalls {
 public:
  virtual ~SysCalls() = default;
  virtual int open(const char* path, int flags, mode_t mode);
  virtual int close(int fd);
  virtual ssize_t pread(int fd, void* buffer, size_t count, off_t offset);
  virtual ssize_t pwrite(int fd, const void* buffer, size_t count, off_t offset);
  virtual int fsync(int fd);
  // Flushes a file's data (and the size when it grew) to the disk, without its times.
  virtual int fdatasync(int fd);
  // Starts writing the file's bytes `offset` to `offset + count - 1` to the disk, without
  // waiting for them (sync_file_range): a flush that follows has less left to wait for.
  virtual int startWriteback(int fd, off_t offset, off_t count);
  virtual int fstat(int fd, struct stat* info);
  virtual int stat(const char* path, struct stat* info);
  virtual int fchmod(int fd, mode_t mode);
  virtual int rename(const char* from, const char* to);
  virtual int unlink(const char* path);
  // Creates a new file from a template ending in XXXXXX, exclusively (mkstemp).
  virtual int mkstemp(char* pathTemplate);
  // A second descriptor of the same open file, closed on exec (F_DUPFD_CLOEXEC).
  virtual int duplicate(int fd);
  // Locks the whole file open under `fd` (open for writing) for writing, without waiting:
  // the kernel's lock on the open file description (F_OFD_SETLK), which every other open
  // of the file meets, in this process or another. EAGAIN or EACCES when one holds it.
  virtual int lockWhole(int fd);
};

// The operating system itself; stateless, shared by everyone who does not inject faults.
SysCalls& RealSysCalls();

}  // namespace records
