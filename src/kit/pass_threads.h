// The threads that read a pass over a large book besides the calling one (pass_parts.h),
// kept from one pass to the next.
//
// Starting a thread and ending it again costs tens of microseconds, and a pass of 100,000
// records on eight threads takes about 150 microseconds a thread: threads made for each pass
// spent more than they saved. These wait between passes instead, each on a word of its own
// (so that the threads a run wakes start at once, not one after another as they would
// through one lock), and the caller waits for them by looking (for a short while) before it
// sleeps, since being woken costs about as long again.
//
// No Qt: the row builders use it without a display.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace kit {

class PassThreads {
 public:
  // The threads of the program's passes: made as the passes first need them, and joined
  // when the program ends.
  static PassThreads& shared();

  PassThreads() = default;
  ~PassThreads();  // joins the threads, once no run is under way
  PassThreads(const PassThreads&) = delete;
  PassThreads& operator=(const PassThreads&) = delete;

  // Runs part(0) on the calling thread and part(1) to part(parts - 1) each on a kept thread
  // at once, and returns when every one has returned. A part must not throw (a pass keeps
  // its part's error to raise it in order). One run at a time: a second caller waits.
  void run(int parts, const std::function<void(int)>& part);

 private:
  // A kept thread, woken by a change of `run` to take part in that run.
  struct Kept {
    std::atomic<std::uint32_t> run = 0;             // Ending once the thread is to end
    const std::function<void(int)>* part = nullptr;  // of the run, set before `run`
    std::thread thread;
  };
  static constexpr std::uint32_t Ending = 0xFFFFFFFF;

  void serve(Kept& kept, int part);
  // Waits until every part on a kept thread has returned.
  void awaitParts();

  std::mutex running_;  // held for a whole run
  std::uint32_t runs_ = 0;
  std::vector<std::unique_ptr<Kept>> kept_;  // kept_[i] runs part i + 1
  std::atomic<int> unfinished_ = 0;          // parts of the run on kept threads, not yet returned
};

}  // namespace kit
