#include "kit/texts_ahead.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace kit {

TextsAhead::TextsAhead(std::size_t count, std::function<void(std::size_t index, std::string& text)> make, int makers)
    : count_(count), make_(std::move(make)), mostBegun_(2 * static_cast<std::size_t>(std::max(makers, 1)) + 1),
      made_(mostBegun_) {
  try {
    for (int m = 0; m < std::max(makers, 1); ++m) makers_.emplace_back([this] { makeInOrder(); });
  } catch (...) {
    stop();
    throw;
  }
}

TextsAhead::~TextsAhead() { stop(); }

void TextsAhead::stop() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  for (std::thread& maker : makers_) maker.join();
}

bool TextsAhead::mayBegin() const {
  return !stopping_ && !failure_ && begun_ < count_ && begun_ < taken_ + mostBegun_;
}

bool TextsAhead::makeOne(std::unique_lock<std::mutex>& lock) {
  if (!mayBegin()) return false;
  const std::size_t index = begun_++;
  std::string text;
  if (!room_.empty()) {
    text = std::move(room_.back());
    room_.pop_back();
  }
  lock.unlock();
  std::exception_ptr failure;
  try {
    make_(index, text);
  } catch (...) {
    failure = std::current_exception();
  }
  lock.lock();
  if (!failure) {
    made_[index % mostBegun_] = {true, std::move(text)};
  } else if (!failure_ || index < failedAt_) {
    failure_ = failure;
    failedAt_ = index;
  }
  changed_.notify_all();
  return true;
}

std::string TextsAhead::next() {
  // Every text was begun once they were all taken: a wait for one more would never end.
  if (taken_ == count_) throw std::out_of_range("every text was taken");
  std::unique_lock lock(mutex_);
  const std::size_t due = taken_;
  for (;;) {
    if (Made& made = made_[due % mostBegun_]; made.ready) {
      made.ready = false;
      std::string text = std::move(made.text);
      ++taken_;
      lock.unlock();
      changed_.notify_all();  // room for one more to begin
      return text;
    }
    if (failure_ && failedAt_ <= due) {
      ++taken_;
      std::rethrow_exception(failure_);
    }
    // Not begun yet, or being made on another thread: this one makes the next there is
    // rather than wait.
    if (!makeOne(lock)) changed_.wait(lock);
  }
}

void TextsAhead::giveBack(std::string text) {
  text.clear();
  const std::lock_guard lock(mutex_);
  room_.push_back(std::move(text));
}

void TextsAhead::makeInOrder() {
  // Whatever fails here besides a making (which makeOne keeps for its turn) goes to the
  // taker as the failure of the text due: nothing may leave the thread.
  try {
    std::unique_lock lock(mutex_);
    while (!stopping_ && !failure_ && begun_ < count_) {
      if (!makeOne(lock)) changed_.wait(lock);
    }
  } catch (...) {
    const std::lock_guard lock(mutex_);
    if (!failure_ || taken_ < failedAt_) {
      failure_ = std::current_exception();
      failedAt_ = taken_;
    }
    changed_.notify_all();
  }
}

}  // namespace kit
