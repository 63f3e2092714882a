// Texts made ahead on a thread of their own: taken in order, a failure raised in its turn,
// and a caller that asks for one text too many told so rather than left waiting.
#include "kit/texts_ahead.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

namespace {

std::string Expected(std::size_t index) { return "part " + std::to_string(index) + ";"; }

TEST(TextsAhead, GivesEveryTextInOrderWithTheRoomOfTakenOnesReused) {
  kit::TextsAhead ahead(9, [](std::size_t index, std::string& text) {
    // A room given back arrives empty, whatever it held.
    if (!text.empty()) throw std::logic_error("a room came back with text in it");
    text = Expected(index);
  });
  for (std::size_t index = 0; index < 9; ++index) {
    std::string text = ahead.next();
    EXPECT_EQ(text, Expected(index));
    ahead.giveBack(std::move(text));
  }
}

TEST(TextsAhead, RaisesTheFailureOfAMakingWhenItsTextIsDue) {
  kit::TextsAhead ahead(6, [](std::size_t index, std::string& text) {
    if (index == 3) throw std::runtime_error("the book could not be read");
    text = Expected(index);
  });
  for (std::size_t index = 0; index < 3; ++index) EXPECT_EQ(ahead.next(), Expected(index));
  try {
    ahead.next();
    FAIL() << "the fourth text was given";
  } catch (const std::runtime_error& failure) {
    EXPECT_STREQ(failure.what(), "the book could not be read");
  }
}

TEST(TextsAhead, OneTextTooManyIsRaisedNotWaitedFor) {
  for (const std::size_t count : {std::size_t{0}, std::size_t{1}, std::size_t{4}}) {
    SCOPED_TRACE(count);
    kit::TextsAhead ahead(count, [](std::size_t index, std::string& text) { text = Expected(index); });
    for (std::size_t index = 0; index < count; ++index) EXPECT_EQ(ahead.next(), Expected(index));
    EXPECT_THROW(ahead.next(), std::out_of_range);
  }
}

// The taker does not wait while the other thread makes its text: it makes the next one
// itself. The other thread's first text is finished only once the taker has made a later
// one; a taker that waited would wait out the timeout.
TEST(TextsAhead, TheTakerMakesTheNextTextRatherThanWaitForTheOther) {
  const std::thread::id taker = std::this_thread::get_id();
  std::mutex mutex;
  std::condition_variable made;
  std::size_t takerMadeUpTo = 0;  // one past the last text the taker made
  bool held = false;
  bool waitedOut = false;
  kit::TextsAhead ahead(6, [&](std::size_t index, std::string& text) {
    text = Expected(index);
    std::unique_lock lock(mutex);
    if (std::this_thread::get_id() == taker) {
      takerMadeUpTo = std::max(takerMadeUpTo, index + 1);
      made.notify_all();
      return;
    }
    if (held) return;
    held = true;
    made.notify_all();
    waitedOut = !made.wait_for(lock, std::chrono::seconds(5), [&] { return takerMadeUpTo > index + 1; });
  });
  {
    // The other thread begins first: it holds the first text.
    std::unique_lock lock(mutex);
    ASSERT_TRUE(made.wait_for(lock, std::chrono::seconds(5), [&] { return held; }));
  }
  for (std::size_t index = 0; index < 6; ++index) EXPECT_EQ(ahead.next(), Expected(index));
  const std::lock_guard lock(mutex);
  EXPECT_FALSE(waitedOut);
}

TEST(TextsAhead, LeftEarlyStopsTheMakingAndJoins) {
  std::atomic<int> made = 0;
  {
    kit::TextsAhead ahead(100000, [&](std::size_t index, std::string& text) {
      text = Expected(index);
      ++made;
    });
    EXPECT_EQ(ahead.next(), Expected(0));
  }
  // The one taken, two waiting, and at most one more begun before the stop was seen.
  EXPECT_LE(made.load(), 4);
}

}  // namespace
