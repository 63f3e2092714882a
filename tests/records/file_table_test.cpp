/*
 * Exercises the table that maps file numbers to open record files: picking numbers, refusing bad
 * ones, closing, and what a failed open leaves behind. The fixture gives each test a fresh
 * temporary folder and an empty table, so the first free number is 1. Refusals are checked by
 * error number through ExpectFileError, and leaks by comparing the process's descriptor count
 * before and after. System call failures come from a FaultySysCalls object handed to a table when
 * it is built.
 */
#include "records/file_table.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "expect_file_error.h"
#include "fault_sys_calls.h"
#include "support/temp_dir.h"

namespace {

using records::FileTable;
using records_test::Call;
using records_test::ExpectFileError;
using records_test::FaultySysCalls;
using records_test::OpenDescriptorCount;
using testing_support::Hex;
using testing_support::ReadBytes;
using testing_support::TempDir;
using testing_support::WriteBytes;

class FileTableTest : public testing::Test {
 protected:
  // Members are destroyed in reverse order, so the table goes before the folder its files lie in.
  TempDir dir;
  FileTable files;
};

TEST_F(FileTableTest, FreeNumberIsTheLowestUnused) {
  EXPECT_EQ(files.freeNumber(), 1);
  files.open(1, dir.file("a"), 4);
  files.open(2, dir.file("b"), 4);
  files.open(5, dir.file("c"), 4);
  // With 1, 2 and 5 taken the answer is 3, the first gap, and not 6, the number after the highest.
  EXPECT_EQ(files.freeNumber(), 3);
  files.close(2);
  EXPECT_EQ(files.freeNumber(), 2);
  EXPECT_FALSE(files.isOpen(2));
  EXPECT_TRUE(files.isOpen(5));
}

TEST_F(FileTableTest, EveryNumberInUseGivesError67) {
  for (std::int16_t n = 1; n <= FileTable::MaxNumber; ++n) files.open(n, dir.file("f" + std::to_string(n)), 4);
  // Numbers run from 1 to 511, so this count also pins MaxNumber.
  EXPECT_EQ(files.openCount(), 511u);
  ExpectFileError(67, [&] { files.freeNumber(); });
  files.close(300);
  EXPECT_EQ(files.freeNumber(), 300);
}

TEST_F(FileTableTest, NumbersOutOfRangeAreRefused) {
  // Zero and -1 lie below the range, 512 is the first number above it, and INT16_MAX is the
  // largest the type can hold.
  for (std::int16_t n : {std::int16_t(0), std::int16_t(-1), std::int16_t(512), std::int16_t(INT16_MAX)}) {
    SCOPED_TRACE(n);
    ExpectFileError(52, [&] { files.open(n, dir.file("a"), 4); });
  }
  EXPECT_EQ(files.openCount(), 0u);
  // A valid open creates a file that is not there, so its absence shows that the number was
  // refused before the disk was touched.
  EXPECT_FALSE(std::filesystem::exists(dir.file("a")));
}

TEST_F(FileTableTest, NumberInUseIsRefusedAndTheOpenFileStays) {
  // The span's length of 4 leaves out the literal's closing zero, so exactly one record's bytes
  // are written.
  files.open(1, dir.file("a"), 4).write(1, std::as_bytes(std::span("1111", 4)));
  ExpectFileError(55, [&] { files.open(1, dir.file("b"), 4); });
  EXPECT_EQ(files.get(1).path(), dir.file("a"));
  files.get(1).write(2, std::as_bytes(std::span("2222", 4)));
  // Record 2 starts at byte 4, right after record 1. Both being in "a" shows that the refused open
  // left the first handle usable.
  EXPECT_EQ(ReadBytes(dir.file("a")), Hex("31313131 32323232"));
}

TEST_F(FileTableTest, GetOfANumberNotOpenIsError52) {
  ExpectFileError(52, [&] { files.get(1); });
  files.open(1, dir.file("a"), 4);
  files.closeAll();
  ExpectFileError(52, [&] { files.get(1); });
  files.close(1);  // nothing open: nothing happens
  EXPECT_EQ(files.openCount(), 0u);
}

TEST_F(FileTableTest, OpeningTheSameFileAgainClosesTheOlderHandle) {
  files.open(1, dir.file("a"), 4);
  files.open(2, dir.file("b"), 4);
  // Another spelling of the same file, and a second name (hard link) for it.
  ASSERT_EQ(::link(dir.file("a").c_str(), dir.file("a-link").c_str()), 0);
  // A relative name is resolved against the working directory, so this needs that to be the
  // temporary folder.
  files.open(3, "./a", 4);
  EXPECT_FALSE(files.isOpen(1));
  EXPECT_TRUE(files.isOpen(2));
  files.open(4, dir.file("a-link"), 4);
  EXPECT_FALSE(files.isOpen(3));
  EXPECT_TRUE(files.isOpen(4));
  // Number 3 replaced 1 and number 4 replaced 3, which leaves 2 and 4. Sameness is judged by the
  // file, not by its path.
  EXPECT_EQ(files.openCount(), 2u);
}

TEST_F(FileTableTest, ReopeningATabThousandsOfTimesKeepsDescriptorsFlat) {
  const std::string path = dir.file("invoices.dat");
  files.open(files.freeNumber(), path, 566);
  // Counted with the file already open once, so that each reopening has to give back as many
  // descriptors as it takes.
  const std::size_t descriptors = OpenDescriptorCount();
  for (int i = 0; i < 5000; ++i) {
    // The free number is picked while the older handle is still open, so the numbers alternate: 2,
    // then 1, then 2 again.
    files.open(files.freeNumber(), path, 566);
    ASSERT_EQ(files.openCount(), 1u) << "after " << i;
  }
  EXPECT_EQ(OpenDescriptorCount(), descriptors);
}

TEST_F(FileTableTest, FailedOpenLeavesTheTableAsItWas) {
  FaultySysCalls sys;
  FileTable table(sys);
  table.open(1, dir.file("a"), 4);
  const std::size_t descriptors = OpenDescriptorCount();
  // Set only after number 1 is open, so that it strikes the next open. That one names the same
  // file, where success would have closed number 1; failure must not.
  sys.fail(Call::Fstat, EIO);
  ExpectFileError(57, [&] { table.open(2, dir.file("a"), 4); });
  ExpectFileError(76, [&] { table.open(2, dir.file("missing/a"), 4); });
  EXPECT_TRUE(table.isOpen(1));
  EXPECT_FALSE(table.isOpen(2));
  EXPECT_EQ(OpenDescriptorCount(), descriptors);
}

TEST_F(FileTableTest, CloseAllReleasesEveryDescriptor) {
  const std::size_t descriptors = OpenDescriptorCount();
  for (int i = 0; i < 10; ++i) files.open(files.freeNumber(), dir.file("f" + std::to_string(i)), 4);
  EXPECT_EQ(OpenDescriptorCount(), descriptors + 2 * 10) << "a handle and a lock for each file";
  files.closeAll();
  EXPECT_EQ(files.openCount(), 0u);
  // Twenty descriptors were taken for ten files, so a return to the starting count shows that the
  // locks go as well as the handles.
  EXPECT_EQ(OpenDescriptorCount(), descriptors);
}

TEST_F(FileTableTest, BookOpenersUseTheirLayoutLengthAndAFreeNumber) {
  struct Case {
    records::OpenedFile (*opener)(FileTable&, const std::string&);
    const char* name;
    std::int32_t length;
  };
  // Number 1 is taken first, so an opener that did not look for a free number would be caught.
  files.open(1, dir.file("taken"), 4);
  std::int16_t expected = 2;
  for (const Case c : {Case{records::OpenFile, "invoices.dat", 566}, Case{records::OpenARLFile, "ledger.dat", 500},
                       Case{records::OpenCRFile, "receipts.dat", 111}}) {
    SCOPED_TRACE(c.name);
    const records::OpenedFile opened = c.opener(files, dir.file(c.name));
    // The files stay open through the loop, so the three openers get 2, 3 and 4.
    EXPECT_EQ(opened.number, expected++);
    EXPECT_EQ(opened.recordLength, c.length);
    EXPECT_EQ(files.get(opened.number).recordLength(), c.length);
    // Opening a new book creates the file but writes no record into it.
    EXPECT_EQ(std::filesystem::file_size(dir.file(c.name)), 0u);
  }
}

}  // namespace
