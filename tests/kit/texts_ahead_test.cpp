// Texts made ahead on threads of their own: taken in order, a failure raised in its turn,
// and a caller that asks for one text too many told so rather than left waiting.
#include "kit/texts_ahead.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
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

// With one maker and with several, which take the next texts as they come.
constexpr int Makers[] = {1, 4};

TEST(TextsAhead, GivesEveryTextInOrderWithTheRoomOfTakenOnesReused) {
  for (const int makers : Makers) {
    SCOPED_TRACE(std::to_string(makers) + " makers");
    std::array<std::atomic<int>, 40> made{};
    kit::TextsAhead ahead(
        made.size(),
        [&](std::size_t index, std::string& text) {
          ++made[index];
          // A room given back arrives empty, whatever it held.
          if (!text.empty()) throw std::logic_error("a room came back with text in it");
          text = Expected(index);
        },
        makers);
    for (std::size_t index = 0; index < made.size(); ++index) {
      std::string text = ahead.next();
      EXPECT_EQ(text, Expected(index));
      ahead.giveBack(std::move(text));
    }
    for (std::size_t index = 0; index < made.size(); ++index) EXPECT_EQ(made[index], 1) << "text " << index;
  }
}

TEST(TextsAhead, RaisesTheFailureOfAMakingWhenItsTextIsDue) {
  for (const int makers : Makers) {
    SCOPED_TRACE(std::to_string(makers) + " makers");
    kit::TextsAhead ahead(
        12,
        [](std::size_t index, std::string& text) {
          if (index == 3 || index == 7) throw std::runtime_error("text " + std::to_string(index) + " could not be made");
          text = Expected(index);
        },
        makers);
    for (std::size_t index = 0; index < 3; ++index) EXPECT_EQ(ahead.next(), Expected(index));
    try {
      ahead.next();
      FAIL() << "the fourth text was given";
    } catch (const std::runtime_error& failure) {
      EXPECT_STREQ(failure.what(), "text 3 could not be made");
    }
  }
}

// Each making waits until as many are under way as there are makers and the taker: made
// one after another, they would wait out their timeout.
TEST(TextsAhead, SeveralMakersMakeTextsAtTheSameTime) {
  constexpr int MakersNow = 3;
  std::atomic<int> underWay = 0;
  std::atomic<bool> waitedOut = false;
  kit::TextsAhead ahead(
      4 * (MakersNow + 1),
      [&](std::size_t index, std::string& text) {
        if (index < MakersNow + 1) {
          ++underWay;
          const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
          while (underWay.load() < MakersNow + 1 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::yield();
          waitedOut = waitedOut || underWay.load() < MakersNow + 1;
        }
        text = Expected(index);
      },
      MakersNow);
  for (std::size_t index = 0; index < 4 * (MakersNow + 1); ++index) EXPECT_EQ(ahead.next(), Expected(index));
  EXPECT_FALSE(waitedOut);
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
  for (const int makers : Makers) {
    std::atomic<int> made = 0;
    {
      kit::TextsAhead ahead(
          100000,
          [&](std::size_t index, std::string& text) {
            text = Expected(index);
            ++made;
          },
          makers);
      EXPECT_EQ(ahead.next(), Expected(0));
    }
    // The one taken and at most 2 × makers + 1 more begun (with one maker: two waiting, and
    // one more begun before the stop was seen).
    EXPECT_LE(made.load(), 2 * makers + 2) << makers << " makers";
  }
}

}  // namespace
