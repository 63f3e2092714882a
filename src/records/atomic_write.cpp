#include "records/atomic_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <utility>

#include "records/background_writes.h"
#include "records/file_error.h"
#include "records/write_all.h"

namespace records {
namespace {

// The process's umask without changing it: Linux shows it in /proc/self/status. Where it
// does not, it is set and put back at once, briefly to the strictest value so that a file
// another thread creates meanwhile is never more open than intended.
mode_t CurrentUmask() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("Umask:", 0) == 0) {
      try {
        return static_cast<mode_t>(std::stoul(line.substr(6), nullptr, 8)) & 0777;
      } catch (const std::exception&) {
        break;
      }
    }
  }
  const mode_t mask = ::umask(0777);
  ::umask(mask);
  return mask;
}

// The part of the name used for temporary files, cut so that ".<name>.XXXXXX" stays
// within the usual limit of 255 bytes for a name.
std::string BaseNameForTemp(const std::string& path) {
  const auto slash = path.find_last_of('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  if (name.empty()) name = "file";
  if (name.size() > 200) name.resize(200);
  return name;
}

}  // namespace

void WriteAll(SysCalls& sys, int fd, std::span<const std::byte> bytes, std::int64_t offset,
              const std::string& path) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t w = sys.pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(offset + done));
    if (w < 0) {
      if (errno == EINTR) continue;
      ThrowFileError(errno, "write", path);
    }
    if (w == 0) {
      throw FileError(FileErrorNumber::DiskFull, "write \"" + path + "\": no room left (file error 61)");
    }
    done += static_cast<std::size_t>(w);
  }
}

std::string FolderOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  const auto end = path.find_last_not_of('/', slash);
  if (end == std::string::npos) return "/";  // a file in the root folder
  return path.substr(0, end + 1);
}

std::string TempNamePrefix(const std::string& path) {
  // Built by appending: GCC 12 warns of a false overlap in "." + name + "." once inlined.
  std::string prefix = ".";
  prefix += BaseNameForTemp(path);
  prefix += '.';
  return prefix;
}

TempFile CreateTempBeside(const std::string& path, SysCalls& sys) {
  std::string name = FolderOf(path) + "/" + TempNamePrefix(path) + "XXXXXX";
  const int fd = sys.mkstemp(name.data());
  if (fd < 0) ThrowFileError(errno, "create a temporary file beside", path, /*creating=*/true);
  FileLock::Attempt attempt{FileLock::Outcome::Unsupported, {}};
  try {
    attempt = FileLock::tryTake(fd, name, sys);
  } catch (const FileError&) {
    sys.close(fd);
    sys.unlink(name.c_str());
    throw;
  }
  if (attempt.outcome == FileLock::Outcome::InUse) {
    // Another program took the new file for a leftover in the instant before its lock and
    // removes it: not ours to touch any more.
    sys.close(fd);
    throw FileError(FileErrorNumber::PathFileAccessError,
                    "create a temporary file beside \"" + path + "\": taken by another program (file error 75)");
  }
  return {fd, std::move(name), std::move(attempt.lock)};
}

void SyncFolder(const std::string& folder, SysCalls& sys) noexcept {
  const int fd = sys.open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
  if (fd < 0) return;
  sys.fsync(fd);
  sys.close(fd);
}

// Raises OpenBookNotReplaced when `path`, a regular file, is a book some running copy of
// the program holds (its lock meets every other open, this process's too). A file that
// cannot be opened for writing is left for the replace to judge.
static void RefuseToReplaceAnOpenBook(const std::string& path, SysCalls& sys) {
  const int fd = sys.open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0);
  if (fd < 0) return;
  FileLock::Outcome outcome;
  try {
    outcome = FileLock::tryTake(fd, path, sys).outcome;  // released again at once
  } catch (...) {
    sys.close(fd);
    throw;
  }
  sys.close(fd);
  if (outcome == FileLock::Outcome::InUse) throw OpenBookNotReplaced(path);
}

// The mode a file replacing `path` gets: the old file's, or the umask's for a new one.
// Refuses a folder and a book that a running copy of the program holds.
static mode_t ModeOfReplacement(const std::string& path, SysCalls& sys) {
  struct stat old {};
  if (sys.stat(path.c_str(), &old) == 0) {
    if (S_ISDIR(old.st_mode)) ThrowFileError(EISDIR, "replace", path);
    if (S_ISREG(old.st_mode)) RefuseToReplaceAnOpenBook(path, sys);
    return old.st_mode & 07777;
  }
  if (errno != ENOENT) ThrowFileError(errno, "replace", path);
  return 0666 & ~CurrentUmask();
}

void WriteFileAtomically(const std::string& path, std::string_view content, SysCalls& sys) {
  ReplaceFile(path, ModeOfReplacement(path, sys), sys, [&](int fd, const std::string& tempPath) {
    WriteAll(sys, fd, std::as_bytes(std::span(content.data(), content.size())), 0, tempPath);
  });
}

void WriteFileAtomicallyInPieces(const std::string& path, const std::function<void(const PieceWriter& write)>& make,
                                 SysCalls& sys) {
  ReplaceFile(path, ModeOfReplacement(path, sys), sys, [&](int fd, const std::string& tempPath) {
    BackgroundWrites writes(sys, fd, tempPath);
    make(PieceWriter(writes));
    writes.finish();
  });
}

void PieceWriter::operator()(std::string& piece) const { writes_->hand(piece); }

void PieceWriter::operator()(std::string_view piece) const {
  std::string copy(piece);
  writes_->hand(copy);
}

FileLock ReplaceFile(const std::string& path, mode_t mode, SysCalls& sys,
                     const std::function<void(int fd, const std::string& tempPath)>& fill) {
  TempFile temp = CreateTempBeside(path, sys);
  try {
    fill(temp.fd, temp.path);
    // The mode goes before the flush so that it is as durable as the content.
    if (sys.fchmod(temp.fd, mode) != 0) ThrowFileError(errno, "set the mode of", temp.path);
    if (sys.fsync(temp.fd) != 0) ThrowFileError(errno, "flush", temp.path);
    // The lock's own descriptor keeps the file locked past this close, up to the rename
    // and beyond.
    const int fd = std::exchange(temp.fd, -1);
    if (sys.close(fd) != 0) ThrowFileError(errno, "close", temp.path);
    if (sys.rename(temp.path.c_str(), path.c_str()) != 0) ThrowFileError(errno, "replace", path);
  } catch (...) {
    if (temp.fd >= 0) sys.close(temp.fd);
    sys.unlink(temp.path.c_str());  // still under its lock
    throw;
  }
  SyncFolder(FolderOf(path), sys);
  return std::move(temp.lock);
}

}  // namespace records
