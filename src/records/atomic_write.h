// Replacing a small file whole: the new content goes to a unique file beside it, which is
// flushed and renamed over the old one, then the folder is flushed. A failure removes the
// new file, leaves the old one as it was and raises FileError.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <string_view>

#include "records/sys_calls.h"

namespace records {

void WriteFileAtomically(const std::string& path, std::string_view content, SysCalls& sys = RealSysCalls());

// The folder part of a path ("." for a bare file name), for temporary files beside it.
std::string FolderOf(const std::string& path);

// Creates a unique, empty file beside `path` (exclusively) and returns its descriptor and
// name; the caller removes it on failure.
struct TempFile {
  int fd;
  std::string path;
};
TempFile CreateTempBeside(const std::string& path, SysCalls& sys);

// Replaces `path` by a new file that `fill(fd, tempPath)` writes beside it: the new file
// gets `mode`, is flushed, closed and renamed over `path`, then the folder is flushed. Any
// failure removes the new file, leaves `path` as it was and raises FileError.
void ReplaceFile(const std::string& path, mode_t mode, SysCalls& sys,
                 const std::function<void(int fd, const std::string& tempPath)>& fill);

// Flushes a folder's entry list after a rename; failures are ignored (some file systems
// refuse fsync on folders, and the rename itself already happened).
void SyncFolder(const std::string& folder, SysCalls& sys) noexcept;

}  // namespace records
