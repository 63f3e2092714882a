#include "kit/texts_ahead.h"

#include <stdexcept>
#include <utility>

namespace kit {
namespace {

constexpr std::size_t MostWaiting = 2;

}  // namespace

TextsAhead::TextsAhead(std::size_t count, std::function<void(std::size_t index, std::string& text)> make)
    : count_(count), make_(std::move(make)), maker_([this] { makeInOrder(); }) {}

TextsAhead::~TextsAhead() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  maker_.join();
}

std::string TextsAhead::next() {
  // The maker stops after the last text: a wait for one more would never end.
  if (taken_ == count_) throw std::out_of_range("every text was taken");
  ++taken_;
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return !made_.empty() || failure_; });
  if (made_.empty()) std::rethrow_exception(failure_);  // the texts before it were taken
  std::string text = std::move(made_.front());
  made_.pop_front();
  lock.unlock();
  changed_.notify_all();
  return text;
}

void TextsAhead::giveBack(std::string text) {
  text.clear();
  const std::lock_guard lock(mutex_);
  room_.push_back(std::move(text));
}

void TextsAhead::makeInOrder() {
  // Whatever fails here, the making or the memory for the made texts' list, goes to the
  // taker in its turn: nothing may leave the thread.
  try {
    makeEach();
  } catch (...) {
    const std::lock_guard lock(mutex_);
    failure_ = std::current_exception();
    changed_.notify_all();
  }
}

void TextsAhead::makeEach() {
  for (std::size_t index = 0; index < count_; ++index) {
    std::string text;
    {
      std::unique_lock lock(mutex_);
      changed_.wait(lock, [this] { return stopping_ || made_.size() < MostWaiting; });
      if (stopping_) return;
      if (!room_.empty()) {
        text = std::move(room_.back());
        room_.pop_back();
      }
    }
    make_(index, text);
    {
      const std::lock_guard lock(mutex_);
      made_.push_back(std::move(text));
    }
    changed_.notify_all();
  }
}

}  // namespace kit
