#include "records/background_writes.h"

#include <span>
#include <utility>

#include "records/write_all.h"

namespace records {
namespace {

constexpr std::size_t MostWaiting = 2;
// Every this many bytes written, they are sent on to the disk while the rest is made: the
// flush at the end of a long file waits for its last bytes only.
constexpr std::int64_t WritebackStep = 1 << 20;

}  // namespace

BackgroundWrites::BackgroundWrites(SysCalls& sys, int fd, std::string path)
    : sys_(sys), fd_(fd), path_(std::move(path)), writer_([this] { writeWhileHanded(); }) {}

BackgroundWrites::~BackgroundWrites() {
  {
    const std::lock_guard lock(mutex_);
    closing_ = true;
    dropping_ = true;
  }
  changed_.notify_all();
  if (writer_.joinable()) writer_.join();
}

void BackgroundWrites::rethrowFailure() {
  if (failure_) std::rethrow_exception(failure_);
}

void BackgroundWrites::hand(std::string& piece) {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return failure_ || waiting_.size() < MostWaiting; });
  rethrowFailure();
  waiting_.push_back(std::move(piece));
  piece.clear();  // a moved-from string is valid but unspecified
  if (!written_.empty()) {
    piece = std::move(written_.back());
    written_.pop_back();
  }
  lock.unlock();
  changed_.notify_all();
}

void BackgroundWrites::finish() {
  {
    const std::lock_guard lock(mutex_);
    closing_ = true;
  }
  changed_.notify_all();
  if (writer_.joinable()) writer_.join();
  const std::lock_guard lock(mutex_);
  rethrowFailure();
}

void BackgroundWrites::writeWhileHanded() {
  // Whatever fails here, a write or the memory for the written pieces' list, goes back to
  // the maker: nothing may leave the thread.
  try {
    writeEachHanded();
  } catch (...) {
    const std::lock_guard lock(mutex_);
    failure_ = std::current_exception();
    waiting_.clear();
    changed_.notify_all();
  }
}

void BackgroundWrites::writeEachHanded() {
  std::int64_t offset = 0;
  std::int64_t sentOn = 0;  // bytes before it are on their way to the disk
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return dropping_ || closing_ || !waiting_.empty(); });
    if (dropping_ || waiting_.empty()) return;  // dropped, or closing with nothing left
    std::string piece = std::move(waiting_.front());
    waiting_.pop_front();
    changed_.notify_all();  // room for the maker's next piece
    lock.unlock();
    WriteAll(sys_, fd_, std::as_bytes(std::span(piece.data(), piece.size())), offset, path_);
    offset += static_cast<std::int64_t>(piece.size());
    if (offset - sentOn >= WritebackStep) {
      // A hint: a failure to start shows, if the disk has one, in the flush.
      sys_.startWriteback(fd_, sentOn, offset - sentOn);
      sentOn = offset;
    }
    piece.clear();
    lock.lock();
    written_.push_back(std::move(piece));
  }
}

}  // namespace records
