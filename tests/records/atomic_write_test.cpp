#include "records/atomic_write.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "fault_sys_calls.h"
#include "records/file_error.h"
#include "support/temp_dir.h"

namespace {

using records::FileError;
using records::FolderOf;
using records::WriteFileAtomically;
using records_test::Call;
using records_test::FaultySysCalls;
using records_test::FolderEntries;
using records_test::OpenDescriptorCount;
using testing_support::ReadBytes;
using testing_support::TempDir;
using testing_support::WriteBytes;
using Bytes = std::vector<unsigned char>;

Bytes Text(const std::string& s) { return Bytes(s.begin(), s.end()); }

mode_t ModeOf(const std::string& path) {
  struct stat info {};
  EXPECT_EQ(::stat(path.c_str(), &info), 0);
  return info.st_mode & 07777;
}

TEST(FolderOf, IsTheFolderPartOrTheWorkingFolder) {
  struct Case {
    const char* path;
    const char* folder;
  };
  for (const Case c : {Case{"company", "."}, Case{"", "."}, Case{"./company", "."}, Case{"books/company", "books"},
                       Case{"/company", "/"}, Case{"/a/b/c.dat", "/a/b"}, Case{"a//b", "a"}, Case{"//x", "/"}}) {
    EXPECT_EQ(FolderOf(c.path), c.folder) << c.path;
  }
}

class AtomicWriteTest : public testing::Test {
 protected:
  TempDir dir;
  std::string path = dir.file("company");
};

TEST_F(AtomicWriteTest, TempFilesAreNewEmptyAndBesideThePath) {
  std::filesystem::create_directory(dir.file("books"));
  const std::string target = dir.file("books/invoices.dat");
  const records::TempFile first = records::CreateTempBeside(target, records::RealSysCalls());
  const records::TempFile second = records::CreateTempBeside(target, records::RealSysCalls());
  EXPECT_NE(first.path, second.path);
  for (const records::TempFile* temp : {&first, &second}) {
    EXPECT_EQ(std::filesystem::path(temp->path).parent_path(), dir.path() / "books");
    EXPECT_EQ(std::filesystem::file_size(temp->path), 0u);
    ::close(temp->fd);
  }
  EXPECT_EQ(FolderEntries(dir.path() / "books").size(), 2u);
}

TEST_F(AtomicWriteTest, TempFileInAMissingFolderIsPathNotFound) {
  try {
    records::CreateTempBeside(dir.file("missing/invoices.dat"), records::RealSysCalls());
    FAIL();
  } catch (const FileError& e) {
    EXPECT_EQ(e.number(), 76);
  }
}

TEST_F(AtomicWriteTest, NewFileTakesTheUmask) {
  for (mode_t mask : {mode_t(022), mode_t(027)}) {
    SCOPED_TRACE(mask);
    std::filesystem::remove(path);
    const mode_t previous = ::umask(mask);
    WriteFileAtomically(path, "new");
    const mode_t after = ::umask(previous);
    EXPECT_EQ(after, mask);  // left as it was
    EXPECT_EQ(ReadBytes(path), Text("new"));
    EXPECT_EQ(ModeOf(path), 0666 & ~mask);
  }
}

TEST_F(AtomicWriteTest, ReplacingKeepsTheOldModeAndLeavesNothingBehind) {
  WriteBytes(path, Text("old content, longer than the new"));
  ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
  WriteFileAtomically(path, "new");
  EXPECT_EQ(ReadBytes(path), Text("new"));
  EXPECT_EQ(ModeOf(path), 0600u);
  EXPECT_EQ(FolderEntries(dir.path()), std::set<std::string>{"company"});
}

struct FaultCase {
  const char* name;
  std::function<void(FaultySysCalls&)> inject;
  int number;
  friend void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }
};

class AtomicWriteFault : public AtomicWriteTest, public testing::WithParamInterface<FaultCase> {};

TEST_P(AtomicWriteFault, LeavesTheOldFileAndNoTempFile) {
  WriteBytes(path, Text("old"));
  const std::size_t descriptors = OpenDescriptorCount();
  FaultySysCalls sys;
  GetParam().inject(sys);
  try {
    WriteFileAtomically(path, "a new content of some length", sys);
    FAIL() << "no error";
  } catch (const FileError& e) {
    EXPECT_EQ(e.number(), GetParam().number) << e.what();
  }
  EXPECT_EQ(ReadBytes(path), Text("old"));
  EXPECT_EQ(FolderEntries(dir.path()), std::set<std::string>{"company"});
  EXPECT_EQ(OpenDescriptorCount(), descriptors);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, AtomicWriteFault,
    testing::Values(FaultCase{"CannotCreate", [](FaultySysCalls& s) { s.fail(Call::Mkstemp, EACCES); }, 70},
                    FaultCase{"ReadOnlyFileSystem", [](FaultySysCalls& s) { s.fail(Call::Mkstemp, EROFS); }, 70},
                    FaultCase{"DiskFills", [](FaultySysCalls& s) { s.diskSpace(5); }, 61},
                    FaultCase{"NoSpace", [](FaultySysCalls& s) { s.fail(Call::Pwrite, ENOSPC); }, 61},
                    FaultCase{"FlushFails", [](FaultySysCalls& s) { s.fail(Call::Fsync, EIO); }, 57},
                    FaultCase{"ModeRefused", [](FaultySysCalls& s) { s.fail(Call::Fchmod, EPERM); }, 70},
                    FaultCase{"CloseFails", [](FaultySysCalls& s) { s.fail(Call::Close, EIO); }, 57},
                    FaultCase{"RenameRefused", [](FaultySysCalls& s) { s.fail(Call::Rename, EACCES); }, 70},
                    FaultCase{"RenameAcrossDevices", [](FaultySysCalls& s) { s.fail(Call::Rename, EXDEV); }, 74},
                    FaultCase{"CannotLookAtTheOldFile", [](FaultySysCalls& s) { s.fail(Call::Stat, EACCES); }, 70}),
    [](const auto& info) { return std::string(info.param.name); });

// A content made while it is written: its pieces in order make the file; a failure while
// it is made, after pieces went to the new file, leaves the old file and nothing else.
TEST_F(AtomicWriteTest, AContentWrittenInPiecesIsTheirsInOrderOrNothing) {
  WriteBytes(path, Text("old"));
  records::WriteFileAtomicallyInPieces(path, [](const records::PieceWriter& write) {
    write("first,");
    write("");
    write("second");
  });
  EXPECT_EQ(ReadBytes(path), Text("first,second"));

  const std::size_t descriptors = OpenDescriptorCount();
  EXPECT_THROW(records::WriteFileAtomicallyInPieces(path,
                                                    [](const records::PieceWriter& write) {
                                                      write("a new first piece");
                                                      throw FileError(62, "the source was cut short");
                                                    }),
               FileError);
  EXPECT_EQ(ReadBytes(path), Text("first,second"));
  EXPECT_EQ(FolderEntries(dir.path()), std::set<std::string>{"company"});
  EXPECT_EQ(OpenDescriptorCount(), descriptors);
}

// Pieces handed over whole are written by another thread while the next are made, their
// buffers coming back to be filled again: the file is every piece once, in order.
TEST_F(AtomicWriteTest, PiecesHandedOverWholeAreWrittenOnceInOrder) {
  std::string expected;
  records::WriteFileAtomicallyInPieces(path, [&expected](const records::PieceWriter& write) {
    std::string piece;
    for (int n = 0; n < 2000; ++n) {
      piece.append(static_cast<std::size_t>(n % 97 + 1), static_cast<char>('a' + n % 26));
      piece += std::to_string(n);
      expected += piece;
      write(piece);
      ASSERT_TRUE(piece.empty()) << "piece " << n;
    }
  });
  EXPECT_EQ(ReadBytes(path), Text(expected));
}

// A long content is sent on to the disk while the rest of it is written, so that the flush
// at the end waits for the last bytes only: each stretch sent on was written before, they
// follow one another from the first byte, and all of it goes before the flush.
TEST_F(AtomicWriteTest, ALongContentGoesOnToTheDiskWhileItIsWritten) {
  class Watched : public records::SysCalls {
   public:
    ssize_t pwrite(int fd, const void* buffer, size_t count, off_t offset) override {
      const ssize_t n = SysCalls::pwrite(fd, buffer, count, offset);
      if (n > 0) written = std::max<off_t>(written, offset + n);
      return n;
    }
    int startWriteback(int fd, off_t offset, off_t count) override {
      events.push_back("send " + std::to_string(offset) + "+" + std::to_string(count) +
                       (offset + count <= written ? "" : " before it was written"));
      return SysCalls::startWriteback(fd, offset, count);
    }
    int fsync(int fd) override {
      events.push_back("flush");
      return SysCalls::fsync(fd);
    }
    off_t written = 0;  // on the writer's thread only, as are the events before the flush
    std::vector<std::string> events;
  } sys;
  constexpr int Pieces = 48;
  constexpr std::size_t PieceBytes = 100000;
  std::string expected;
  records::WriteFileAtomicallyInPieces(
      path,
      [&expected](const records::PieceWriter& write) {
        for (int n = 0; n < Pieces; ++n) {
          std::string piece(PieceBytes, static_cast<char>('a' + n % 26));
          expected += piece;
          write(piece);
        }
      },
      sys);
  EXPECT_EQ(ReadBytes(path), Text(expected));

  // The stretches as they must be: from byte 0 on, each the bytes written since the last
  // once they come to a megabyte (11 pieces of 100,000 bytes), none after the flush.
  std::vector<std::string> sent;
  constexpr std::size_t Step = 1 << 20;
  std::size_t from = 0;
  for (std::size_t to = PieceBytes; to <= Pieces * PieceBytes; to += PieceBytes) {
    if (to - from < Step) continue;
    sent.push_back("send " + std::to_string(from) + "+" + std::to_string(to - from));
    from = to;
  }
  ASSERT_EQ(sent.size(), 4u);
  sent.push_back("flush");  // the new file's
  sent.push_back("flush");  // the folder's
  EXPECT_EQ(sys.events, sent);
}

// A write that fails while the content is still being made stops the making at once: the
// next piece handed over raises its error, and the old file stays, alone.
TEST_F(AtomicWriteTest, AWriteFailingWhileTheContentIsMadeStopsTheMaking) {
  WriteBytes(path, Text("old"));
  const std::size_t descriptors = OpenDescriptorCount();
  FaultySysCalls sys;
  sys.fail(Call::Pwrite, EIO, 1);  // the first piece is written, the second fails
  int handed = 0;
  try {
    records::WriteFileAtomicallyInPieces(
        path,
        [&handed](const records::PieceWriter& write) {
          for (; handed < 1000; ++handed) write(std::string(1000, 'x'));
        },
        sys);
    ADD_FAILURE() << "no error";
  } catch (const FileError& e) {
    EXPECT_EQ(e.number(), records::FileErrorNumber::DeviceIOError);
  }
  // Two written or failing, two waiting, and the one whose handing met the failure.
  EXPECT_LE(handed, 4);
  EXPECT_EQ(sys.calls(Call::Pwrite), 2);
  EXPECT_EQ(ReadBytes(path), Text("old"));
  EXPECT_EQ(FolderEntries(dir.path()), std::set<std::string>{"company"});
  EXPECT_EQ(OpenDescriptorCount(), descriptors);
}

TEST_F(AtomicWriteTest, TheFolderIsFlushedAfterTheRename) {
  FaultySysCalls sys;
  WriteFileAtomically(path, "new", sys);
  ASSERT_GE(sys.journal().size(), 2u);
  // The new file's own flush came first; then the rename, then the folder's entries.
  EXPECT_EQ(sys.journal()[sys.journal().size() - 2], "rename " + path);
  EXPECT_EQ(sys.journal().back(), "fsync " + dir.path().string());
}

TEST_F(AtomicWriteTest, FolderFlushFailuresAreIgnored) {
  const std::size_t descriptors = OpenDescriptorCount();
  FaultySysCalls sys;
  sys.fail(Call::Fsync, EINVAL);
  records::SyncFolder(dir.path().string(), sys);
  EXPECT_EQ(sys.calls(Call::Open), 1);
  EXPECT_EQ(sys.calls(Call::Fsync), 1);
  EXPECT_EQ(sys.calls(Call::Close), 1);  // the folder's descriptor is released all the same
  sys.fail(Call::Open, EACCES);
  records::SyncFolder(dir.path().string(), sys);
  EXPECT_EQ(sys.calls(Call::Fsync), 1);  // nothing to flush without the folder
  records::SyncFolder(dir.file("missing"), records::RealSysCalls());
  EXPECT_EQ(OpenDescriptorCount(), descriptors);
}

TEST_F(AtomicWriteTest, ReplacingAFolderIsRefused) {
  std::filesystem::create_directory(path);
  try {
    WriteFileAtomically(path, "x");
    FAIL();
  } catch (const FileError& e) {
    EXPECT_EQ(e.number(), 75);
  }
  EXPECT_TRUE(std::filesystem::is_directory(path));
  EXPECT_EQ(FolderEntries(dir.path()), std::set<std::string>{"company"});
}

}  // namespace
