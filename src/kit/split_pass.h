// The one pass over a large book in parts at once (pass_parts.h): a pass over each part,
// reading its own records with its own reads, then put together in order as if read in
// one. A small book stays one pass.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "kit/pass_parts.h"
#include "kit/pass_split.h"
#include "kit/widest_texts.h"
#include "records/record_runs.h"

namespace kit {

// Runs a pass over records 1 to `count` of `file` and returns it. makePass(from, records,
// measure) makes the pass over the `records` records from `from` on, its texts measured
// with `measure`; the first is makePass(1, count, `measure`).
//
// Where `split` reads the book on several threads, the first run of records is read first,
// so that a copy of `measure` made then for the other threads (forAnotherThread) already
// knows most of the book's characters; each other thread measures with a copy of that copy
// of its own, made on its thread. first.append() then takes the other parts' passes in, in
// the order of their records. When `measure` makes no copy, the pass stays on one thread.
//
// A Pass has visit(number, bytes) as ForEachRecordBytes calls it, and append(Pass&&).
// Raises the records::FileError a single pass would: of the earliest records that fail.
template <class Record, class MakePass>
auto RunSplitPass(const records::RecordFile& file, std::int32_t count, PassSplit split, CodePageMeasure& measure,
                  MakePass makePass) {
  const int threads = split.threadsFor(count);
  auto first = makePass(std::int32_t{1}, count, measure);
  using Pass = decltype(first);
  const auto visitFirst = [&](std::int32_t number, std::span<const std::byte> bytes) { first.visit(number, bytes); };
  if (threads < 2) {
    records::ForEachRecordBytes<Record>(file, 1, count, visitFirst);
    return first;
  }
  const std::int32_t warm = std::min(records::RecordsPerRead, count / threads / 4);
  records::ForEachRecordBytes<Record>(file, 1, warm, visitFirst);
  // Before the other threads' passes, whose texts measure with copies of it; read by their
  // threads only.
  const std::unique_ptr<const CodePageMeasure> known = measure.forAnotherThread();
  if (!known) {
    records::ForEachRecordBytes<Record>(file, warm + 1, count - warm, visitFirst);
    return first;
  }

  // Part 0's pass is `first`, and thread 0's measure `measure`.
  class Reader final : public PartReader {
   public:
    Reader(const records::RecordFile& file, int threads, Pass& first, CodePageMeasure& measure,
           const CodePageMeasure& known, MakePass& makePass)
        : file_(file), first_(first), measure_(measure), known_(known), makePass_(makePass),
          measures_(static_cast<std::size_t>(threads)), runs_(static_cast<std::size_t>(threads)),
          passes_(static_cast<std::size_t>(MostParts(threads))) {}

    void beginThread(int thread) override {
      if (thread > 0) measures_[static_cast<std::size_t>(thread)] = known_.forAnotherThread();
      runs_[static_cast<std::size_t>(thread)].emplace(file_);
    }
    void beginPart(int part, int thread, std::int32_t from, std::int32_t records) override {
      if (part == 0) return;
      CodePageMeasure& texts = thread == 0 ? measure_ : *measures_[static_cast<std::size_t>(thread)];
      passes_[static_cast<std::size_t>(part)] = std::make_unique<Pass>(makePass_(from, records, texts));
    }
    void readRun(int part, int thread, std::int32_t firstRecord, std::int32_t count) override {
      Pass& pass = part == 0 ? first_ : *passes_[static_cast<std::size_t>(part)];
      runs_[static_cast<std::size_t>(thread)]->read(
          firstRecord, count, [&](std::int32_t number, std::span<const std::byte> bytes) { pass.visit(number, bytes); });
    }
    Pass& pass(int part) { return *passes_[static_cast<std::size_t>(part)]; }

   private:
    const records::RecordFile& file_;
    Pass& first_;
    CodePageMeasure& measure_;
    const CodePageMeasure& known_;
    MakePass& makePass_;
    std::vector<std::unique_ptr<CodePageMeasure>> measures_;  // by thread
    std::vector<std::optional<records::RecordRuns<Record>>> runs_;  // by thread
    std::vector<std::unique_ptr<Pass>> passes_;  // by part
  } reader(file, threads, first, measure, *known, makePass);
  for (const int part : ReadInParts(threads, warm + 1, count + 1, reader))
    if (part != 0) first.append(std::move(reader.pass(part)));
  return first;
}

}  // namespace kit
