// The records of one pass over a large book shared out among threads (PassThreads): each
// thread reads a part of its own, then takes the later half of what another thread has
// left, and so on, so that none waits long for the slowest. The passes over the parts are
// put together in the order of their records afterwards (split_pass.h).
//
// No Qt: the row builders use it without a display.
#pragma once

#include <cstdint>
#include <vector>

namespace kit {

// What a pass in parts does with its records, on whichever thread reads them. A function
// that throws fails the part it was called for.
class PartReader {
 public:
  virtual ~PartReader() = default;
  // Thread `thread` (0 is the caller's) begins, before it reads any part; a failure here
  // fails the thread's first part (the part of the same number).
  virtual void beginThread(int thread) = 0;
  // Part `part` begins on thread `thread`: records from `from`, `records` of them at most.
  // Part p < threads is thread p's own, the others halves taken; part 0 begins first.
  virtual void beginPart(int part, int thread, std::int32_t from, std::int32_t records) = 0;
  // Reads records `first` to `first + count - 1` into part `part`, in order, on `thread`.
  virtual void readRun(int part, int thread, std::int32_t first, std::int32_t count) = 0;
};

// The most parts a pass on `threads` threads is read in: halves are taken while there is
// room for them.
constexpr int MostParts(int threads) { return threads * 8; }

// Reads records `from` to `end - 1` with `reader` on `threads` threads at once, a run of
// records::RecordsPerRead at a time; a part with two runs left or more may have its later
// half taken. Returns the parts read, in the order of their records (part 0, from `from`,
// first). Raises the error of the part with the earliest records that failed; a failure
// stops the parts of later records at their next run, and the taking of halves.
std::vector<int> ReadInParts(int threads, std::int32_t from, std::int32_t end, PartReader& reader);

}  // namespace kit
