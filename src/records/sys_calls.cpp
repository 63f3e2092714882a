/*
 * Forwards each file operation to the system and hands back its result with errno untouched, so
 * retrying and raising errors stay with the callers. RealSysCalls supplies the one shared
 * instance.
 */
#include "records/sys_calls.h"

#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

namespace records {

int SysCalls::open(const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }
int SysCalls::close(int fd) { return ::close(fd); }
ssize_t SysCalls::pread(int fd, void* buffer, size_t count, off_t offset) {
  return ::pread(fd, buffer, count, offset);
}
ssize_t SysCalls::pwrite(int fd, const void* buffer, size_t count, off_t offset) {
  return ::pwrite(fd, buffer, count, offset);
}
int SysCalls::fsync(int fd) { return ::fsync(fd); }
int SysCalls::fdatasync(int fd) { return ::fdatasync(fd); }
// Only starts the writing of the range's changed pages; durability still needs fsync or fdatasync.
int SysCalls::startWriteback(int fd, off_t offset, off_t count) {
  return ::sync_file_range(fd, offset, count, SYNC_FILE_RANGE_WRITE);
}
int SysCalls::fstat(int fd, struct stat* info) { return ::fstat(fd, info); }
int SysCalls::stat(const char* path, struct stat* info) { return ::stat(path, info); }
int SysCalls::fchmod(int fd, mode_t mode) { return ::fchmod(fd, mode); }
int SysCalls::rename(const char* from, const char* to) { return ::rename(from, to); }
int SysCalls::unlink(const char* path) { return ::unlink(path); }
// Close-on-exec like every other descriptor of the program.
int SysCalls::mkstemp(char* pathTemplate) { return ::mkostemp(pathTemplate, O_CLOEXEC); }
// The copy shares the open file description, and with it a lock taken by lockWhole.
int SysCalls::duplicate(int fd) { return ::fcntl(fd, F_DUPFD_CLOEXEC, 0); }
// Does not wait: a conflicting lock makes it fail at once. The lock belongs to the open file
// description, so it also conflicts with a separate open in the same process.
int SysCalls::lockWhole(int fd) {
  struct flock whole {};
  whole.l_type = F_WRLCK;
  whole.l_whence = SEEK_SET;
  whole.l_start = 0;
  whole.l_len = 0;  // to the end, however far the file grows
  return ::fcntl(fd, F_OFD_SETLK, &whole);
}

SysCalls& RealSysCalls() {
  static SysCalls real;
  return real;
}

}  // namespace records
