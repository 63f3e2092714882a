// TextsAhead: texts made in order on a thread of their own, a few ahead of the thread that
// takes them, so that a long text is made on two processors at once.
//
// - make(i, text) makes the i-th text into `text` (empty, perhaps with room from before).
//   At most two made texts wait to be taken.
// - The first failure of make ends the making: next() raises it when its text is due.
// - The thread is joined before the object is gone, whatever happened.
// - Asking for more texts than there are is a fault of the caller's, raised at once
//   (std::out_of_range) rather than waited on for ever.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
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
  void makeInOrder();
  void makeEach();

  const std::size_t count_;
  std::size_t taken_ = 0;  // by next(), on the taker's thread only
  const std::function<void(std::size_t, std::string&)> make_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::string> made_;  // made, not yet taken, in order
  std::vector<std::string> room_;  // taken texts' buffers
  std::exception_ptr failure_;     // of the text after the last made
  bool stopping_ = false;
  std::thread maker_;  // last: starts once the rest is in place
};

}  // namespace kit
