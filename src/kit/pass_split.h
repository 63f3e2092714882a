// How the one pass over a large book is shared out among the processors (split_pass.h).
#pragma once

#include <algorithm>
#include <cstdint>
#include <thread>

namespace kit {

// Books from this many records are read in parts at once.
inline constexpr std::int32_t SplitPassFrom = 16384;
// At most this many parts: past it the parts' own start and their joining cost about what
// another processor saves, and each part holds buffers and a copy of the grid's measure.
inline constexpr int MostPassParts = 8;

struct PassSplit {
  // A book of `from` records or more is read in `parts` parts (2 or more) at once, each on a
  // thread of its own and of at least `from` / 2 records; a smaller book in one.
  PassSplit(std::int32_t from, int parts = 2) : from(from), parts(parts) {}  // NOLINT: a count of records is a split in two

  std::int32_t from;
  int parts;

  // The number of parts a book of `count` records is read in.
  int partsOf(std::int32_t count) const {
    if (count < std::max(from, 2) || parts < 2) return 1;
    const std::int32_t leastPart = std::max(from / 2, 1);
    return static_cast<int>(std::clamp<std::int32_t>(count / leastPart, 2, parts));
  }
};

// The split of this machine: a part for each processor, two at least, MostPassParts at most.
inline PassSplit MachineSplit() {
  const int processors = static_cast<int>(std::thread::hardware_concurrency());
  return {SplitPassFrom, std::clamp(processors, 2, MostPassParts)};
}

}  // namespace kit
