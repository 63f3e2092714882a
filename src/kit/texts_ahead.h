// TextsAhead: texts made in order on two processors at once, a thread of their own and the
// thread that takes them, so that a long text takes about half the time to make.
//
// - make(i, text) makes the i-th text into `text` (empty, perhaps with room from before).
//   Each text is made once, by whichever thread begins it first: the maker thread, or
//   next() when its text is not begun yet, or, while its text is being made by the other,
//   the next one not begun (it does not wait while there is a text it could make).
// - At most three texts are begun and not yet taken.
// - The first failure of make ends the making: next() raises it when its text is due.
// - The thread is joined before the object is gone, whatever happened.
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
  TextsAhead(std::size_t count, std::function<void(std::size_t index, std::string& text)> make);
  ~TextsAhead();  // stops the making and joins the thread
  TextsAhead(const TextsAhead&) = delete;
  TextsAhead& operator=(const TextsAhead&) = delete;

  // The next text in order, once it is made; raises the failure of its making.
  std::string next();
  // Gives the room of a text taken back, for one still to be made.
  void giveBack(std::string text);

 private:
  static constexpr std::size_t MostBegun = 3;  // begun and not taken

  // A text made ahead of its turn, kept until it is due.
  struct Made {
    bool ready = false;
    std::string text;
  };

  void makeInOrder();
  // Begins the next text when one may be begun; with mutex_ held (unlocked while making).
  // False when none may be.
  bool makeOne(std::unique_lock<std::mutex>& lock);
  bool mayBegin() const;

  const std::size_t count_;
  const std::function<void(std::size_t, std::string&)> make_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::size_t taken_ = 0;  // next() calls so far
  std::size_t begun_ = 0;  // texts begun, by either thread
  Made made_[MostBegun];   // text i in made_[i % MostBegun]
  std::vector<std::string> room_;  // taken texts' buffers
  std::exception_ptr failure_;     // of text failedAt_; no text after it is begun
  std::size_t failedAt_ = 0;
  bool stopping_ = false;
  std::thread maker_;  // last: starts once the rest is in place
};

}  // namespace kit
