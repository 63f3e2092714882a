// Writing a file's pieces on a thread of their own while the caller makes the next ones:
// the making and the writing of a long file take the time of the longer of the two rather
// than of both. Internal to the library (WriteFileAtomicallyInPieces).
//
// - At most two pieces wait for the writer; hand() waits while two do, so a fast maker
//   never holds more than a few pieces in memory.
// - The first failing write ends the writing: its error goes back to the maker from the
//   next hand() or from finish(), and nothing after it is written.
// - Every megabyte written is sent on to the disk at once (SysCalls::startWriteback), so
//   that the flush after the last piece waits for little more than the last megabyte.
// - The writer is joined before the object is gone, whatever happened: the descriptor it
//   writes to may be closed and its file removed right after.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "records/sys_calls.h"

namespace records {

class BackgroundWrites {
 public:
  // Writes to `fd` from offset 0 on; errors name `path`.
  BackgroundWrites(SysCalls& sys, int fd, std::string path);
  ~BackgroundWrites();  // drops the pieces not yet written and joins the writer
  BackgroundWrites(const BackgroundWrites&) = delete;
  BackgroundWrites& operator=(const BackgroundWrites&) = delete;

  // Takes the bytes of `piece` to be written after those handed before, and leaves in it
  // the room of a piece already written (or none), empty, to be filled again. Raises the
  // error of a write that failed.
  void hand(std::string& piece);
  // Waits until every piece is written; raises the error of a write that failed.
  void finish();

 private:
  void writeWhileHanded();
  void writeEachHanded();
  void rethrowFailure();  // with mutex_ held

  SysCalls& sys_;
  const int fd_;
  const std::string path_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::string> waiting_;  // handed, not yet written, oldest first
  std::vector<std::string> written_;  // written pieces' buffers, emptied for reuse
  bool closing_ = false;              // nothing more will be handed
  bool dropping_ = false;             // stop without writing what waits
  std::exception_ptr failure_;
  std::thread writer_;  // last: starts once the rest is in place
};

}  // namespace records
