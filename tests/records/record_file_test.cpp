/*
 * Exercises RecordFile on real files in a temporary directory, where fixed-length records are
 * addressed by number from 1. Many tests put raw bytes in place with WriteBytes or check them with
 * ReadBytes, so a mistake shared by the read and write paths would still show. Failures come from
 * the real file system or from a FaultySysCalls object handed to the constructor, and
 * ExpectFileError checks the resulting error number. The later tests take the free functions:
 * errno to error number, and file size to record count. The fixture is built anew for each test,
 * so no file carries over.
 */
#include "records/record_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <filesystem>
#include <string>
#include <vector>

#include "records/layouts.h"
#include "support/temp_dir.h"
#include "expect_file_error.h"
#include "fault_sys_calls.h"

namespace {

using records::CountRecords;
using records::CountRule;
using records::FileError;
using records::InvoiceRecord;
using records::RecordCountFromSize;
using records::RecordFile;
using records_test::Call;
using records_test::ExpectFileError;
using records_test::FaultySysCalls;
using testing_support::Hex;
using testing_support::ReadBytes;
using testing_support::TempDir;
using testing_support::WriteBytes;
using Bytes = std::vector<unsigned char>;

// The span only borrows the vector. A temporary such as Hex("11") works as an argument because it
// lives until the whole call expression ends, but a span kept in a variable would dangle.
std::span<const std::byte> AsBytes(const Bytes& bytes) { return std::as_bytes(std::span(bytes)); }

class RecordFileTest : public testing::Test {
 protected:
  TempDir dir;
  // Members are initialised in declaration order and this one is made from dir, so dir must stay
  // declared first.
  std::string path = dir.file("books.dat");
};

TEST_F(RecordFileTest, MissingFileIsCreatedEmpty) {
  RecordFile file(path, 4);
  EXPECT_TRUE(std::filesystem::exists(path));
  EXPECT_EQ(file.size(), 0);
  struct stat info {};
  // Looks the file up by name, so equal device and inode numbers show that the object holds the
  // very file now at path.
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  EXPECT_EQ(file.device(), info.st_dev);
  EXPECT_EQ(file.inode(), info.st_ino);
}

TEST_F(RecordFileTest, NewFileModeIsEveryoneReadWriteLessTheUmask) {
  for (mode_t mask : {mode_t(022), mode_t(077), mode_t(0)}) {
    SCOPED_TRACE(mask);
    // Each mask needs a fresh name, because the mode takes effect only when the open creates the
    // file. The number is printed in decimal: 022 gives "new18".
    const std::string name = dir.file("new" + std::to_string(mask));
    // The umask belongs to the whole process, so the old one is put back as soon as the file is
    // made, before an assertion can leave the test.
    const mode_t previous = ::umask(mask);
    { RecordFile file(name, 4); }
    ::umask(previous);
    struct stat info {};
    ASSERT_EQ(::stat(name.c_str(), &info), 0);
    // Mask 022 leaves 0644, 077 leaves 0600 and 0 leaves the full 0666.
    EXPECT_EQ(info.st_mode & 0777, 0666 & ~mask);
  }
}

TEST_F(RecordFileTest, AFileOpenedForReadingOnlyReadsItsRecordsRefusesWritesAndIsNeverCreated) {
  WriteBytes(path, Hex("01 02 03 04 05 06"));
  {
    const RecordFile file(path, 4, RecordFile::Access::ReadOnly);
    EXPECT_EQ(file.size(), 6);
    Bytes record(4, 0);
    EXPECT_EQ(file.readInto(1, std::as_writable_bytes(std::span(record))), 4u);
    EXPECT_EQ(record, Hex("01 02 03 04"));
  }
  RecordFile file(path, 4, RecordFile::Access::ReadOnly);
  const Bytes other = Hex("AA BB CC DD");
  EXPECT_THROW(file.write(1, AsBytes(other)), FileError);
  EXPECT_EQ(ReadBytes(path), Hex("01 02 03 04 05 06"));
  // A read-write open would create this file; a read-only one has to report it missing instead.
  ExpectFileError(53, [&] { RecordFile(dir.file("missing.dat"), 4, RecordFile::Access::ReadOnly); });
  EXPECT_FALSE(std::filesystem::exists(dir.file("missing.dat")));
}

TEST_F(RecordFileTest, WritesAndReadsRecordsByNumber) {
  WriteBytes(path, Hex("11111111 22222222 33333333"));
  RecordFile file(path, 4);
  // Record n starts at byte (n - 1) * 4, so this replaces bytes 4 to 7 and must not touch the
  // records on either side.
  file.write(2, AsBytes(Hex("AABBCCDD")));
  file.write(4, AsBytes(Hex("44444444")));  // count + 1 appends
  EXPECT_EQ(ReadBytes(path), Hex("11111111 AABBCCDD 33333333 44444444"));

  std::vector<std::byte> out(4);
  EXPECT_EQ(file.readInto(3, out), 4u);
  EXPECT_EQ(out, std::vector<std::byte>(4, std::byte{0x33}));
}

TEST_F(RecordFileTest, WritingFarOutExtendsTheFileWithZeros) {
  RecordFile file(path, 4);
  // Record 3 starts at byte 8 of an empty file. Bytes 0 to 7 are never written and read back as
  // zeros, and the size becomes 8 + 4 = 12.
  file.write(3, AsBytes(Hex("33333333")));
  EXPECT_EQ(ReadBytes(path), Hex("00000000 00000000 33333333"));
  EXPECT_EQ(file.size(), 12);
}

TEST_F(RecordFileTest, RecordBeyondTheEndReadsNothingAndLeavesTheBufferAlone) {
  WriteBytes(path, Hex("11111111"));
  RecordFile file(path, 4);
  // The filler is neither zero nor a byte of the file, so clearing the buffer or copying into it
  // would be noticed.
  std::vector<std::byte> out(4, std::byte{0x20});
  EXPECT_EQ(file.readInto(2, out), 0u);
  // The offset here is (2147483647 - 1) * 4 = 8589934584, which does not fit in 32 bits, so it has
  // to be worked out in a wider type.
  EXPECT_EQ(file.readInto(INT32_MAX, out), 0u);
  EXPECT_EQ(out, std::vector<std::byte>(4, std::byte{0x20}));
}

TEST_F(RecordFileTest, PartialLastRecordReadsItsBytesAndKeepsTheRestOfTheBuffer) {
  WriteBytes(path, Hex("11111111 2222"));
  RecordFile file(path, 4);
  std::vector<std::byte> out(4, std::byte{0x20});
  EXPECT_EQ(file.readInto(2, out), 2u);
  EXPECT_EQ(out, (std::vector<std::byte>{std::byte{0x22}, std::byte{0x22}, std::byte{0x20}, std::byte{0x20}}));
}

TEST_F(RecordFileTest, TypedReadOfAMissingOrPartialRecordStartsFromTheBlankRecord) {
  InvoiceRecord first;
  first.InvoiceNumber.assign("INV-1");
  first.Lines[0].Units = -3;
  first.InvoiceTotal = money::Currency::fromRaw(125000);
  RecordFile file(path, InvoiceRecord::Length);
  file.write(1, first);
  EXPECT_EQ(file.read<InvoiceRecord>(1), first);
  // Unlike readInto, which reports a count of 0, the typed read gives no sign that the record is
  // absent: the caller just gets a default record.
  EXPECT_EQ(file.read<InvoiceRecord>(2), InvoiceRecord{});

  // Record 2 cut after its first 10 bytes: the rest reads as the blank record.
  Bytes bytes = ReadBytes(path);
  const Bytes start = {'I', 'N', 'V', '-', '2', ' ', ' ', ' ', ' ', ' '};
  bytes.insert(bytes.end(), start.begin(), start.end());
  WriteBytes(path, bytes);
  InvoiceRecord expected;
  expected.InvoiceNumber.assign("INV-2");
  EXPECT_EQ(file.read<InvoiceRecord>(2), expected);
}

TEST_F(RecordFileTest, RecordNumberZeroOrBelowIsRefusedForReadAndWrite) {
  RecordFile file(path, 4);
  std::vector<std::byte> out(4);
  // INT32_MIN is the edge case: n - 1 would overflow in 32 bits, so the number must be checked
  // before an offset is computed from it.
  for (std::int32_t n : {0, -1, INT32_MIN}) {
    SCOPED_TRACE(n);
    ExpectFileError(63, [&] { file.readInto(n, out); });
    ExpectFileError(63, [&] { file.write(n, AsBytes(Hex("11111111"))); });
  }
  // A refused write must also leave the file unextended.
  EXPECT_EQ(file.size(), 0);
}

TEST_F(RecordFileTest, LayoutOfAnotherLengthIsRefused) {
  // The length given at opening governs every later call: a layout or a byte span of any other
  // size is turned away before the file changes.
  RecordFile file(path, records::LedgerRecord::Length);
  ExpectFileError(59, [&] { file.read<InvoiceRecord>(1); });
  ExpectFileError(59, [&] { file.write(1, InvoiceRecord{}); });
  ExpectFileError(59, [&] { file.write(1, AsBytes(Hex("11"))); });
  EXPECT_EQ(file.size(), 0);
}

TEST_F(RecordFileTest, RecordLengthZeroOrBelowIsRefused) {
  ExpectFileError(59, [&] { RecordFile(path, 0); });
  ExpectFileError(59, [&] { RecordFile(path, -566); });
}

TEST_F(RecordFileTest, InterruptedAndShortReadsAndWritesStillMoveWholeRecords) {
  FaultySysCalls sys;
  sys.choppy(3);
  RecordFile file(path, InvoiceRecord::Length, sys);
  InvoiceRecord record;
  record.CustomerName.assign("Short Writes Ltd");
  record.Lines[4].LineTotal = money::Currency::fromRaw(-100);
  file.write(2, record);
  EXPECT_EQ(file.read<InvoiceRecord>(2), record);
  EXPECT_EQ(file.size(), 2 * 566);
  // More than 100 calls for one 566-byte record means fewer than 6 bytes a call on average, so the
  // loops that finish a partial transfer really ran.
  EXPECT_GT(sys.calls(Call::Pwrite), 100);  // the fault did cut the record up
}

// One way for pwrite to fail and the error number it must become. The name also ends up in the
// test's name, so it has to be unique and made of letters, digits or underscores.
struct WriteFault {
  const char* name;
  int err;  // 0: pwrite reports writing nothing
  int number;
  // GoogleTest finds this by argument-dependent lookup and prints the name instead of the raw
  // bytes of the struct.
  friend void PrintTo(const WriteFault& c, std::ostream* os) { *os << c.name; }
};

class RecordFileWriteFault : public RecordFileTest, public testing::WithParamInterface<WriteFault> {};

TEST_P(RecordFileWriteFault, RaisesTheFileErrorAndKeepsOtherRecords) {
  WriteBytes(path, Hex("11111111 22222222"));
  FaultySysCalls sys;
  // A pwrite that returns 0 sets no errno, so that case needs its own switch rather than an error
  // code.
  if (GetParam().err) {
    sys.fail(Call::Pwrite, GetParam().err);
  } else {
    sys.writeNothing();
  }
  RecordFile file(path, 4, sys);
  // Record 3 would be an append, so after the failure the file must still be exactly its first 8
  // bytes. The helper hands back the message, which must name the file.
  const std::string what = ExpectFileError(GetParam().number, [&] { file.write(3, AsBytes(Hex("33333333"))); });
  EXPECT_NE(what.find(path), std::string::npos) << what;
  EXPECT_EQ(ReadBytes(path), Hex("11111111 22222222"));
}

// Making no progress counts as a full disk, with the same number as ENOSPC; without such a rule a
// retry loop could spin forever.
INSTANTIATE_TEST_SUITE_P(Faults, RecordFileWriteFault,
                         testing::Values(WriteFault{"NoProgress", 0, 61}, WriteFault{"DiskFull", ENOSPC, 61},
                                         WriteFault{"Quota", EDQUOT, 61}, WriteFault{"TooLarge", EFBIG, 61},
                                         WriteFault{"DeviceError", EIO, 57}, WriteFault{"ReadOnly", EROFS, 70}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RecordFileTest, ShortWriteOnAFillingDiskIsDiskFull) {
  FaultySysCalls sys;
  // Only 2 of the 4 bytes fit, so a write that has begun well must still end in an error, not in a
  // short count passed off as success.
  sys.diskSpace(2);
  RecordFile file(path, 4, sys);
  ExpectFileError(61, [&] { file.write(1, AsBytes(Hex("11111111"))); });
}

TEST_F(RecordFileTest, ReadErrorIsRaised) {
  WriteBytes(path, Hex("11111111"));
  FaultySysCalls sys;
  // A device error must stay distinct from the end of the file, which readInto reports as 0 bytes
  // without throwing.
  sys.fail(Call::Pread, EIO);
  RecordFile file(path, 4, sys);
  std::vector<std::byte> out(4);
  ExpectFileError(57, [&] { file.readInto(1, out); });
}

TEST_F(RecordFileTest, SyncAndSizeFailuresAreRaised) {
  FaultySysCalls sys;
  // The file is opened before any fault is set, because the constructor calls fstat itself and
  // would already throw.
  RecordFile file(path, 4, sys);
  sys.fail(Call::Fsync, EIO);
  ExpectFileError(57, [&] { file.sync(); });
  sys.fail(Call::Fstat, EIO);
  ExpectFileError(57, [&] { file.size(); });
}

TEST_F(RecordFileTest, OpenFailuresNameTheOperationAndThePath) {
  std::filesystem::create_directory(dir.file("folder"));
  WriteBytes(dir.file("plain"), {});
  struct Case {
    std::string path;
    int number;
  };
  // In order: the parent directory is missing, the parent is a plain file, the path is itself a
  // directory, and a name of 300 characters is over the usual limit of 255.
  for (const Case& c : {Case{dir.file("no-such-folder/books.dat"), 76}, Case{dir.file("plain/books.dat"), 76},
                        Case{dir.file("folder"), 75}, Case{dir.file(std::string(300, 'n')), 64}}) {
    SCOPED_TRACE(c.path);
    const std::string what = ExpectFileError(c.number, [&] { RecordFile(c.path, 4); });
    EXPECT_NE(what.find("open"), std::string::npos) << what;
    EXPECT_NE(what.find(c.path), std::string::npos) << what;
  }
}

TEST_F(RecordFileTest, InjectedOpenFailuresMapToTheirNumbers) {
  struct Case {
    int err;
    int number;
  };
  for (const Case c : {Case{EACCES, 70}, Case{EROFS, 70}, Case{EMFILE, 67}, Case{ENOSPC, 61}}) {
    SCOPED_TRACE(c.err);
    // A new object each time round, so a fault set for one case cannot reach the next.
    FaultySysCalls sys;
    sys.fail(Call::Open, c.err);
    ExpectFileError(c.number, [&] { RecordFile(path, 4, sys); });
  }
}

// When a constructor throws, the object's own destructor does not run, so the descriptor just
// opened has to be released by other means. The count is compared with one taken beforehand
// because the process already has descriptors open.
TEST_F(RecordFileTest, FailedFstatAfterOpenClosesTheDescriptor) {
  const std::size_t before = records_test::OpenDescriptorCount();
  FaultySysCalls sys;
  sys.fail(Call::Fstat, EIO);
  ExpectFileError(57, [&] { RecordFile(path, 4, sys); });
  EXPECT_EQ(records_test::OpenDescriptorCount(), before);
}

TEST_F(RecordFileTest, MovingKeepsOneDescriptor) {
  const std::size_t before = records_test::OpenDescriptorCount();
  {
    RecordFile first(path, 4);
    RecordFile second(std::move(first));
    RecordFile third(dir.file("other.dat"), 4);
    third = std::move(second);
    // Three objects, one descriptor: first and second were moved from, and the assignment had to
    // close the one third held on other.dat.
    EXPECT_EQ(records_test::OpenDescriptorCount(), before + 1);
    third.write(1, AsBytes(Hex("11111111")));
  }
  // The destructors of the two emptied objects must not close anything, and the write through
  // third must have landed in path.
  EXPECT_EQ(records_test::OpenDescriptorCount(), before);
  EXPECT_EQ(ReadBytes(path), Hex("11111111"));
}

TEST(FileErrorNumbers, FollowErrno) {
  struct Case {
    int err;
    // Matters for ENOENT: with creation asked for, a missing file is no error, so what is missing
    // must be a directory on the way (76 instead of 53).
    bool creating;
    int number;
  };
  const Case cases[] = {
      {ENOENT, false, 53},      {ENOENT, true, 76}, {ENOTDIR, false, 76}, {EACCES, false, 70}, {EPERM, false, 70},
      {EROFS, false, 70},       {ENOSPC, false, 61}, {EDQUOT, false, 61},  {EFBIG, false, 61},  {EEXIST, false, 58},
      {EIO, false, 57},         {EISDIR, false, 75}, {ENAMETOOLONG, false, 64}, {EMFILE, false, 67},
      {ENFILE, false, 67},      {EBADF, false, 52},  {EXDEV, false, 74},   {ENXIO, false, 68},  {ENODEV, false, 68},
      {EINVAL, false, 75},      {ELOOP, false, 75},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(records::FileErrorNumberFromErrno(c.err, c.creating), c.number) << "errno " << c.err;
  }
}

TEST(FileErrorText, NamesOperationPathAndKeepsErrno) {
  try {
    records::ThrowFileError(EACCES, "replace", "/books/company");
    FAIL();
  } catch (const FileError& e) {
    EXPECT_EQ(e.number(), 70);
    // Several errno values share number 70, among them EACCES, EPERM and EROFS, so the original is
    // kept to tell them apart.
    EXPECT_EQ(e.systemError(), EACCES);
    EXPECT_NE(std::string(e.what()).find("replace"), std::string::npos);
    EXPECT_NE(std::string(e.what()).find("/books/company"), std::string::npos);
  }
}

// A file size and record length with the count expected under each rule. The two counts differ
// only where the size rounds to 0, which AtLeastOne raises to 1.
struct SizeCase {
  std::int64_t size;
  std::int32_t length;
  std::int32_t exact;
  std::int32_t atLeastOne;
  friend void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.size << " bytes of " << c.length; }
};

class RecordCount : public testing::TestWithParam<SizeCase> {};

// With 566-byte records, 283 bytes is 0.5 and gives 0, 849 is 1.5 and gives 2, 1415 is 2.5 and
// gives 2, and 1981 is 3.5 and gives 4. An odd length such as 111 has no exact half: 55 goes down,
// 56 goes up.
TEST_P(RecordCount, RoundsToTheNearestWholeRecordHalvesToEven) {
  const SizeCase c = GetParam();
  EXPECT_EQ(RecordCountFromSize(c.size, c.length, CountRule::Exact), c.exact);
  EXPECT_EQ(RecordCountFromSize(c.size, c.length, CountRule::AtLeastOne), c.atLeastOne);
}

INSTANTIATE_TEST_SUITE_P(Sizes, RecordCount,
                         testing::Values(SizeCase{0, 566, 0, 1}, SizeCase{282, 566, 0, 1}, SizeCase{283, 566, 0, 1},
                                         SizeCase{284, 566, 1, 1}, SizeCase{566, 566, 1, 1},
                                         SizeCase{849, 566, 2, 2}, SizeCase{850, 566, 2, 2},
                                         SizeCase{1132, 566, 2, 2}, SizeCase{1415, 566, 2, 2},
                                         SizeCase{1981, 566, 4, 4}, SizeCase{55, 111, 0, 1},
                                         SizeCase{56, 111, 1, 1}, SizeCase{1500, 500, 3, 3},
                                         SizeCase{INT32_MAX, 1, INT32_MAX, INT32_MAX},
                                         SizeCase{std::int64_t{INT32_MAX} * INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX}));

TEST(RecordCountLimits, RefusesBadLengthsAndCountsBeyondInt32) {
  ExpectFileError(59, [] { RecordCountFromSize(566, 0, CountRule::Exact); });
  ExpectFileError(59, [] { RecordCountFromSize(566, -1, CountRule::AtLeastOne); });
  // One record more than an int32_t can hold must be an error, not a wrapped negative count.
  ExpectFileError(6, [] { RecordCountFromSize(std::int64_t(INT32_MAX) + 1, 1, CountRule::Exact); });
  ExpectFileError(6, [] { RecordCountFromSize(INT64_MAX, 566, CountRule::Exact); });
}

TEST_F(RecordFileTest, CountRecordsMeasuresTheFileByPath) {
  WriteBytes(path, Bytes(849, ' '));
  EXPECT_EQ(CountRecords(path, 566, CountRule::Exact), 2);
  WriteBytes(path, {});
  EXPECT_EQ(CountRecords(path, 566, CountRule::Exact), 0);
  EXPECT_EQ(CountRecords(path, 566, CountRule::AtLeastOne), 1);
  // AtLeastOne turns an empty file into one record, but it does not excuse a file that is not
  // there.
  ExpectFileError(53, [&] { CountRecords(dir.file("missing.dat"), 566, CountRule::AtLeastOne); });
  std::filesystem::create_directory(dir.file("folder"));
  ExpectFileError(75, [&] { CountRecords(dir.file("folder"), 566, CountRule::AtLeastOne); });
}

}  // namespace
