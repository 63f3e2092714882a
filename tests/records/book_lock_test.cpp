// Two copies of the program on one book: the second cannot open a book the first has
// open, however often the first opens, reopens and rewrites it, and a killed copy leaves
// no lock behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "records/delete_rewrite.h"
#include "records/file_table.h"
#include "support/temp_dir.h"
#include "support/worker_process.h"

namespace {

using records::FileTable;
using testing_support::TempDir;
using testing_support::WorkerProcess;

// What another copy of the program meets when it opens `path` now.
std::string ProbeFromAnotherProcess(const std::string& path) {
  WorkerProcess probe({"probe", path});
  return probe.readLine().value_or("(no answer)");
}

class BookLockTest : public testing::Test {
 protected:
  TempDir dir;
  std::string book = dir.file("sales.iv");
};

TEST_F(BookLockTest, ABookAnotherCopyHoldsIsRefusedWithItsPathUntilThatCopyIsKilled) {
  WorkerProcess other({"hold", book});
  ASSERT_EQ(other.readLine(), "ready");

  FileTable files;
  try {
    files.open(1, book, 566);
    ADD_FAILURE() << "opened a book another copy holds";
  } catch (const records::BookInUse& e) {
    EXPECT_EQ(e.path(), book);
    EXPECT_EQ(e.number(), 70);
  }
  EXPECT_EQ(files.openCount(), 0u);
  // Other books are not affected.
  EXPECT_NO_THROW(files.open(2, dir.file("customers.arl"), 500));

  other.kill();
  EXPECT_EQ(files.open(1, book, 566).path(), book);
}

TEST_F(BookLockTest, TheProgramNeverMeetsItsOwnLockAndKeepsItAsItReopensAndRewritesTheBook) {
  testing_support::WriteBytes(book, std::vector<unsigned char>(3 * 566, 'A'));
  FileTable files;
  files.open(1, book, 566);
  EXPECT_EQ(ProbeFromAnotherProcess(book), "in use") << "opened";

  files.open(2, book, 566);  // a tab entry: the older handle goes once the new one is open
  EXPECT_FALSE(files.isOpen(1));
  EXPECT_EQ(ProbeFromAnotherProcess(book), "in use") << "opened again under a new number";

  files.open(3, "./sales.iv", 566);  // the same file by another name
  EXPECT_EQ(ProbeFromAnotherProcess(book), "in use") << "opened by another name";

  const std::string blank(566, ' ');
  const std::int16_t number = records::DeleteByRewrite(files, 3, 3, 2, std::as_bytes(std::span(blank)));
  EXPECT_EQ(files.get(number).size(), 2 * 566);
  EXPECT_EQ(ProbeFromAnotherProcess(book), "in use") << "rewritten by a delete";

  files.close(number);
  EXPECT_EQ(ProbeFromAnotherProcess(book), "free") << "closed";
}

}  // namespace
