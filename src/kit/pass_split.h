// How the one pass over a large book is shared out among the processors (split_pass.h).
#pragma once

#include <algorithm>
#include <cstdint>

#include "kit/processors.h"

namespace kit {

// Books from this many records are read on several threads at once.
inline constexpr std::int32_t SplitPassFrom = 16384;
// At most this many threads: past it their start and the joining of their parts cost about
// what another processor saves, and each holds buffers and a copy of the grid's measure.
inline constexpr int MostPassThreads = 8;

struct PassSplit {
  // A book of `from` records or more is read on `threads` threads (2 or more) at once, each
  // beginning with a part of at least `from` / 2 records; a smaller book on one.
  PassSplit(std::int32_t from, int threads = 2) : from(from), threads(threads) {}  // NOLINT: a count of records is a split in two

  std::int32_t from;
  int threads;

  // The threads a book of `count` records is read on.
  int threadsFor(std::int32_t count) const {
    if (count < std::max(from, 2) || threads < 2) return 1;
    const std::int32_t leastPart = std::max(from / 2, 1);
    return static_cast<int>(std::clamp<std::int32_t>(count / leastPart, 2, threads));
  }
};

// The split of this machine: a thread for each processor the program may run on, two at
// least, MostPassThreads at most.
inline PassSplit MachineSplit() { return {SplitPassFrom, std::clamp(UsableProcessors(), 2, MostPassThreads)}; }

}  // namespace kit
