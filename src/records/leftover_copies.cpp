#include "records/leftover_copies.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <string_view>
#include <vector>

#include "records/atomic_write.h"
#include "records/file_error.h"
#include "records/file_lock.h"

namespace records {
namespace {

constexpr std::size_t UniquePartLength = 6;  // what mkstemp puts in place of XXXXXX

bool IsAsciiLetterOrDigit(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool IsCopyName(std::string_view name, std::string_view prefix) {
  return name.size() == prefix.size() + UniquePartLength && name.starts_with(prefix) &&
         std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(), IsAsciiLetterOrDigit);
}

std::vector<std::string> CopyNamesIn(const std::string& folder, std::string_view prefix) {
  std::vector<std::string> names;
  DIR* listing = ::opendir(folder.c_str());
  if (!listing) return names;
  while (const dirent* entry = ::readdir(listing)) {
    // Only plain files are opened: opening a device or a pipe can have effects of its own.
    if (entry->d_type != DT_REG && entry->d_type != DT_UNKNOWN) continue;
    if (IsCopyName(entry->d_name, prefix)) names.emplace_back(entry->d_name);
  }
  ::closedir(listing);
  return names;
}

bool RemoveIfLeftover(const std::string& path, SysCalls& sys) {
  const int fd = sys.open(path.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0);
  if (fd < 0) return false;
  bool removed = false;
  try {
    struct stat opened {};
    if (sys.fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && opened.st_nlink == 1) {
      const FileLock::Attempt attempt = FileLock::tryTake(fd, path, sys);
      struct stat named {};
      // Removed under its lock, and only if the name still leads to the file just locked.
      if (attempt.outcome == FileLock::Outcome::Taken && sys.stat(path.c_str(), &named) == 0 &&
          named.st_dev == opened.st_dev && named.st_ino == opened.st_ino) {
        removed = sys.unlink(path.c_str()) == 0;
      }
    }
  } catch (const FileError&) {
    // Left as it is.
  }
  sys.close(fd);
  return removed;
}

}  // namespace

int RemoveLeftoverCopies(const std::string& bookPath, SysCalls& sys) noexcept {
  try {
    const std::string folder = FolderOf(bookPath);
    int removed = 0;
    for (const std::string& name : CopyNamesIn(folder, TempNamePrefix(bookPath))) {
      if (RemoveIfLeftover(folder + "/" + name, sys)) ++removed;
    }
    return removed;
  } catch (...) {
    return 0;  // no memory for the names: the copies wait for the next opening
  }
}

}  // namespace records
