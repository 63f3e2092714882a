// Replacing a small file whole: the new content goes to a unique file beside it, which is
// flushed and renamed over the old one, then the folder is flushed. A failure removes the
// new file, leaves the old one as it was and raises FileError.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <string_view>

#include "records/file_lock.h"
#include "records/sys_calls.h"

namespace records {

void WriteFileAtomically(const std::string& path, std::string_view content, SysCalls& sys = RealSysCalls());

// The same for a content made while it is written, so that a long one is never held whole
// in memory: `make(write)` calls write(piece) for each piece in order. The pieces are
// written on a thread of their own while the next ones are made (background_writes.h):
// write(piece) takes the piece's bytes and leaves `piece` empty, with the room of a piece
// already written where there is one. A failure while it is made (any exception from
// `make`) is a failure of the write, and so is a failing write, which write(piece) raises
// while the content is still being made: the new file is removed, the old one left as it
// was, and the exception goes on to the caller.
class BackgroundWrites;
class PieceWriter {
 public:
  explicit PieceWriter(BackgroundWrites& writes) : writes_(&writes) {}
  // Takes the piece's bytes, not copied.
  void operator()(std::string& piece) const;
  // Copies bytes held elsewhere.
  void operator()(std::string_view piece) const;

 private:
  BackgroundWrites* writes_;
};
void WriteFileAtomicallyInPieces(const std::string& path, const std::function<void(const PieceWriter& write)>& make,
                                 SysCalls& sys = RealSysCalls());

// The folder part of a path ("." for a bare file name), for temporary files beside it.
std::string FolderOf(const std::string& path);

// The name every such file beside `path` starts with, without the folder (".books.iv."
// for "/home/me/books.iv"); six letters or digits follow it.
std::string TempNamePrefix(const std::string& path);

// Creates a unique, empty file beside `path` (exclusively) and returns its descriptor and
// name, locked (file_lock.h) so that no program takes it for the leftover of a crash while
// it is written; the caller removes it on failure.
struct TempFile {
  int fd;
  std::string path;
  FileLock lock;  // holds nothing where the file system keeps no locks
};
TempFile CreateTempBeside(const std::string& path, SysCalls& sys);

// Replaces `path` by a new file that `fill(fd, tempPath)` writes beside it: the new file
// gets `mode`, is flushed, closed and renamed over `path`, then the folder is flushed. Any
// failure removes the new file, leaves `path` as it was and raises FileError. Returns the
// new file's lock, held from its creation on and still held: the file is now at `path`.
FileLock ReplaceFile(const std::string& path, mode_t mode, SysCalls& sys,
                     const std::function<void(int fd, const std::string& tempPath)>& fill);

// Flushes a folder's entry list after a rename; failures are ignored (some file systems
// refuse fsync on folders, and the rename itself already happened).
void SyncFolder(const std::string& folder, SysCalls& sys) noexcept;

}  // namespace records
