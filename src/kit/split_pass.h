// The one pass over a large book in parts at once: the first on the calling thread, each
// later one on a thread of its own, each reading its own records with its own reads, then
// put together in order as if read in one. A small book stays one pass.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "kit/pass_split.h"
#include "kit/pass_threads.h"
#include "kit/widest_texts.h"
#include "records/record_runs.h"

namespace kit {

// Runs a pass over records 1 to `count` of `file` and returns it. makePass(from, records,
// measure) makes the pass over the `records` records from `from` on, its texts measured
// with `measure`; the first is makePass(1, ..., `measure`).
//
// Where `split` reads the book in parts, the first part's first run of records (a quarter
// of a small part) is read first, so that a copy of `measure` made then for the other
// threads (forAnotherThread) already knows most of the book's characters; each later part
// measures with a copy of that copy of its own, made on its thread (PassThreads).
// first.append() then takes the later parts in, in order. When `measure` makes no copy,
// the pass stays on one thread.
//
// A Pass has visit(number, bytes) as ForEachRecordBytes calls it, and append(Pass&&).
// Raises the records::FileError a single pass would: of the earliest part that fails. A
// part that fails stops the parts after it at their next run of records.
template <class Record, class MakePass>
auto RunSplitPass(const records::RecordFile& file, std::int32_t count, PassSplit split, CodePageMeasure& measure,
                  MakePass makePass) {
  const int parts = split.partsOf(count);
  auto first = makePass(std::int32_t{1}, count, measure);
  using Pass = decltype(first);
  const auto visitFirst = [&](std::int32_t number, std::span<const std::byte> bytes) { first.visit(number, bytes); };
  if (parts < 2) {
    records::ForEachRecordBytes<Record>(file, 1, count, visitFirst);
    return first;
  }
  // Part p holds records starts[p] to starts[p + 1] - 1.
  std::vector<std::int32_t> starts(static_cast<std::size_t>(parts) + 1);
  for (int p = 0; p <= parts; ++p)
    starts[static_cast<std::size_t>(p)] = static_cast<std::int32_t>(1 + std::int64_t{count} * p / parts);
  const auto recordsOf = [&](int p) {
    return starts[static_cast<std::size_t>(p) + 1] - starts[static_cast<std::size_t>(p)];
  };
  const std::int32_t warm = std::min(records::RecordsPerRead, recordsOf(0) / 4);
  records::ForEachRecordBytes<Record>(file, 1, warm, visitFirst);
  // Before the later parts, whose texts measure with copies of it; read by their threads only.
  const std::unique_ptr<const CodePageMeasure> known = measure.forAnotherThread();
  if (!known) {
    records::ForEachRecordBytes<Record>(file, warm + 1, count - warm, visitFirst);
    return first;
  }
  // Part p's pass, measure and stop, at p - 1; its error at p.
  std::vector<std::optional<Pass>> later(static_cast<std::size_t>(parts) - 1);
  std::vector<std::unique_ptr<CodePageMeasure>> measures(later.size());
  std::vector<std::atomic<bool>> stops(later.size());
  std::vector<std::exception_ptr> errors(static_cast<std::size_t>(parts));
  const auto readPart = [&](int p) {
    try {
      if (p == 0) return records::ForEachRecordBytes<Record>(file, warm + 1, recordsOf(0) - warm, visitFirst);
      const auto at = static_cast<std::size_t>(p) - 1;
      measures[at] = known->forAnotherThread();
      Pass& pass = later[at].emplace(makePass(starts[at + 1], recordsOf(p), *measures[at]));
      records::ForEachRecordBytes<Record>(
          file, starts[at + 1], recordsOf(p),
          [&](std::int32_t number, std::span<const std::byte> bytes) { pass.visit(number, bytes); }, &stops[at]);
    } catch (...) {
      errors[static_cast<std::size_t>(p)] = std::current_exception();
      // The parts after this one are of no use.
      for (std::size_t q = static_cast<std::size_t>(p); q < stops.size(); ++q)
        stops[q].store(true, std::memory_order_relaxed);
    }
  };
  PassThreads::shared().run(parts, readPart);
  // The earliest part's error is the one a single pass meets.
  for (const std::exception_ptr& error : errors)
    if (error) std::rethrow_exception(error);
  for (std::optional<Pass>& part : later) first.append(std::move(*part));
  return first;
}

}  // namespace kit
