// The one pass over a large book in two halves at once: the first on the calling thread,
// the second on a thread of its own, each reading its own records with its own reads,
// then put together as if read in one. A small book stays one pass.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <future>
#include <memory>
#include <optional>
#include <span>

#include "kit/widest_texts.h"
#include "records/record_runs.h"

namespace kit {

// Books from this many records are read in two halves.
inline constexpr std::int32_t SplitPassFrom = 16384;

// Runs a pass over records 1 to `count` of `file` and returns it. makePass(from, measure)
// makes the pass over the records from `from` on, its texts measured with `measure`; the
// first is makePass(1, `measure`).
//
// From `splitFrom` records, the first half's first run of records (a quarter of a small
// half) is read before the second half's pass is made, with a copy of `measure` for
// another thread (forAnotherThread), so that the copy already knows most of the book's
// characters; that pass reads the second half on another thread, and first.append() then
// takes it in. When `measure` makes no copy, the pass stays on one thread.
//
// A Pass has visit(number, bytes) as ForEachRecordBytes calls it, and append(Pass&&).
// Raises the records::FileError a single pass would: of the earlier records when both
// halves fail. When the first half fails, the second stops at its next run of records.
template <class Record, class MakePass>
auto RunSplitPass(const records::RecordFile& file, std::int32_t count, std::int32_t splitFrom,
                  CodePageMeasure& measure, MakePass makePass) {
  auto first = makePass(std::int32_t{1}, measure);
  const auto visitFirst = [&](std::int32_t number, std::span<const std::byte> bytes) { first.visit(number, bytes); };
  if (count < std::max(splitFrom, 2)) {
    records::ForEachRecordBytes<Record>(file, 1, count, visitFirst);
    return first;
  }
  const std::int32_t middle = count / 2;
  const std::int32_t warm = std::min(records::RecordsPerRead, middle / 4);
  records::ForEachRecordBytes<Record>(file, 1, warm, visitFirst);
  // Before the later pass, whose texts measure with it.
  const std::unique_ptr<CodePageMeasure> copy = measure.forAnotherThread();
  if (!copy) {
    records::ForEachRecordBytes<Record>(file, warm + 1, count - warm, visitFirst);
    return first;
  }
  std::optional<decltype(first)> later(makePass(middle + 1, *copy));
  std::atomic<bool> stop = false;
  {
    // Declared after `later` and `stop`, so that leaving this block early (a read error
    // here) waits for the other thread before they go. Its exception travels in the future.
    std::future<void> secondHalf = std::async(std::launch::async, [&file, &later, &stop, middle, count] {
      records::ForEachRecordBytes<Record>(
          file, middle + 1, count - middle,
          [&](std::int32_t number, std::span<const std::byte> bytes) { later->visit(number, bytes); }, &stop);
    });
    // Leaving the block stops the second half: at its end it is done already, and after
    // a read error here its records are of no use.
    struct StopOnLeave {
      std::atomic<bool>& stop;
      ~StopOnLeave() { stop.store(true, std::memory_order_relaxed); }
    } stopOnLeave{stop};
    records::ForEachRecordBytes<Record>(file, warm + 1, middle - warm, visitFirst);
    secondHalf.get();
  }
  first.append(std::move(*later));
  return first;
}

}  // namespace kit
