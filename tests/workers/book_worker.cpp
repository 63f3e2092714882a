// A second program for the tests that need one: a copy of the program's book handling in
// another process, to be killed, or to hold a book or a copy of one while the test runs.
//
//   book_worker churn <folder> <seed> <kill-at-call>
//       Opens the three books of book_churn.h in <folder> and carries out the plan of
//       <seed>, writing "ready" once the books are open and "begin K" / "done K" around
//       step K. With <kill-at-call> N > 0 it kills itself with SIGKILL in place of its N-th
//       system call on the books; with 0 it works until the test kills it.
//   book_worker hold <path>...
//       Opens the books as the program does, writes "ready" and keeps them open until its
//       standard input ends (or it is killed).
//   book_worker hold-copy <path>
//       Creates the copy that replacing <path> would write, writes "ready <copy path>" and
//       keeps it (locked, unfinished) until its standard input ends (or it is killed).
//   book_worker probe <path>
//       Tries to open the book as the program does and writes "free" or "in use".
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "records/atomic_write.h"
#include "records/delete_rewrite.h"
#include "records/file_table.h"
#include "workers/book_churn.h"

namespace {

void Say(const std::string& line) {
  const std::string text = line + "\n";
  // One write per line, straight to the pipe, so whatever the test reads after a kill is
  // what happened before it.
  if (::write(STDOUT_FILENO, text.data(), text.size()) != static_cast<ssize_t>(text.size())) std::_Exit(3);
}

void WaitForEndOfInput() {
  char c;
  while (::read(STDIN_FILENO, &c, 1) > 0) {
  }
}

// The real system calls, but the N-th one is never made: the process kills itself there.
class KillingSysCalls : public records::SysCalls {
 public:
  explicit KillingSysCalls(long killAt) : remaining_(killAt) {}

  int open(const char* path, int flags, mode_t mode) override { return tick(), SysCalls::open(path, flags, mode); }
  int close(int fd) override { return tick(), SysCalls::close(fd); }
  ssize_t pread(int fd, void* b, size_t n, off_t at) override { return tick(), SysCalls::pread(fd, b, n, at); }
  ssize_t pwrite(int fd, const void* b, size_t n, off_t at) override { return tick(), SysCalls::pwrite(fd, b, n, at); }
  int fsync(int fd) override { return tick(), SysCalls::fsync(fd); }
  int fstat(int fd, struct stat* info) override { return tick(), SysCalls::fstat(fd, info); }
  int stat(const char* path, struct stat* info) override { return tick(), SysCalls::stat(path, info); }
  int fchmod(int fd, mode_t mode) override { return tick(), SysCalls::fchmod(fd, mode); }
  int rename(const char* from, const char* to) override { return tick(), SysCalls::rename(from, to); }
  int unlink(const char* path) override { return tick(), SysCalls::unlink(path); }
  int mkstemp(char* pathTemplate) override { return tick(), SysCalls::mkstemp(pathTemplate); }
  int duplicate(int fd) override { return tick(), SysCalls::duplicate(fd); }
  int lockWhole(int fd) override { return tick(), SysCalls::lockWhole(fd); }

 private:
  void tick() {
    if (remaining_ > 0 && --remaining_ == 0) ::kill(::getpid(), SIGKILL);
  }
  long remaining_;
};

int Churn(const std::string& folder, std::uint64_t seed, long killAt) {
  KillingSysCalls sys(killAt);
  records::FileTable files(sys);
  std::array<std::int16_t, churn::Books.size()> numbers{};
  const auto pathOf = [&](std::size_t b) { return folder + "/" + churn::Books[b].name; };
  // A delete closes every file, as the program's does: the other books are opened again.
  const auto openBooks = [&] {
    for (std::size_t b = 0; b < churn::Books.size(); ++b) {
      if (numbers[b]) continue;
      numbers[b] = files.freeNumber();
      files.open(numbers[b], pathOf(b), churn::Books[b].recordLength);
    }
  };
  openBooks();
  churn::Counts counts{};
  for (std::size_t b = 0; b < churn::Books.size(); ++b) {
    counts[b] = records::RecordCountFromSize(files.get(numbers[b]).size(), churn::Books[b].recordLength,
                                             records::CountRule::Exact);
  }
  Say("ready");

  churn::Plan plan(seed);
  for (long k = 0; k < 100000; ++k) {
    const churn::Step step = plan.next(counts);
    const std::int32_t length = churn::Books[step.book].recordLength;
    Say("begin " + std::to_string(k));
    records::RecordFile& book = files.get(numbers[step.book]);
    switch (step.kind) {
      case churn::Kind::Store:
      case churn::Kind::Append: {
        const std::string bytes = churn::RecordBytes(step.id, length);
        book.write(step.record, std::as_bytes(std::span(bytes.data(), bytes.size())));
        if (step.kind == churn::Kind::Append) ++counts[step.book];
        break;
      }
      case churn::Kind::Delete: {
        const std::string blank(static_cast<std::size_t>(length), ' ');
        numbers[step.book] = records::DeleteByRewrite(files, numbers[step.book], counts[step.book], step.record,
                                                      std::as_bytes(std::span(blank.data(), blank.size())));
        --counts[step.book];
        for (std::size_t b = 0; b < churn::Books.size(); ++b)
          if (b != step.book) numbers[b] = 0;
        openBooks();
        break;
      }
    }
    Say("done " + std::to_string(k));
  }
  return 0;
}

int Hold(const std::vector<std::string>& paths) {
  records::FileTable files;
  for (const std::string& path : paths) files.open(files.freeNumber(), path, 1);
  Say("ready");
  WaitForEndOfInput();
  return 0;
}

int HoldCopy(const std::string& path) {
  const records::TempFile copy = records::CreateTempBeside(path, records::RealSysCalls());
  Say("ready " + copy.path);
  WaitForEndOfInput();
  return 0;
}

int Probe(const std::string& path) {
  records::FileTable files;
  try {
    files.open(1, path, 1);
    Say("free");
  } catch (const records::BookInUse&) {
    Say("in use");
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  try {
    if (args.size() == 4 && args[0] == "churn") return Churn(args[1], std::stoull(args[2]), std::stol(args[3]));
    if (args.size() >= 2 && args[0] == "hold") return Hold({args.begin() + 1, args.end()});
    if (args.size() == 2 && args[0] == "hold-copy") return HoldCopy(args[1]);
    if (args.size() == 2 && args[0] == "probe") return Probe(args[1]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "book_worker: %s\n", e.what());
    return 1;
  }
  std::fprintf(stderr, "book_worker: unknown command\n");
  return 2;
}
