// The threads of a pass are as many as the processors the program may run on, not as many as
// the machine has: limited to fewer (taskset, a container's processors), threads for the
// others would only wait their turn.
#include "kit/processors.h"

#include <gtest/gtest.h>
#include <sched.h>

#include <algorithm>

#include "kit/pass_split.h"

namespace processors_test {

// Limits the calling thread to some of its processors while it lives.
class OnlyOn {
 public:
  explicit OnlyOn(int count) {
    sched_getaffinity(0, sizeof before_, &before_);
    cpu_set_t some;
    CPU_ZERO(&some);
    for (int cpu = 0, taken = 0; cpu < CPU_SETSIZE && taken < count; ++cpu) {
      if (!CPU_ISSET(cpu, &before_)) continue;
      CPU_SET(cpu, &some);
      ++taken;
    }
    sched_setaffinity(0, sizeof some, &some);
  }
  ~OnlyOn() { sched_setaffinity(0, sizeof before_, &before_); }
  OnlyOn(const OnlyOn&) = delete;
  OnlyOn& operator=(const OnlyOn&) = delete;

 private:
  cpu_set_t before_;
};

int Available() {
  cpu_set_t set;
  sched_getaffinity(0, sizeof set, &set);
  return CPU_COUNT(&set);
}

TEST(UsableProcessors, AreTheOnesTheProgramMayRunOn) {
  const int all = Available();
  ASSERT_GE(all, 1);
  EXPECT_EQ(kit::UsableProcessors(), all);
  for (const int count : {1, 2, 3}) {
    if (count > all) continue;
    const OnlyOn limited(count);
    EXPECT_EQ(kit::UsableProcessors(), count);
    // Two threads at the least, as on a machine of one processor.
    EXPECT_EQ(kit::MachineSplit().threads, std::max(count, 2)) << count << " processors";
  }
  EXPECT_EQ(kit::UsableProcessors(), all);
}

}  // namespace processors_test
