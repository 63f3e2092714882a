// Copies that a killed program left beside a book go when the book is opened; a copy that
// a running program is still writing stays.
#include "records/leftover_copies.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>

#include "fault_sys_calls.h"
#include "records/atomic_write.h"
#include "records/file_table.h"
#include "support/temp_dir.h"
#include "support/worker_process.h"

namespace {

using records::FileTable;
using records_test::FolderEntries;
using testing_support::TempDir;
using testing_support::WorkerProcess;

// The stream is a temporary that closes at the end of the statement, so the text has been handed
// to the file before the function returns. A file already there is replaced.
void WriteText(const std::filesystem::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// The book lies in a folder of its own, "books"; whatever must stay out of it goes beside.
class LeftoverCopiesTest : public testing::Test {
 protected:
  TempDir dir;
  // Initialised from dir, and book in turn from books, so the three must stay declared in this
  // order.
  std::filesystem::path books = dir.path() / "books";
  std::string book = (books / "sales.iv").string();

  void SetUp() override {
    std::filesystem::create_directory(books);
    WriteText(book, std::string(566, 'A'));
  }

  // The removal under test happens as part of open; nothing else here asks for it. The table lasts
  // only for this call, so every call opens the book anew.
  void openBook() {
    FileTable files;
    files.open(1, book, 566);
  }
};

// One entry placed next to the book, and whether opening the book should remove it. The function
// make receives the outer temporary folder, so it can also put things outside "books".
struct NameCase {
  const char* name;
  std::function<void(const std::filesystem::path&)> make;  // puts the entry beside books/sales.iv
  bool removed;
  friend void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name; }
};

// Joins the fixture with a parameter, so that these cases start from the same folder and book as
// the plain tests.
class LeftoverName : public LeftoverCopiesTest, public testing::WithParamInterface<NameCase> {};

TEST_P(LeftoverName, IsRemovedOnlyWhenItIsACopyOfThisBook) {
  const NameCase c = GetParam();
  c.make(dir.path());
  const std::set<std::string> before = FolderEntries(books);
  // The book and exactly one entry. Without this check, a make that placed nothing would let the
  // cases where the entry stays pass without testing anything.
  ASSERT_EQ(before.size(), 2u);

  openBook();

  std::set<std::string> expected = before;
  if (c.removed) expected = {"sales.iv"};
  EXPECT_EQ(FolderEntries(books), expected);
}

using Path = std::filesystem::path;
// Only the pointer to the name is captured, so it must be given a string literal, which lasts as
// long as the program.
const auto File = [](const char* name) { return [name](const Path& d) { WriteText(d / "books" / name, "copy"); }; };

// A copy's name is a full stop, the book's name, another full stop and exactly six letters or
// digits. The last three cases have such a name and still stay, because they are not plain files
// with a single name.
INSTANTIATE_TEST_SUITE_P(
    Beside, LeftoverName,
    testing::Values(
        NameCase{"ACopyOfThisBook", File(".sales.iv.Ab3dE9"), true},
        NameCase{"AnEmptyCopy", File(".sales.iv.000000"), true},
        NameCase{"FiveLettersAfterTheName", File(".sales.iv.Ab3dE"), false},
        NameCase{"SevenLettersAfterTheName", File(".sales.iv.Ab3dE9x"), false},
        NameCase{"AMarkAmongTheLetters", File(".sales.iv.Ab-dE9"), false},
        NameCase{"NoLeadingFullStop", File("sales.iv.Ab3dE9"), false},
        NameCase{"ACopyOfAnotherBook", File(".cash.cr.Ab3dE9"), false},
        NameCase{"ACopyOfABookWhoseNameStartsTheSame", File(".sales.iv2.Ab3dE9"), false},
        NameCase{"AFolder", [](const Path& d) { std::filesystem::create_directory(d / "books/.sales.iv.Ab3dE9"); },
                 false},
        NameCase{"ALinkToAnotherFile",
                 [](const Path& d) {
                   // The target lies outside "books", so the folder still holds two entries.
                   WriteText(d / "other", "keep");
                   std::filesystem::create_symlink(d / "other", d / "books/.sales.iv.Ab3dE9");
                 },
                 false},
        NameCase{"AFileWithASecondName",
                 [](const Path& d) {
                   WriteText(d / "books/.sales.iv.Ab3dE9", "copy");
                   // The second name also lies outside "books". Only the file's link count tells
                   // this case from an ordinary copy.
                   std::filesystem::create_hard_link(d / "books/.sales.iv.Ab3dE9", d / "second name");
                 },
                 false}),
    [](const testing::TestParamInfo<NameCase>& info) { return std::string(info.param.name); });

TEST_F(LeftoverCopiesTest, ACopyAnotherProgramIsWritingStaysUntilThatProgramIsKilled) {
  // "stale1" is six letters and digits, so this name counts as a copy's. It must go while the held
  // copy beside it stays.
  WriteText((books / ".sales.iv.stale1").string(), "left by a crash");
  // A separate process is needed, because the copy has to outlive a writer that is killed.
  WorkerProcess writer({"hold-copy", book});
  const auto ready = writer.readLine();
  // The worker answers "ready " and the copy's path. Waiting for that line makes sure the copy
  // exists before the book is opened.
  ASSERT_TRUE(ready && ready->rfind("ready ", 0) == 0) << ready.value_or("(nothing)");
  const std::string held = std::filesystem::path(ready->substr(6)).filename().string();

  openBook();
  EXPECT_EQ(FolderEntries(books), (std::set<std::string>{"sales.iv", held}));

  writer.kill();  // now it is a leftover too
  // The file has kept its name and contents; what has changed is that no process holds it any
  // more.
  openBook();
  EXPECT_EQ(FolderEntries(books), (std::set<std::string>{"sales.iv"}));
}

TEST_F(LeftoverCopiesTest, ACopyThisProgramIsWritingStays) {
  // The copy's descriptor stays open in this process until the end of the test, which marks it as
  // still being written.
  const records::TempFile copy = records::CreateTempBeside(book, records::RealSysCalls());
  EXPECT_EQ(records::RemoveLeftoverCopies(book), 0);
  EXPECT_TRUE(std::filesystem::exists(copy.path));
  ::close(copy.fd);
}

TEST_F(LeftoverCopiesTest, WithoutLocksNothingIsRemovedButTheBookOpens) {
  WriteText((books / ".sales.iv.stale1").string(), "left by a crash");
  records_test::FaultySysCalls sys;
  // Without a lock there is no telling whether another program is still writing a copy, so it must
  // stay, and the failure must not keep the book from opening.
  sys.fail(records_test::Call::Lock, ENOLCK);  // a network file system without its lock service
  FileTable files(sys);
  EXPECT_EQ(files.open(1, book, 566).size(), 566);
  EXPECT_EQ(FolderEntries(books), (std::set<std::string>{"sales.iv", ".sales.iv.stale1"}));
}

}  // namespace
