// TextsAhead: texts made in order on several processors at once, threads of their own (the
// makers) and the thread that takes them, so that a long text takes a fraction of the
// time to make.
//
// - make(i, text) makes the i-th text into `text` (empty, perhaps with room from before).
//   Each text is made once, by whichever thread begins it first: a maker thread, or next()
//   when its text is not begun yet, or, while its text is being made by another, the next
//   one not begun (it does not wait while there is a text it could make). make may be
//   called on several threads at once.
// - At most 2 × makers + 1 texts are begun and not yet taken (three with one maker).
// - The first failure of make ends the making: next() raises it when its text is due.
// - The threads are joined before the object is gone, whatever happened.
// - Asking for more texts than there are is a fault of the caller's, raised at once
//   (std::out_of_range) rather than waited on for ever.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace kit {

class TextsAhead {
 public:
  // `makers` threads (one at least) make texts besides the taker.
  TextsAhead(std::size_t count, std::function<void(std::size_t index, std::string& text)> make, int makers = 1);
  ~TextsAhead();  // stops the making and joins the threads
  TextsAhead(const TextsAhead&) = delete;
  TextsAhead& operator=(const TextsAhead&) = delete;

  // The next text in order, once it is made; raises the failure of its making.
  std::string next();
  // Gives the room of a text taken back, for one still to be made.
  void giveBack(std::string text);

 private:
  // A text made ahead of its turn, kept until it is due.
  struct Made {
    bool ready = false;
    std::string text;
  };

  void makeInOrder();
  void stop();  // ends the making and joins the makers
  // Begins the next text when one may be begun; with mutex_ held (unlocked while making).
  // False when none may be.
  bool makeOne(std::unique_lock<std::mutex>& lock);
  bool mayBegin() const;

  const std::size_t count_;
  const std::function<void(std::size_t, std::string&)> make_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::size_t taken_ = 0;  // next() calls so far
  std::size_t begun_ = 0;  // texts begun, by any thread
  const std::size_t mostBegun_;  // begun and not taken
  std::vector<Made> made_;       // text i in made_[i % mostBegun_]
  std::vector<std::string> room_;  // taken texts' buffers
  std::exception_ptr failure_;     // of text failedAt_; no text after it is begun
  std::size_t failedAt_ = 0;
  bool stopping_ = false;
  std::vector<std::thread> makers_;  // last: they start once the rest is in place
};

}  // namespace kit
