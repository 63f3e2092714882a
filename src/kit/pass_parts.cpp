#include "kit/pass_parts.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <exception>
#include <memory>

#include "kit/pass_threads.h"
#include "records/record_runs.h"

namespace kit {
namespace {

constexpr std::int32_t Run = records::RecordsPerRead;

// The records of a part not yet read: the next and the end, changed together (by the thread
// reading them, a run at a time, and by one taking the later half of them).
class PartRecords {
 public:
  void set(std::int32_t next, std::int32_t end) { span_.store(Pack(next, end), std::memory_order_release); }

  // Claims the next run into `first` and `count`; false once none are left.
  bool claim(std::int32_t& first, std::int32_t& count) {
    std::uint64_t span = span_.load(std::memory_order_acquire);
    for (;;) {
      const std::int32_t next = Next(span);
      const std::int32_t end = End(span);
      if (next >= end) return false;
      count = std::min(Run, end - next);
      if (span_.compare_exchange_weak(span, Pack(next + count, end), std::memory_order_acq_rel)) {
        first = next;
        return true;
      }
    }
  }

  std::int32_t left() const {
    const std::uint64_t span = span_.load(std::memory_order_acquire);
    return std::max(End(span) - Next(span), 0);
  }

  // Takes the later half of the records left into `from` and `end`, where two runs or more are.
  bool takeLaterHalf(std::int32_t& from, std::int32_t& end) {
    std::uint64_t span = span_.load(std::memory_order_acquire);
    for (;;) {
      const std::int32_t next = Next(span);
      const std::int32_t last = End(span);
      if (last - next < 2 * Run) return false;
      const std::int32_t middle = next + (last - next) / 2;
      if (span_.compare_exchange_weak(span, Pack(next, middle), std::memory_order_acq_rel)) {
        from = middle;
        end = last;
        return true;
      }
    }
  }

 private:
  static std::uint64_t Pack(std::int32_t next, std::int32_t end) {
    return std::uint64_t{static_cast<std::uint32_t>(end)} << 32 | static_cast<std::uint32_t>(next);
  }
  static std::int32_t Next(std::uint64_t span) { return static_cast<std::int32_t>(span & 0xFFFFFFFF); }
  static std::int32_t End(std::uint64_t span) { return static_cast<std::int32_t>(span >> 32); }

  std::atomic<std::uint64_t> span_ = 0;
};

struct Part {
  std::atomic<std::int32_t> from = 0;  // its first record; 0 while the part is not in use
  PartRecords records;
  std::exception_ptr error;
};

// One pass's parts while its threads read them.
class Parts {
 public:
  Parts(int threads, std::int32_t from, std::int32_t end, PartReader& reader)
      : room_(MostParts(threads)), all_(std::make_unique<Part[]>(static_cast<std::size_t>(room_))), used_(threads),
        reader_(reader) {
    const auto startOf = [&](int p) { return static_cast<std::int32_t>(from + std::int64_t{end - from} * p / threads); };
    for (int p = 0; p < threads; ++p) {
      all_[p].records.set(startOf(p), startOf(p + 1));
      all_[p].from.store(startOf(p), std::memory_order_relaxed);  // published by the run
    }
  }

  // What thread `thread` does: its own part, then halves of others while there are.
  void readOnThread(int thread) {
    try {
      reader_.beginThread(thread);
    } catch (...) {
      return fail(thread);
    }
    for (int part = thread; part >= 0; part = takeHalf()) {
      if (!read(part, thread)) return;
    }
  }

  // The parts read, in the order of their records; raises the earliest one's error.
  std::vector<int> inOrder() const {
    std::vector<int> parts;
    for (int p = 0; p < std::min(used_.load(), room_); ++p)
      if (all_[p].from.load() > 0) parts.push_back(p);
    std::sort(parts.begin(), parts.end(), [&](int a, int b) { return all_[a].from.load() < all_[b].from.load(); });
    for (const int p : parts)
      if (all_[p].error) std::rethrow_exception(all_[p].error);
    return parts;
  }

 private:
  // False once the part failed.
  bool read(int p, int thread) {
    Part& part = all_[p];
    const std::int32_t from = part.from.load(std::memory_order_relaxed);
    try {
      reader_.beginPart(p, thread, from, part.records.left());
      std::int32_t first = 0;
      std::int32_t count = 0;
      while (failedFrom_.load(std::memory_order_relaxed) > from && part.records.claim(first, count))
        reader_.readRun(p, thread, first, count);
      return true;
    } catch (...) {
      fail(p);
      return false;
    }
  }

  void fail(int p) {
    all_[p].error = std::current_exception();
    const std::int32_t from = all_[p].from.load(std::memory_order_relaxed);
    std::int32_t earliest = failedFrom_.load(std::memory_order_relaxed);
    while (from < earliest && !failedFrom_.compare_exchange_weak(earliest, from)) {
    }
  }

  // Takes the later half of the part with the most records left into a part of its own;
  // -1 where none has enough left, there is no more room, or a part has failed.
  int takeHalf() {
    while (failedFrom_.load(std::memory_order_relaxed) == INT32_MAX) {
      Part* most = nullptr;
      std::int32_t mostLeft = 2 * Run - 1;  // a part with less is not halved
      const int inUse = std::min(used_.load(std::memory_order_acquire), room_);
      for (int q = 0; q < inUse; ++q) {
        if (all_[q].from.load(std::memory_order_acquire) == 0) continue;
        if (const std::int32_t left = all_[q].records.left(); left > mostLeft) {
          most = &all_[q];
          mostLeft = left;
        }
      }
      if (!most) return -1;
      const int slot = used_.fetch_add(1, std::memory_order_acq_rel);
      if (slot >= room_) return -1;
      std::int32_t from = 0;
      std::int32_t end = 0;
      if (!most->records.takeLaterHalf(from, end)) continue;  // the slot stays unused
      all_[slot].records.set(from, end);
      all_[slot].from.store(from, std::memory_order_release);  // in use from here on
      return slot;
    }
    return -1;
  }

  const int room_;
  const std::unique_ptr<Part[]> all_;
  std::atomic<int> used_;
  // The first record of the earliest part that failed.
  std::atomic<std::int32_t> failedFrom_ = INT32_MAX;
  PartReader& reader_;
};

}  // namespace

std::vector<int> ReadInParts(int threads, std::int32_t from, std::int32_t end, PartReader& reader) {
  Parts parts(threads, from, end, reader);
  PassThreads::shared().run(threads, [&](int thread) { parts.readOnThread(thread); });
  return parts.inOrder();
}

}  // namespace kit
