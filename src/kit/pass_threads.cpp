#include "kit/pass_threads.h"

#include <chrono>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace kit {
namespace {

// How long the caller looks for the parts to end before it sleeps: longer than a part of
// a large book takes, so that the usual pass never sleeps.
constexpr std::chrono::microseconds LookFor{2000};

void PauseLooking() {
#if defined(__x86_64__) || defined(__i386__)
  _mm_pause();
#else
  std::this_thread::yield();
#endif
}

}  // namespace

PassThreads& PassThreads::shared() {
  static PassThreads threads;
  return threads;
}

PassThreads::~PassThreads() {
  const std::lock_guard run(running_);
  for (const std::unique_ptr<Kept>& kept : kept_) {
    kept->run.store(Ending, std::memory_order_release);
    kept->run.notify_one();
  }
  for (const std::unique_ptr<Kept>& kept : kept_) kept->thread.join();
}

void PassThreads::run(int parts, const std::function<void(int)>& part) {
  if (parts < 2) {
    if (parts == 1) part(0);
    return;
  }
  const std::lock_guard run(running_);
  while (kept_.size() < static_cast<std::size_t>(parts) - 1) {
    auto kept = std::make_unique<Kept>();
    kept->thread = std::thread(&PassThreads::serve, this, std::ref(*kept), static_cast<int>(kept_.size()) + 1);
    kept_.push_back(std::move(kept));
  }
  // A run's number is never 0 (the number a thread has seen before its first) nor Ending.
  runs_ = runs_ % (Ending - 1) + 1;
  unfinished_.store(parts - 1, std::memory_order_relaxed);
  for (std::size_t i = 0; i + 1 < static_cast<std::size_t>(parts); ++i) {
    Kept& kept = *kept_[i];
    kept.part = &part;
    kept.run.store(runs_, std::memory_order_release);
    kept.run.notify_one();
  }
  part(0);
  awaitParts();
}

void PassThreads::serve(Kept& kept, int part) {
  std::uint32_t seen = 0;
  for (;;) {
    kept.run.wait(seen, std::memory_order_acquire);
    seen = kept.run.load(std::memory_order_acquire);
    if (seen == Ending) return;
    (*kept.part)(part);
    if (unfinished_.fetch_sub(1, std::memory_order_acq_rel) == 1) unfinished_.notify_one();
  }
}

void PassThreads::awaitParts() {
  const auto until = std::chrono::steady_clock::now() + LookFor;
  bool sleep = false;
  for (int looks = 1;; ++looks) {
    const int left = unfinished_.load(std::memory_order_acquire);
    if (left == 0) return;
    if (sleep) {
      unfinished_.wait(left, std::memory_order_acquire);
      continue;
    }
    if (looks % 64 == 0) sleep = std::chrono::steady_clock::now() > until;
    PauseLooking();
  }
}

}  // namespace kit
