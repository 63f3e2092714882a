// Books survive a program killed in the middle of its work.
//
// A worker process (tests/workers/book_worker.cpp) stores, appends and deletes records in
// three books of a few hundred records, one per record length, following a seeded plan
// (tests/workers/book_churn.h), and is killed with SIGKILL. Half of the trials kill it
// from outside after a seeded delay, wherever it then is (also inside a system call); the
// other half have it kill itself in place of its N-th system call on the books, N seeded,
// which replays exactly. After each kill every book must hold exactly the records it held
// before the step under way or after it (nothing lost, nothing twice, nothing torn), and
// opening the books must remove every copy the killed worker left beside them.
//
// The default run is a few hundred trials. A longer one, with another seed:
//   QUILLMERE_CRASH_TRIALS=20000 QUILLMERE_CRASH_SEED=7 build/tests/records_tests --gtest_filter='Crash*'
// A failure names its trial's seed and kill; that trial alone replays with
//   QUILLMERE_CRASH_TRIALS=1 QUILLMERE_CRASH_SEED=<its seed>
// (the N-th-call trials exactly, the outside kills with the same plan and delay).
#include <gtest/gtest.h>
#include <time.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "fault_sys_calls.h"
#include "records/file_table.h"
#include "support/temp_dir.h"
#include "support/worker_process.h"
#include "workers/book_churn.h"

namespace {

using testing_support::TempDir;
using testing_support::WorkerProcess;

std::uint64_t FromEnvironment(const char* name, std::uint64_t fallback) {
  const char* value = std::getenv(name);
  return value && *value ? std::stoull(value) : fallback;
}

void SleepMicroseconds(long us) {
  timespec pause{us / 1000000, (us % 1000000) * 1000};
  while (::nanosleep(&pause, &pause) != 0) {
  }
}

// The bytes of a file; "(missing)" in place of a file that is not there.
std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return "(missing)";
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What the worker said before it died: the last step it began, and whether it finished it.
struct Progress {
  long begun = -1;
  bool done = false;
};

Progress ProgressOf(const std::vector<std::string>& lines) {
  Progress progress;
  for (const std::string& line : lines) {
    if (line.rfind("begin ", 0) == 0) progress = {std::stol(line.substr(6)), false};
    if (line.rfind("done ", 0) == 0) progress.done = true;
  }
  return progress;
}

struct Figures {
  int trials = 0;
  int killedFromOutside = 0;
  int killedAtACall = 0;
  long stepsDone = 0;
  int booksNeitherOldNorNew = 0;
  int leftoversRemoved = 0;
};

class CrashTest : public testing::Test {
 protected:
  TempDir dir;

  void writeInitialBooks(const std::filesystem::path& folder) {
    const churn::ModelBooks initial = churn::ModelBooks::Initial();
    for (std::size_t b = 0; b < churn::Books.size(); ++b) {
      std::ofstream(folder / churn::Books[b].name, std::ios::binary) << initial.bytes(b);
    }
  }

  // One trial; adds what it saw to `figures`.
  void runTrial(std::uint64_t seed, Figures& figures) {
    const std::filesystem::path folder = dir.path() / ("trial-" + std::to_string(seed));
    std::filesystem::create_directory(folder);
    writeInitialBooks(folder);

    std::mt19937_64 random(seed);
    const bool fromOutside = seed % 2 == 0;
    // About ten system calls make a step on average (a delete some thirty, a store one).
    const long killAt = fromOutside ? 0 : std::uniform_int_distribution<long>(1, 150)(random);
    const long delayUs = std::uniform_int_distribution<long>(0, 10000)(random);
    const std::string kill = fromOutside ? "killed from outside after " + std::to_string(delayUs) + " us"
                                         : "killed in place of system call " + std::to_string(killAt);
    SCOPED_TRACE("trial seed " + std::to_string(seed) + ", " + kill);

    WorkerProcess worker({"churn", folder.string(), std::to_string(seed), std::to_string(killAt)});
    std::vector<std::string> lines;
    if (fromOutside) {
      const auto ready = worker.readLine();
      ASSERT_EQ(ready, "ready") << "the worker did not start";
      lines.push_back(*ready);
      SleepMicroseconds(delayUs);
      worker.kill();
      ++figures.killedFromOutside;
    } else {
      ASSERT_TRUE(worker.waitKilled()) << "the worker ended without being killed";
      ++figures.killedAtACall;
    }
    for (std::string& line : worker.remainingLines()) lines.push_back(std::move(line));
    const Progress progress = ProgressOf(lines);

    // The books before the step under way, and after it.
    churn::ModelBooks before = churn::ModelBooks::Initial();
    churn::Plan plan(seed);
    for (long k = 0; k < progress.begun; ++k) before.apply(plan.next(before.counts()));
    churn::ModelBooks after = before;
    if (progress.begun >= 0) after.apply(plan.next(after.counts()));
    figures.stepsDone += progress.begun + (progress.done ? 1 : 0);

    for (std::size_t b = 0; b < churn::Books.size(); ++b) {
      const std::string path = (folder / churn::Books[b].name).string();
      const std::string held = FileText(path);
      const bool old = held == before.bytes(b);
      const bool updated = held == after.bytes(b);
      if (progress.done) {
        EXPECT_TRUE(updated) << churn::Books[b].name << " lost the finished step " << progress.begun;
      } else {
        EXPECT_TRUE(old || updated) << churn::Books[b].name << " is neither as before nor as after step "
                                    << progress.begun << " (" << held.size() << " bytes)";
      }
      EXPECT_EQ(held.size() % static_cast<std::size_t>(churn::Books[b].recordLength), 0u) << churn::Books[b].name;
      if (!old && !updated) ++figures.booksNeitherOldNorNew;
    }

    // Opening the books, as the program does, removes what the worker left beside them.
    const std::size_t leftBehind = records_test::FolderEntries(folder).size() - churn::Books.size();
    records::FileTable files;
    for (std::size_t b = 0; b < churn::Books.size(); ++b) {
      files.open(files.freeNumber(), (folder / churn::Books[b].name).string(), churn::Books[b].recordLength);
    }
    EXPECT_EQ(records_test::FolderEntries(folder),
              (std::set<std::string>{churn::Books[0].name, churn::Books[1].name, churn::Books[2].name}));
    figures.leftoversRemoved += static_cast<int>(leftBehind);
    ++figures.trials;
    files.closeAll();
    std::filesystem::remove_all(folder);
  }
};

TEST_F(CrashTest, AKilledWorkerLeavesEveryBookAsBeforeOrAfterItsStepAndNoCopyOnceOpened) {
  const std::uint64_t trials = FromEnvironment("QUILLMERE_CRASH_TRIALS", 300);
  const std::uint64_t firstSeed = FromEnvironment("QUILLMERE_CRASH_SEED", 1300);
  // Starting a process costs tens of milliseconds of waiting here, so a few trials run
  // side by side, each in its own folder.
  constexpr std::uint64_t Lanes = 4;
  std::array<Figures, Lanes> lanes{};
  std::vector<std::thread> threads;
  for (std::uint64_t lane = 0; lane < Lanes; ++lane) {
    threads.emplace_back([&, lane] {
      for (std::uint64_t t = lane; t < trials && !HasFailure(); t += Lanes) runTrial(firstSeed + t, lanes[lane]);
    });
  }
  for (std::thread& thread : threads) thread.join();
  Figures figures;
  for (const Figures& lane : lanes) {
    figures.trials += lane.trials;
    figures.killedFromOutside += lane.killedFromOutside;
    figures.killedAtACall += lane.killedAtACall;
    figures.stepsDone += lane.stepsDone;
    figures.booksNeitherOldNorNew += lane.booksNeitherOldNorNew;
    figures.leftoversRemoved += lane.leftoversRemoved;
  }

  EXPECT_EQ(figures.trials, static_cast<int>(trials));
  EXPECT_EQ(figures.booksNeitherOldNorNew, 0);
  // The kills must land in the middle of the work, not all before or after it: among a
  // hundred trials some kill a delete while its copy is being written.
  if (trials >= 100) {
    EXPECT_GT(figures.stepsDone, static_cast<long>(trials));
    EXPECT_GT(figures.leftoversRemoved, 0);
  }
  std::cout << "[ figures  ] " << figures.trials << " trials (" << figures.killedFromOutside
            << " killed from outside, " << figures.killedAtACall << " at a system call), " << figures.stepsDone
            << " steps finished, " << figures.booksNeitherOldNorNew << " books neither as before nor as after, "
            << figures.leftoversRemoved << " leftover copies removed on opening\n";
}

}  // namespace
