// The kept threads of the passes: every part of a run is run once, the later ones each on a
// thread of its own and at the same time, the run returns only once all have, and runs of
// more or fewer parts, one after another or asked for from two threads at once, keep to it.
#include "kit/pass_threads.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace pass_threads_test {

constexpr int MostParts = 8;

// What one run did: how often each part ran, and on which thread.
struct Ran {
  std::array<std::atomic<int>, MostParts> times{};
  std::mutex mutex;
  std::vector<std::thread::id> threads = std::vector<std::thread::id>(MostParts);

  void part(int p) {
    ++times[static_cast<std::size_t>(p)];
    const std::lock_guard lock(mutex);
    threads[static_cast<std::size_t>(p)] = std::this_thread::get_id();
  }
};

TEST(PassThreads, RunsEachPartOnceTheLaterOnesEachOnAThreadOfItsOwn) {
  kit::PassThreads threads;
  // More parts than before (threads are made), fewer (some stay idle), one, and more again.
  for (const int parts : {2, 5, 3, 1, 8, 2, 8}) {
    SCOPED_TRACE(parts);
    Ran ran;
    threads.run(parts, [&](int p) { ran.part(p); });
    for (int p = 0; p < MostParts; ++p) EXPECT_EQ(ran.times[static_cast<std::size_t>(p)], p < parts ? 1 : 0) << p;
    EXPECT_EQ(ran.threads[0], std::this_thread::get_id());
    const std::set<std::thread::id> distinct(ran.threads.begin(), ran.threads.begin() + parts);
    EXPECT_EQ(distinct.size(), static_cast<std::size_t>(parts));
  }
}

// Each part waits until every part has begun: parts run one after another would wait for
// ever (the test's own timeout ends it then).
TEST(PassThreads, RunsThePartsAtTheSameTime) {
  kit::PassThreads threads;
  for (const int parts : {2, 8}) {
    std::atomic<int> begun = 0;
    threads.run(parts, [&](int) {
      ++begun;
      while (begun.load() < parts) std::this_thread::yield();
    });
    EXPECT_EQ(begun.load(), parts);
  }
}

// The caller is given the run back only once the slowest part is done, however long that
// takes: past the time it looks for the parts to end, and then asleep.
TEST(PassThreads, ReturnsOnlyOnceEveryPartHasReturned) {
  kit::PassThreads threads;
  for (const auto slowest : {std::chrono::milliseconds(0), std::chrono::milliseconds(30)}) {
    std::array<std::atomic<bool>, 4> done{};
    threads.run(4, [&](int p) {
      if (p == 3) std::this_thread::sleep_for(slowest);
      done[static_cast<std::size_t>(p)] = true;
    });
    for (std::size_t p = 0; p < done.size(); ++p) EXPECT_TRUE(done[p]) << p << ", slowest " << slowest.count() << " ms";
  }
}

// Two callers at once: their runs take turns, each with its own parts.
TEST(PassThreads, RunsAskedForFromTwoThreadsTakeTurns) {
  kit::PassThreads threads;
  constexpr int Runs = 200;
  std::atomic<int> wrong = 0;
  const auto caller = [&](int parts) {
    for (int r = 0; r < Runs; ++r) {
      std::array<std::atomic<int>, MostParts> times{};
      threads.run(parts, [&](int p) { ++times[static_cast<std::size_t>(p)]; });
      for (int p = 0; p < MostParts; ++p) wrong += times[static_cast<std::size_t>(p)] != (p < parts ? 1 : 0);
    }
  };
  std::thread other(caller, 3);
  caller(6);
  other.join();
  EXPECT_EQ(wrong.load(), 0);
}

}  // namespace pass_threads_test
