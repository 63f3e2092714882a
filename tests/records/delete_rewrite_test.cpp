/*
 * Exercises the deletion of one record by writing a copy of the book without it and renaming that
 * copy over the original. Most tests follow one path: write a book as raw bytes, open it in a
 * FileTable, call DeleteByRewrite with the last record's number and the one to leave out, then
 * compare the file's bytes, the folder's entries and the table. Where a failure is wanted, the
 * table is built on a FaultySysCalls, which must outlive it and is armed only after the files are
 * open, so that the fault hits the rewrite and not the setup.
 */
#include "records/delete_rewrite.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "fault_sys_calls.h"
#include "records/layouts.h"
#include "support/temp_dir.h"

namespace {

using records::DeleteByRewrite;
using records::FileError;
using records::FileTable;
using records::InvoiceRecord;
using records::PositionAfterDelete;
using records::RecordPosition;
using records_test::Call;
using records_test::FaultySysCalls;
using records_test::FolderEntries;
using records_test::OpenDescriptorCount;
using testing_support::Hex;
using testing_support::ReadBytes;
using testing_support::TempDir;
using testing_support::WriteBytes;
using Bytes = std::vector<unsigned char>;

// Passes only when the action raises a FileError carrying this number. An exception of another
// type is not caught here and fails the test by escaping it.
template <class Action>
void ExpectRewriteError(int number, Action action) {
  try {
    action();
    ADD_FAILURE() << "no FileError " << number;
  } catch (const FileError& e) {
    EXPECT_EQ(e.number(), number) << e.what();
  }
}

// Four-byte records of a four-character text: the blank record is four blanks, which
// tells completed bytes apart from the zeros of a file extended by the system.
const Bytes kBlank = Hex("20202020");
// A view into kBlank, not a copy. It stays valid because kBlank lives as long as the program.
std::span<const std::byte> Blank() { return std::as_bytes(std::span(kBlank)); }

class DeleteRewriteTest : public testing::Test {
 protected:
  TempDir dir;
  // Must stay declared after `dir`: members are initialised in order of declaration, and this one
  // asks `dir` for its path.
  std::string path = dir.file("books.dat");
};

// One delete on a book of four-byte records, with the contents before and after written as hex.
// `last` is the count the caller claims, which need not match the file's size; several cases
// depend on that difference.
struct ContentCase {
  const char* name;
  const char* before;
  std::int32_t last;
  std::int32_t skip;
  const char* after;
  // Lets GoogleTest print the case's name in its messages instead of the raw bytes of the struct.
  friend void PrintTo(const ContentCase& c, std::ostream* os) { *os << c.name; }
};

class DeleteRewriteContent : public DeleteRewriteTest, public testing::WithParamInterface<ContentCase> {};

TEST_P(DeleteRewriteContent, CopiesEveryOtherRecordInOrder) {
  const ContentCase c = GetParam();
  WriteBytes(path, Hex(c.before));
  FileTable files;
  // Number 7 is chosen so that the change of number shows: the rewrite closes the book and opens
  // it again under the lowest free number, which is 1.
  files.open(7, path, 4);
  const std::int16_t number = DeleteByRewrite(files, 7, c.last, c.skip, Blank());
  EXPECT_EQ(ReadBytes(path), Hex(c.after));
  // The copy is made in the book's own folder, so a copy left behind would show up here as a
  // second name.
  EXPECT_EQ(FolderEntries(dir.path()), std::set<std::string>{"books.dat"});
  EXPECT_EQ(number, 1);
  EXPECT_EQ(files.openCount(), 1u);
  EXPECT_EQ(files.get(number).path(), path);
  EXPECT_EQ(files.get(number).size(), static_cast<std::int64_t>(Hex(c.after).size()));
}

// The caller's count decides the length of the result, which is (last - 1) records. With last 4
// and skip 1 on a two-record file, record 2 is kept and records 3 and 4 are written as blanks.
// With last 2, a third record of only two bytes lies beyond the count and is dropped, while a
// short record 2 is filled up from the blank record: 222222 becomes 22222220.
INSTANTIATE_TEST_SUITE_P(
    Files, DeleteRewriteContent,
    testing::Values(ContentCase{"Middle", "11111111 22222222 33333333", 3, 2, "11111111 33333333"},
                    ContentCase{"First", "11111111 22222222 33333333", 3, 1, "22222222 33333333"},
                    ContentCase{"Last", "11111111 22222222 33333333", 3, 3, "11111111 22222222"},
                    ContentCase{"OnlyRecord", "11111111", 1, 1, ""},
                    ContentCase{"EmptyFileCountedAsOne", "", 1, 1, ""},
                    ContentCase{"LastBeyondTheEndAppendsBlanks", "11111111 22222222", 4, 1,
                                "22222222 20202020 20202020"},
                    ContentCase{"PartialLastRecordIsCompleted", "11111111 222222", 2, 1, "22222220"},
                    ContentCase{"PartialRecordNotCountedIsDropped", "11111111 22222222 3333", 2, 1, "22222222"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DeleteRewriteTest, InvoicesReadBackWholeAfterTheDelete) {
  std::vector<InvoiceRecord> invoices(3);
  for (int i = 0; i < 3; ++i) {
    invoices[i].InvoiceNumber.assign("INV-" + std::to_string(i + 1));
    invoices[i].CustomerName.assign("Caf\u00E9 " + std::to_string(i + 1));
    // Negative units, an accented letter and a different total in each invoice make a shifted or
    // mixed-up record compare unequal.
    invoices[i].Lines[4].Units = static_cast<std::int16_t>(-(i + 1));
    invoices[i].InvoiceTotal = money::Currency::fromRaw(125000 * (i + 1));
  }
  FileTable files;
  const auto opened = records::OpenFile(files, path);
  for (int i = 0; i < 3; ++i) files.get(opened.number).write(i + 1, invoices[i]);

  const std::int16_t number = records::DeleteRecord<InvoiceRecord>(files, opened.number, 3, 2);
  // Exact counting also checks that the file ends on a record boundary. The former record 3 must
  // now be read as record 2.
  EXPECT_EQ(records::CountRecords(path, InvoiceRecord::Length, records::CountRule::Exact), 2);
  EXPECT_EQ(files.get(number).read<InvoiceRecord>(1), invoices[0]);
  EXPECT_EQ(files.get(number).read<InvoiceRecord>(2), invoices[2]);
}

// A file larger than anything copied in one piece, with bytes that differ record to
// record and within each record.
Bytes LargeFile(std::size_t records, std::size_t length) {
  Bytes bytes(records * length);
  // Each record starts 7 higher than the one before, modulo 256: record 0 begins 0, 1, 2 and
  // record 1 begins 7, 8, 9. As 7 is odd, the pattern repeats only after 256 records, so a copy
  // that is off by a few records cannot go unnoticed.
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<unsigned char>((i / length * 7 + i % length) % 256);
  return bytes;
}

TEST_F(DeleteRewriteTest, LargeFileKeepsEveryOtherByteWhereverTheDeletedRecordIs) {
  constexpr std::size_t kRecords = 4000;
  const Bytes original = LargeFile(kRecords, 566);
  // The blank record must be as long as the book's records, here 566 bytes; another length is
  // refused with error 59.
  const InvoiceRecord::Bytes blank = InvoiceRecord{}.encode();
  // Ends, middle, and both sides of where a copy in pieces of 1 MiB would split.
  for (std::int32_t skip : {1, 1000, 1852, 1853, 2500, 3704, 3705, 4000}) {
    SCOPED_TRACE(skip);
    WriteBytes(path, original);
    FileTable files;
    files.open(1, path, 566);
    DeleteByRewrite(files, 1, kRecords, skip, blank);
    Bytes expected = original;
    // Record numbers start at 1 and byte offsets at 0: record 1000 takes up bytes 565434 up to,
    // but not including, 566000.
    expected.erase(expected.begin() + (skip - 1) * 566, expected.begin() + skip * 566);
    ASSERT_EQ(ReadBytes(path), expected);
  }
}

TEST_F(DeleteRewriteTest, InterruptedAndShortReadsAndWritesStillCopyEveryByte) {
  const Bytes original = LargeFile(2500, 566);
  WriteBytes(path, Bytes(original.begin(), original.end() - 100));  // partial last record
  FaultySysCalls sys;
  // 4093 bytes are 7 records and 131 bytes, so pieces end inside records. Each read or write is
  // also interrupted once before it moves data, and the copy has to go on from the exact byte it
  // had reached.
  sys.choppy(4093);
  FileTable files(sys);
  files.open(1, path, 566);
  DeleteByRewrite(files, 1, 2500, 10, InvoiceRecord{}.encode());
  Bytes expected = original;
  const InvoiceRecord::Bytes blank = InvoiceRecord{}.encode();
  // The last record has 466 of its 566 bytes, so its missing tail must come from the same place in
  // the blank record, bytes 466 to 565, and not from the blank's beginning.
  for (std::size_t i = 0; i < 100; ++i) expected[expected.size() - 100 + i] = std::to_integer<unsigned char>(blank[466 + i]);
  expected.erase(expected.begin() + 9 * 566, expected.begin() + 10 * 566);
  EXPECT_EQ(ReadBytes(path), expected);
}

TEST_F(DeleteRewriteTest, StaleLegacyTempFileIsRemovedUnreadAndAddsNothing) {
  WriteBytes(path, Hex("11111111 22222222 33333333"));
  // Holds more records than the book does, with bytes found nowhere in it, so any use of its
  // contents would change the result.
  WriteBytes(records::LegacyTempFileName, Hex("99999999 99999999 99999999 99999999"));
  FileTable files;
  files.open(1, path, 4);
  DeleteByRewrite(files, 1, 3, 2, Blank());
  EXPECT_EQ(ReadBytes(path), Hex("11111111 33333333"));
  EXPECT_EQ(FolderEntries(dir.path()), std::set<std::string>{"books.dat"});
}

TEST_F(DeleteRewriteTest, BookThatCarriesTheLegacyTempNameIsNotRemoved) {
  // Here the leftover's name is the book's own path. Removing it before the copy, as is done for a
  // stale file, would unlink the very book being rewritten.
  const std::string book = records::LegacyTempFileName;
  WriteBytes(book, Hex("11111111 22222222 33333333"));
  FileTable files;
  files.open(1, book, 4);
  DeleteByRewrite(files, 1, 3, 2, Blank());
  EXPECT_EQ(ReadBytes(book), Hex("11111111 33333333"));
}

// A folder of that name is not a leftover to be removed, and its presence must not stop the delete
// either.
TEST_F(DeleteRewriteTest, FolderCarryingTheLegacyTempNameStays) {
  std::filesystem::create_directory(records::LegacyTempFileName);
  WriteBytes(path, Hex("11111111 22222222"));
  FileTable files;
  files.open(1, path, 4);
  DeleteByRewrite(files, 1, 2, 1, Blank());
  EXPECT_EQ(ReadBytes(path), Hex("22222222"));
  EXPECT_TRUE(std::filesystem::is_directory(records::LegacyTempFileName));
}

TEST_F(DeleteRewriteTest, RecordFileModeIsKept) {
  // mkstemp creates its file with mode 0600, so a copy renamed without taking over the book's mode
  // would lose the group's access. The 0640 and 0664 cases show this; 0600 alone would not.
  for (mode_t mode : {mode_t(0640), mode_t(0600), mode_t(0664)}) {
    SCOPED_TRACE(mode);
    WriteBytes(path, Hex("11111111 22222222"));
    ASSERT_EQ(::chmod(path.c_str(), mode), 0);
    FileTable files;
    files.open(1, path, 4);
    DeleteByRewrite(files, 1, 2, 1, Blank());
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    // The mask drops the file type bits, which stat returns in the same field.
    EXPECT_EQ(info.st_mode & 07777, mode);
  }
}

TEST_F(DeleteRewriteTest, EveryOtherFileIsClosedAndTheBookReopensUnderTheLowestNumber) {
  WriteBytes(path, Hex("11111111 22222222"));
  FileTable files;
  files.open(1, dir.file("ledger.dat"), 500);
  files.open(2, dir.file("receipts.dat"), 111);
  files.open(3, path, 4);
  const std::size_t descriptors = OpenDescriptorCount();
  EXPECT_EQ(DeleteByRewrite(files, 3, 2, 2, Blank()), 1);
  EXPECT_EQ(files.openCount(), 1u);
  EXPECT_EQ(files.get(1).path(), path);
  EXPECT_EQ(files.get(1).recordLength(), 4);
  // Each open file holds two descriptors, so closing two files for good frees four. The book's own
  // pair is closed and opened again, which leaves the count unchanged.
  EXPECT_EQ(OpenDescriptorCount(), descriptors - 2 * 2) << "the handles and the locks of the other two";
}

TEST_F(DeleteRewriteTest, BadRecordNumbersAreRefusedBeforeTouchingAnything) {
  WriteBytes(path, Hex("11111111 22222222"));
  WriteBytes(records::LegacyTempFileName, Hex("99999999"));
  FileTable files;
  files.open(4, path, 4);
  struct Case {
    std::int32_t last, skip;
  };
  // The record to delete must lie between 1 and last, so a last of 0 or below leaves no valid
  // choice.
  for (const Case c : {Case{2, 0}, Case{2, 3}, Case{2, -1}, Case{0, 1}, Case{-1, -1}, Case{0, 0}}) {
    SCOPED_TRACE(testing::Message() << "last " << c.last << " skip " << c.skip);
    ExpectRewriteError(63, [&] { DeleteByRewrite(files, 4, c.last, c.skip, Blank()); });
  }
  // A blank record of the wrong length gives 59, and a number under which no file is open gives
  // 52.
  ExpectRewriteError(59, [&] { DeleteByRewrite(files, 4, 2, 1, InvoiceRecord{}.encode()); });
  ExpectRewriteError(52, [&] { DeleteByRewrite(files, 5, 2, 1, Blank()); });
  EXPECT_EQ(ReadBytes(path), Hex("11111111 22222222"));
  // The leftover is still there, which shows that the arguments are checked before the clean-up,
  // the first step that changes the folder.
  EXPECT_EQ(ReadBytes(records::LegacyTempFileName), Hex("99999999"));
  EXPECT_TRUE(files.isOpen(4));
}

TEST_F(DeleteRewriteTest, BookReplacedWhileOpenIsNotOverwritten) {
  WriteBytes(path, Hex("11111111 22222222"));
  FileTable files;
  files.open(1, path, 4);
  // Someone puts another file in its place: the copy of the old handle must not replace it.
  WriteBytes(dir.file("newer.dat"), Hex("77777777 88888888"));
  // The open handle still refers to the old file, although the path now names the new one.
  // Renaming a copy of the old contents over the path would destroy the newer book.
  std::filesystem::rename(dir.file("newer.dat"), path);
  ExpectRewriteError(75, [&] { DeleteByRewrite(files, 1, 2, 1, Blank()); });
  EXPECT_EQ(ReadBytes(path), Hex("77777777 88888888"));
  EXPECT_EQ(FolderEntries(dir.path()), std::set<std::string>{"books.dat"});
}

// A fault to arm just before the rewrite, and the FileError number it must come out as. The same
// system error can lead to one number from different calls: EACCES gives 70 from both mkstemp and
// rename.
struct RewriteFault {
  const char* name;
  std::function<void(FaultySysCalls&)> inject;
  int number;
  friend void PrintTo(const RewriteFault& c, std::ostream* os) { *os << c.name; }
};

class DeleteRewriteFault : public DeleteRewriteTest, public testing::WithParamInterface<RewriteFault> {};

TEST_P(DeleteRewriteFault, LeavesTheBookAndTheTableAsTheyWere) {
  // Large enough to take several writes, so that a disk filling up hits mid-copy.
  const Bytes original = LargeFile(3000, 566);
  WriteBytes(path, original);
  FaultySysCalls sys;
  FileTable files(sys);
  files.open(1, dir.file("ledger.dat"), 500);
  files.open(2, path, 566);
  // Taken after both files are open, so that whatever opening adds to the folder or the
  // descriptors belongs to the state to be restored.
  const auto entries = FolderEntries(dir.path());
  const std::size_t descriptors = OpenDescriptorCount();

  GetParam().inject(sys);
  ExpectRewriteError(GetParam().number, [&] { DeleteByRewrite(files, 2, 3000, 5, InvoiceRecord{}.encode()); });
  // Reading and writing below go through the same calls, so the fault has to be lifted first.
  // Until here it also covered the rewrite's own clean-up.
  sys.heal();

  EXPECT_EQ(ReadBytes(path), original);
  EXPECT_EQ(FolderEntries(dir.path()), entries);
  EXPECT_EQ(OpenDescriptorCount(), descriptors);
  EXPECT_EQ(files.openCount(), 2u);
  EXPECT_TRUE(files.isOpen(1));
  // The book is still usable under its old number.
  records::RecordFile& book = files.get(2);
  std::vector<std::byte> record(566);
  // Reads the last record and then appends one, to show that the old handle still reads and writes
  // the untouched book.
  ASSERT_EQ(book.readInto(3000, record), 566u);
  EXPECT_TRUE(std::equal(record.begin(), record.end(), std::as_bytes(std::span(original)).end() - 566));
  InvoiceRecord added;
  added.InvoiceNumber.assign("after the fault");
  book.write(3001, added);
  EXPECT_EQ(book.read<InvoiceRecord>(3001), added);
}

// Faults with a third argument let that many calls through first: the second pwrite or pread
// fails, after part of the copy is made. The disk limit leaves room for 1000 records and 100 bytes
// of the 2999 to be copied, so one write is cut short and the next fails with ENOSPC.
INSTANTIATE_TEST_SUITE_P(
    Faults, DeleteRewriteFault,
    testing::Values(
        RewriteFault{"CannotCreateTheCopy", [](FaultySysCalls& s) { s.fail(Call::Mkstemp, EACCES); }, 70},
        RewriteFault{"ReadOnlyFolder", [](FaultySysCalls& s) { s.fail(Call::Mkstemp, EROFS); }, 70},
        RewriteFault{"DiskFillsMidCopy", [](FaultySysCalls& s) { s.diskSpace(566 * 1000 + 100); }, 61},
        RewriteFault{"SecondWriteFailsNoSpace", [](FaultySysCalls& s) { s.fail(Call::Pwrite, ENOSPC, 1); }, 61},
        RewriteFault{"WriteMakesNoProgress", [](FaultySysCalls& s) { s.writeNothing(); }, 61},
        RewriteFault{"SourceUnreadable", [](FaultySysCalls& s) { s.fail(Call::Pread, EIO, 1); }, 57},
        RewriteFault{"ModeRefused", [](FaultySysCalls& s) { s.fail(Call::Fchmod, EPERM); }, 70},
        RewriteFault{"FlushFails", [](FaultySysCalls& s) { s.fail(Call::Fsync, EIO); }, 57},
        RewriteFault{"FlushFindsDiskFull", [](FaultySysCalls& s) { s.fail(Call::Fsync, ENOSPC); }, 61},
        RewriteFault{"CloseReportsLostWrite", [](FaultySysCalls& s) { s.fail(Call::Close, EIO); }, 57},
        RewriteFault{"RenameAcrossDevices", [](FaultySysCalls& s) { s.fail(Call::Rename, EXDEV); }, 74},
        RewriteFault{"RenameRefused", [](FaultySysCalls& s) { s.fail(Call::Rename, EACCES); }, 70},
        RewriteFault{"BookVanishedFromItsFolder", [](FaultySysCalls& s) { s.fail(Call::Stat, ENOENT); }, 53}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DeleteRewriteTest, FailureRemovingTheLegacyTempFileStopsBeforeTheCopy) {
  WriteBytes(path, Hex("11111111 22222222"));
  WriteBytes(records::LegacyTempFileName, Hex("99999999"));
  FaultySysCalls sys;
  FileTable files(sys);
  files.open(1, path, 4);
  sys.fail(Call::Unlink, EACCES);
  ExpectRewriteError(70, [&] { DeleteByRewrite(files, 1, 2, 1, Blank()); });
  // No copy was even begun. The counter includes failed attempts, so 0 means mkstemp was not
  // called.
  EXPECT_EQ(sys.calls(Call::Mkstemp), 0);
  EXPECT_EQ(ReadBytes(path), Hex("11111111 22222222"));
  EXPECT_TRUE(files.isOpen(1));
}

TEST_F(DeleteRewriteTest, FolderFlushFailureAfterTheRenameIsNotAnError) {
  WriteBytes(path, Hex("11111111 22222222"));
  FaultySysCalls sys;
  FileTable files(sys);
  files.open(1, path, 4);
  // Once the rename has succeeded the record is gone from the book, so an error now would wrongly
  // tell the caller that the delete had not happened.
  sys.fail(Call::Fsync, EINVAL, 1);  // the copy's flush succeeds, the folder's does not
  EXPECT_EQ(DeleteByRewrite(files, 1, 2, 1, Blank()), 1);
  EXPECT_EQ(ReadBytes(path), Hex("22222222"));
  EXPECT_EQ(sys.calls(Call::Fsync), 2);  // the folder's flush was tried, and failed
  EXPECT_EQ(sys.journal().back(), "rename " + path);
}

// A rename that reached the disk before the copy's data could leave a torn book after a power
// loss. The folder's flush then makes the rename itself durable.
TEST_F(DeleteRewriteTest, TheCopyIsFlushedBeforeTheRenameAndTheFolderAfter) {
  WriteBytes(path, Hex("11111111 22222222"));
  FaultySysCalls sys;
  FileTable files(sys);
  files.open(1, path, 4);
  DeleteByRewrite(files, 1, 2, 1, Blank());
  // Must stop the test when it fails, since the lines below index the journal.
  ASSERT_EQ(sys.journal().size(), 3u);
  // Only the start of the name is compared, because mkstemp fills in the end of it.
  EXPECT_EQ(sys.journal()[0].rfind("fsync " + dir.path().string() + "/.books.dat.", 0), 0u) << sys.journal()[0];
  EXPECT_EQ(sys.journal()[1], "rename " + path);
  EXPECT_EQ(sys.journal()[2], "fsync " + dir.path().string());
}

TEST_F(DeleteRewriteTest, ABookThatCannotBeOpenedAgainIsReportedRewrittenAndEveryFileIsClosed) {
  WriteBytes(path, Hex("11111111 22222222 33333333"));
  WriteBytes(dir.file("other.dat"), Hex("99999999"));
  FaultySysCalls sys;
  FileTable files(sys);
  files.open(1, dir.file("other.dat"), 4);
  files.open(2, path, 4);
  // Armed from the rename's hook, because the opens before the rename must succeed; every one
  // after it fails.
  sys.after(Call::Rename, [&] { sys.fail(Call::Open, EACCES); });
  try {
    DeleteByRewrite(files, 2, 3, 2, Blank());
    ADD_FAILURE() << "no error";
  } catch (const records::RewrittenButClosed& e) {
    // The distinct type tells the caller that the delete did take place; the number still gives
    // the cause, as EACCES does elsewhere.
    EXPECT_EQ(e.number(), 70);
  }
  EXPECT_EQ(ReadBytes(path), Hex("11111111 33333333"));  // the record is gone
  EXPECT_EQ(files.openCount(), 0u);
}

// Each pair reads current, then last. Deleting from {3, 5} gives {3, 4}, from {5, 5} gives {4, 4}
// since current may not pass last, and {1, 1} stays as it is because neither goes below 1.
TEST(PositionAfterDelete, LastDropsByOneButNotBelowOneAndCurrentStaysWithinIt) {
  struct Case {
    RecordPosition before, after;
  };
  const Case cases[] = {
      {{3, 5}, {3, 4}}, {{5, 5}, {4, 4}}, {{1, 3}, {1, 2}}, {{2, 2}, {1, 1}}, {{1, 1}, {1, 1}}, {{4, 5}, {4, 4}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PositionAfterDelete(c.before), c.after) << c.before.current << " of " << c.before.last;
  }
}

}  // namespace
