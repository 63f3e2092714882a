// The one pass over a large book in two halves at once: the first on the calling thread,
// the second on a thread of its own, each reading its own records with its own reads,
// then put together as if read in one. A small book stays one pass.
#pragma once

#include <algorithm>
#include <cstdint>
#include <future>
#include <optional>
#include <span>

#include "records/record_runs.h"

namespace kit {

// Books from this many records are read in two halves.
inline constexpr std::int32_t SplitPassFrom = 16384;

// Runs `first` (a pass from record 1) over records 1 to `count` of `file` and returns it.
// From `splitFrom` records, the first half's first run of records (a quarter of a small
// half) is read before makeLater(firstRecord), so that the measure it copies
// (forAnotherThread) already knows most of the book's characters; the pass it makes reads the second half on another
// thread, and first.append() then takes it in. makeLater may return none: the pass then
// stays on one thread.
//
// A Pass has visit(number, bytes) as ForEachRecordBytes calls it, and append(Pass&&).
// Raises the records::FileError a single pass would: of the earlier records when both
// halves fail.
template <class Record, class Pass, class MakeLater>
Pass RunSplitPass(const records::RecordFile& file, std::int32_t count, std::int32_t splitFrom, Pass first,
                  MakeLater makeLater) {
  const auto visitFirst = [&](std::int32_t number, std::span<const std::byte> bytes) { first.visit(number, bytes); };
  if (count < std::max(splitFrom, 2)) {
    records::ForEachRecordBytes<Record>(file, 1, count, visitFirst);
    return first;
  }
  const std::int32_t middle = count / 2;
  const std::int32_t warm = std::min(records::RecordsPerRead, middle / 4);
  records::ForEachRecordBytes<Record>(file, 1, warm, visitFirst);
  std::optional<Pass> later = makeLater(middle + 1);
  if (!later) {
    records::ForEachRecordBytes<Record>(file, warm + 1, count - warm, visitFirst);
    return first;
  }
  {
    // Declared after `later`, so that leaving this block early (a read error here) waits
    // for the other thread before its pass goes. Its exception travels in the future.
    std::future<void> secondHalf = std::async(std::launch::async, [&file, &later, middle, count] {
      records::ForEachRecordBytes<Record>(
          file, middle + 1, count - middle,
          [&](std::int32_t number, std::span<const std::byte> bytes) { later->visit(number, bytes); });
    });
    records::ForEachRecordBytes<Record>(file, warm + 1, middle - warm, visitFirst);
    secondHalf.get();
  }
  first.append(std::move(*later));
  return first;
}

}  // namespace kit
