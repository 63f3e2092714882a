// Record file speed: whole-record reads and writes by number, counting, the codecs, and
// the delete rewrite beside a plain copy of the same file (the ratio is what matters).
//
// Files go to a fresh folder under the current working folder, removed at the end.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "records/atomic_write.h"
#include "records/delete_rewrite.h"
#include "records/file_table.h"
#include "records/layouts.h"
#include "records/record_file.h"
#include "support/sample_invoice.h"

namespace {

using bench_support::SampleInvoice;

using records::InvoiceRecord;

// Owns one folder for its lifetime: the constructor makes it on disk and the destructor deletes it
// with whatever the benchmarks left inside.
class BenchFolder {
 public:
  BenchFolder() {
    std::string pattern = (std::filesystem::current_path() / "bench-records-XXXXXX").string();
    // mkdtemp replaces the six X characters in the string itself, so path_ can be set only after
    // this call has succeeded.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create the benchmark folder");
    path_ = pattern;
  }
  ~BenchFolder() {
    // The error_code overload reports a failed removal here instead of throwing, and an exception
    // leaving a destructor would end the program.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  std::string file(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

// The folder is made at the first call and removed when statics are destroyed after main returns,
// so the benchmarks share it and must keep their file names apart or rewrite them.
BenchFolder& Folder() {
  static BenchFolder folder;
  return folder;
}

// A file of `count` invoices, written in one go.
std::string InvoiceFile(const std::string& name, int count) {
  const std::string path = Folder().file(name);
  std::vector<std::byte> bytes;
  // The cast comes before the multiplication so that the size is computed in size_t rather than
  // int.
  bytes.reserve(static_cast<std::size_t>(count) * InvoiceRecord::Length);
  for (int i = 1; i <= count; ++i) {
    const auto record = SampleInvoice(i).encode();
    bytes.insert(bytes.end(), record.begin(), record.end());
  }
  std::FILE* f = std::fopen(path.c_str(), "wb");
  // fclose is checked too, since buffered bytes may reach the file only then and a full disk would
  // show up there.
  if (!f || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size() || std::fclose(f) != 0) {
    throw std::runtime_error("cannot write " + path);
  }
  return path;
}

constexpr int kBookRecords = 10000;

void BM_ReadInvoice(benchmark::State& state) {
  const records::RecordFile file(InvoiceFile("read.dat", kBookRecords), InvoiceRecord::Length);
  std::int32_t n = 0;
  for (auto _ : state) {
    // 7919 shares no factor with 10,000, so n takes all values from 0 to 9,999 before repeating.
    // From 0 it goes to 7919, then 15838 % 10000 = 5838, which reads records 7920 and 5839; the +
    // 1 is there because records are numbered from 1.
    n = (n + 7919) % kBookRecords;  // jump around the file
    benchmark::DoNotOptimize(file.read<InvoiceRecord>(n + 1));
  }
  state.SetBytesProcessed(state.iterations() * InvoiceRecord::Length);
}
BENCHMARK(BM_ReadInvoice);

void BM_WriteInvoice(benchmark::State& state) {
  records::RecordFile file(InvoiceFile("write.dat", kBookRecords), InvoiceRecord::Length);
  const InvoiceRecord record = SampleInvoice(42);
  std::int32_t n = 0;
  for (auto _ : state) {
    // The same walk as in BM_ReadInvoice keeps the numbers within 1 to kBookRecords, the records
    // the file already holds.
    n = (n + 7919) % kBookRecords;
    file.write(n + 1, record);
  }
  state.SetBytesProcessed(state.iterations() * InvoiceRecord::Length);
}
BENCHMARK(BM_WriteInvoice);

void BM_CountRecords(benchmark::State& state) {
  const std::string path = InvoiceFile("count.dat", kBookRecords);
  for (auto _ : state) {
    benchmark::DoNotOptimize(records::CountRecords(path, InvoiceRecord::Length, records::CountRule::AtLeastOne));
  }
}
BENCHMARK(BM_CountRecords);

void BM_EncodeInvoice(benchmark::State& state) {
  const InvoiceRecord record = SampleInvoice(1);
  for (auto _ : state) benchmark::DoNotOptimize(record.encode());
}
BENCHMARK(BM_EncodeInvoice);

void BM_DecodeInvoice(benchmark::State& state) {
  // Encoded before the loop, so only decoding is timed.
  const InvoiceRecord::Bytes bytes = SampleInvoice(1).encode();
  for (auto _ : state) benchmark::DoNotOptimize(InvoiceRecord::decode(bytes));
}
BENCHMARK(BM_DecodeInvoice);

// Deletes the first record of `last` = count + 1: the blank record appended at the end
// keeps the file at `count` records from one iteration to the next.
void BM_DeleteRewrite(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const std::string path = InvoiceFile("delete.dat", count);
  records::FileTable files;
  std::int16_t number = records::OpenFile(files, path).number;
  for (auto _ : state) {
    // The number returned is the one to use for the file from here on, so it is carried into the
    // next iteration.
    number = records::DeleteRecord<InvoiceRecord>(files, number, count + 1, 1);
  }
  state.SetBytesProcessed(state.iterations() * std::int64_t{count} * InvoiceRecord::Length);
  files.closeAll();
  std::filesystem::remove(path);
}
// Real time is measured because waiting for the disk uses no CPU time and would otherwise be
// missing from the result.
BENCHMARK(BM_DeleteRewrite)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

// Turns a failed system call into an exception, so that an incomplete copy does not pass for a
// fast one.
void Check(bool ok, const char* what) {
  if (!ok) throw std::runtime_error(what);
}

// The yardstick: the same file read through a 1 MiB buffer into a new file beside it,
// flushed and renamed into place.
void PlainCopy(benchmark::State& state, bool flushFolder) {
  const int count = static_cast<int>(state.range(0));
  const std::string path = InvoiceFile("source.dat", count);
  const std::string temp = Folder().file("copy.tmp");
  const std::string copy = Folder().file("copy.dat");
  std::vector<char> buffer(1 << 20);
  for (auto _ : state) {
    const int in = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    const int out = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    Check(in >= 0 && out >= 0, "open");
    // The offset moves by what was really read, so a short read is harmless, while a short write
    // fails the check. A file of 2.5 MiB could take reads of 1, 1 and 0.5 MiB, then one of 0 bytes
    // that ends the loop.
    for (off_t offset = 0;;) {
      const ssize_t n = ::pread(in, buffer.data(), buffer.size(), offset);
      Check(n >= 0, "read");
      if (n == 0) break;
      Check(::pwrite(out, buffer.data(), static_cast<std::size_t>(n), offset) == n, "write");
      offset += n;
    }
    ::close(in);
    // The data is flushed before the rename, so the final name does not come to stand for contents
    // still unwritten after a crash.
    Check(::fsync(out) == 0 && ::close(out) == 0, "flush");
    // Replaces the copy of the previous iteration in one step and frees the temporary name for the
    // next.
    Check(::rename(temp.c_str(), copy.c_str()) == 0, "rename");
    if (flushFolder) records::SyncFolder(records::FolderOf(copy), records::RealSysCalls());
  }
  state.SetBytesProcessed(state.iterations() * std::int64_t{count} * InvoiceRecord::Length);
  std::filesystem::remove(path);
  std::filesystem::remove(copy);
}

void BM_PlainCopy(benchmark::State& state) { PlainCopy(state, false); }
BENCHMARK(BM_PlainCopy)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same with the folder flushed after the rename, as the delete does.
void BM_PlainCopyFlushingFolder(benchmark::State& state) { PlainCopy(state, true); }
BENCHMARK(BM_PlainCopyFlushingFolder)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same with the kernel doing the copy (copy_file_range), for a second yardstick.
void BM_KernelCopy(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const std::string path = InvoiceFile("source.dat", count);
  const std::string temp = Folder().file("copy.tmp");
  const std::string copy = Folder().file("copy.dat");
  for (auto _ : state) {
    const int in = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat info {};
    Check(in >= 0 && ::fstat(in, &info) == 0, "open source");
    const int out = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    Check(out >= 0, "create copy");
    // With null offsets the kernel advances both files' own positions. It may copy less than
    // asked, hence the loop; a result of 0 while bytes are left means the source ended early, and
    // the check stops what would otherwise loop forever.
    for (off_t left = info.st_size; left > 0;) {
      const ssize_t n = ::copy_file_range(in, nullptr, out, nullptr, static_cast<std::size_t>(left), 0);
      Check(n > 0, "copy");
      left -= n;
    }
    ::close(in);
    Check(::fsync(out) == 0 && ::close(out) == 0, "flush");
    // The folder is not flushed afterwards, so the time compares with BM_PlainCopy, not with
    // BM_PlainCopyFlushingFolder.
    Check(::rename(temp.c_str(), copy.c_str()) == 0, "rename");
  }
  state.SetBytesProcessed(state.iterations() * std::int64_t{count} * InvoiceRecord::Length);
  std::filesystem::remove(path);
  std::filesystem::remove(copy);
}
BENCHMARK(BM_KernelCopy)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
