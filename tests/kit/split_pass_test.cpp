// The pass in parts, whoever reads which records: with one part slow, the other threads take
// the later halves of what it has left, and still every record is visited once, each pass
// over records in a row from its first, the passes put together in the book's order; a read
// error is the one of the earliest records, wherever the halves were cut.
#include "kit/split_pass.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <numeric>
#include <string>
#include <thread>
#include <vector>

#include "records/expect_file_error.h"
#include "records/layouts.h"
#include "records/record_file.h"
#include "support/failing_reads.h"
#include "support/temp_dir.h"
#include "support/window_fixture.h"

namespace split_pass_test {

using records::CashReceiptRecord;

constexpr std::int32_t Count = 24 * records::RecordsPerRead;

// Every text as wide as it is long; a copy for another thread likewise.
class CountingMeasure : public kit::CodePageMeasure {
 public:
  Estimate estimate(std::string_view bytes) override {
    const auto width = static_cast<std::int64_t>(bytes.size());
    return {width, width, true};
  }
  std::unique_ptr<kit::CodePageMeasure> forAnotherThread() const override {
    return std::make_unique<CountingMeasure>();
  }
};

// The records a pass visited, which must follow each other from its first. The first
// part's records after its first run (read before the other threads begin) wait, ten
// seconds at most, until another thread has taken a half of them.
struct Pass {
  std::int32_t from;
  std::vector<std::int32_t> visited;
  bool inARow = true;
  std::int32_t slowTo;           // the first part's last record
  const std::atomic<int>* made;  // the passes made so far
  int parts;
  std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);

  void visit(std::int32_t number, std::span<const std::byte>) {
    inARow = inARow && number == from + static_cast<std::int32_t>(visited.size());
    visited.push_back(number);
    while (number > records::RecordsPerRead && number <= slowTo && made->load() <= parts &&
           std::chrono::steady_clock::now() < deadline)
      std::this_thread::yield();
  }
  void append(Pass&& later) {
    inARow = inARow && later.inARow;
    visited.insert(visited.end(), later.visited.begin(), later.visited.end());
  }
};

struct Book {
  testing_support::TempDir dir;
  std::string path = dir.file("cash.cr");
  Book() {
    std::vector<CashReceiptRecord> receipts(Count);
    testing_support::WriteReceiptFile(path, receipts);
  }
};

struct Summary {
  Pass pass;
  int passesMade = 0;
};

// The pass in `parts` parts, the first part waiting for a half of it to be taken where there
// are more and `waitForAHalf`.
Summary Read(const Book& book, int parts, records::SysCalls& sys = records::RealSysCalls(), bool waitForAHalf = true) {
  const records::RecordFile file(book.path, CashReceiptRecord::Length, sys);
  CountingMeasure measure;
  const std::int32_t slowTo = parts > 1 && waitForAHalf ? Count / parts : 0;
  std::atomic<int> made = 0;
  Pass pass = kit::RunSplitPass<CashReceiptRecord>(
      file, Count, kit::PassSplit(2, parts), measure, [&](std::int32_t from, std::int32_t, kit::CodePageMeasure&) {
        ++made;
        return Pass{from, {}, true, slowTo, &made, parts};
      });
  return {std::move(pass), made.load()};
}

TEST(SplitPass, OtherThreadsTakeTheHalvesOfASlowPartAndEveryRecordIsVisitedOnceInOrder) {
  const Book book;
  std::vector<std::int32_t> every(Count);
  std::iota(every.begin(), every.end(), 1);
  for (const int parts : {2, 4, 8}) {
    SCOPED_TRACE(std::to_string(parts) + " parts");
    const Summary read = Read(book, parts);
    EXPECT_EQ(read.pass.visited, every);
    EXPECT_TRUE(read.pass.inARow);
    // A half of the first part was taken, and more perhaps.
    EXPECT_GT(read.passesMade, parts);
  }
}

// Faults in the slow part's records, which other threads read in halves they take, and in a
// later part's: the error is the one the earliest records meet.
TEST(SplitPass, AReadErrorIsTheEarliestRecordsWhereverTheHalvesWereCut) {
  const Book book;
  const auto offsetOf = [](std::int32_t record) { return std::int64_t{record - 1} * CashReceiptRecord::Length; };
  struct Case {
    std::vector<testing_support::FailingReads::Fault> faults;
    int err;
    // Whether the first part waits for a half of it to be taken: not where a later part
    // fails, which ends the taking.
    bool waitForAHalf;
  };
  const std::int32_t lateInTheFirstPart = Count / 4 - 100;  // of 4 parts
  const std::vector<Case> cases = {
      {{{offsetOf(lateInTheFirstPart), EIO}}, EIO, true},  // in the half taken
      {{{offsetOf(lateInTheFirstPart), EIO}, {offsetOf(Count - 10), ENXIO}}, EIO, false},
      {{{offsetOf(Count - 10), ENXIO}, {offsetOf(Count / 2 + 5), EIO}}, EIO, false},
  };
  for (const Case& c : cases) {
    testing_support::FailingReads reads(c.faults);
    const std::string error = records_test::FileErrorText([&] { Read(book, 4, reads, c.waitForAHalf); });
    EXPECT_EQ(error.rfind("read \"" + book.path + "\": " + std::system_category().message(c.err), 0), 0u) << error;
    EXPECT_EQ(error, records_test::FileErrorText([&] { Read(book, 1, reads); }));
  }
}

}  // namespace split_pass_test
