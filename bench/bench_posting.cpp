// Posting: the posted marks of a sales journal of 100,000 invoices against a ledger of
// 10,000 accounts (half the invoices posted), beside their floor, reading both files'
// bytes: as the journal tab computes them for the lines it shows, and from nothing but the
// two files. And "Post Unposted…" of 1,000 lines into 200 accounts through the window,
// beside its floor, reading both books and writing the 200 records with one flush.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include "journal/journal_page.h"
#include "journal/journal_rows.h"
#include "ledger/journal_poster.h"
#include "ledger/posted_lines.h"
#include "records/layouts.h"
#include "records/record_file.h"
#include "records/record_runs.h"
#include "support/book_files.h"
#include "support/window_bench.h"
#include "window/frm_ar.h"

namespace {

std::string Customer(int n) { return "Customer Number " + std::to_string(n); }
money::Currency Total(int i) { return money::Currency::fromRaw(1234500 + 10000 * (i % 1000)); }

template <class Record>
void WriteBook(const std::string& path, const std::vector<Record>& records) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  for (const Record& r : records) {
    const auto bytes = r.encode();
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
}

// `invoices` invoices spread over `accounts` customers in turn, dated and numbered.
std::string InvoiceBook(int invoices, int accounts) {
  const std::string path = (bench_support::BookFolder() / ("sales" + std::to_string(invoices) + ".iv")).string();
  if (std::filesystem::exists(path)) return path;
  std::vector<records::InvoiceRecord> book(static_cast<std::size_t>(invoices));
  for (int i = 0; i < invoices; ++i) {
    records::InvoiceRecord& r = book[static_cast<std::size_t>(i)];
    r.InvoiceNumber.assign(std::to_string(100000 + i));
    r.InvoiceDate.assign("2026-03-15");
    r.CustomerName.assign(Customer(i % accounts + 1));
    r.Lines[0].LineDate.assign("2026-03-15");
    r.Lines[0].Description.assign("Widgets");
    r.InvoiceTotal = Total(i);
  }
  WriteBook(path, book);
  return path;
}

// `accounts` accounts; when `posted`, each holds the postings of its first invoices as a
// posting writes them, as many as its lines take (half the journal of 100,000 for 10,000).
std::string LedgerBook(int accounts, bool posted) {
  const std::string path =
      (bench_support::BookFolder() / ("customers" + std::to_string(accounts) + (posted ? "p" : "") + ".arl")).string();
  if (std::filesystem::exists(path)) return path;
  std::vector<records::LedgerRecord> book(static_cast<std::size_t>(accounts));
  for (int n = 1; n <= accounts; ++n) {
    records::LedgerRecord& account = book[static_cast<std::size_t>(n - 1)];
    account.AccountName.assign(Customer(n));
    if (!posted) continue;
    for (int k = 0; k < records::LedgerRecord::EntryCount; ++k) {
      const int i = k * accounts + n - 1;  // the k-th invoice of customer n
      account.Entries[static_cast<std::size_t>(k)] =
          ledger::PostedEntry(journal::SalePosting("2026-03-15", std::to_string(100000 + i), Total(i)));
    }
  }
  WriteBook(path, book);
  return path;
}

// Both books' bytes into memory, in large reads; how many there were.
std::size_t ReadBytes(std::initializer_list<std::string> paths, std::vector<char>& buffer) {
  std::size_t total = 0;
  for (const std::string& path : paths) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    for (ssize_t n; (n = ::read(fd, buffer.data(), buffer.size())) > 0;) total += static_cast<std::size_t>(n);
    ::close(fd);
  }
  return total;
}

// The floor of the marks: both files' bytes into memory.
void BM_ReadBothFilesBytes(benchmark::State& state) {
  const std::string invoices = InvoiceBook(100000, 10000);
  const std::string ledger = LedgerBook(10000, true);
  std::vector<char> buffer(1 << 20);
  for (auto _ : state) benchmark::DoNotOptimize(ReadBytes({invoices, ledger}, buffer));
}

// The journal's lines (name and posting) of an invoice book, as the fill lists them.
std::vector<ledger::PostingLine> JournalLines(const records::RecordFile& invoices) {
  std::vector<ledger::PostingLine> lines;
  lines.reserve(static_cast<std::size_t>(invoices.size() / invoices.recordLength()));
  records::ForEachRecord<records::InvoiceRecord>(
      invoices, records::RecordCountFromSize(invoices.size(), invoices.recordLength(), records::CountRule::Exact),
      [&lines](std::int32_t, const records::InvoiceRecord& r) {
        if (r.CustomerName.isBlank()) return;
        lines.push_back({r.CustomerName.trimmed(), journal::SalePosting(r.Lines[0].LineDate.trimmed(),
                                                                        r.InvoiceNumber.trimmed(),
                                                                        ledger::ToCents(r.InvoiceTotal))});
      });
  return lines;
}

// Every account of a ledger book, indexed, and the account of each line.
std::size_t PostedCount(const records::RecordFile& ledgerFile, const std::vector<ledger::PostingLine>& lines) {
  std::vector<records::LedgerRecord> accounts;
  records::ForEachRecord<records::LedgerRecord>(
      ledgerFile, records::RecordCountFromSize(ledgerFile.size(), ledgerFile.recordLength(), records::CountRule::Exact),
      [&accounts](std::int32_t, const records::LedgerRecord& account) { accounts.push_back(account); });
  const std::vector<std::int32_t> marks = ledger::LedgerIndex(accounts).postedAccounts(lines);
  return static_cast<std::size_t>(std::count_if(marks.begin(), marks.end(), [](std::int32_t a) { return a != 0; }));
}

// The marks of a journal listed already (its lines in memory, as the journal tab holds
// them): the ledger book read, its accounts indexed, the account of each line found.
void BM_PostedMarks(benchmark::State& state) {
  const records::RecordFile invoices(InvoiceBook(100000, 10000), records::InvoiceRecord::Length);
  const std::vector<ledger::PostingLine> lines = JournalLines(invoices);
  const std::string ledgerPath = LedgerBook(10000, true);
  std::size_t posted = 0;
  for (auto _ : state) posted = PostedCount(records::RecordFile(ledgerPath, records::LedgerRecord::Length), lines);
  if (posted != 50000) state.SkipWithError("half the journal should be posted");
}

// The same from nothing but the two books: the invoices read and made lines too.
void BM_PostedMarksFromBothFiles(benchmark::State& state) {
  const std::string invoicePath = InvoiceBook(100000, 10000);
  const std::string ledgerPath = LedgerBook(10000, true);
  std::size_t posted = 0;
  for (auto _ : state) {
    const std::vector<ledger::PostingLine> lines =
        JournalLines(records::RecordFile(invoicePath, records::InvoiceRecord::Length));
    posted = PostedCount(records::RecordFile(ledgerPath, records::LedgerRecord::Length), lines);
  }
  if (posted != 50000) state.SkipWithError("half the journal should be posted");
}

struct Window {
  bench_support::QuietUi ui;
  bench_support::BenchFolder folder;
  window::frmAR window{ui, money::MoneyLocale("en_US")};
  Window() { bench_support::ShowOnScreen(window); }
};

Window& TheWindow() { return bench_support::SharedWindow<Window>(); }

// The marks as the journal tab computes them on each entry and posting, for the journal it
// shows: the ledger read and indexed, the lines taken from the grid, the column written.
void BM_JournalTabMarks(benchmark::State& state) {
  Window& w = TheWindow();
  kit::FormState& s = w.window.state();
  s.InvoiceFileName = InvoiceBook(100000, 10000);
  s.LedgerFileName = LedgerBook(10000, true);
  w.window.SelectFrontTab();
  w.window.selectTab(kit::Tab::Journal);
  for (auto _ : state) w.window.journalPage->poster().showMarks();
  kit::Grid& grid = *w.window.journalPage->grdTable;
  if (grid.text(50000, 4) != "X" || grid.text(50001, 4) != "" || w.ui.messages != 0)
    state.SkipWithError("half the journal should be marked");
}

BENCHMARK(BM_ReadBothFilesBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PostedMarks)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JournalTabMarks)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PostedMarksFromBothFiles)->Unit(benchmark::kMillisecond);

// The floor of "Post Unposted…": both books read, 200 records written, one flush.
void BM_PostUnpostedFloor(benchmark::State& state) {
  const std::string invoices = InvoiceBook(1000, 200);
  const std::string ledger = LedgerBook(200, false);
  const std::string copy = (bench_support::BookFolder() / "floor.arl").string();
  std::filesystem::copy_file(ledger, copy, std::filesystem::copy_options::overwrite_existing);
  std::vector<char> buffer(1 << 20);
  const records::LedgerRecord account;
  const auto record = account.encode();
  for (auto _ : state) {
    std::size_t total = ReadBytes({invoices, copy}, buffer);
    const int fd = ::open(copy.c_str(), O_RDWR | O_CLOEXEC);
    for (int n = 0; n < 200; ++n)
      total += static_cast<std::size_t>(::pwrite(fd, record.data(), record.size(), static_cast<off_t>(n) * 500));
    ::fdatasync(fd);
    ::close(fd);
    benchmark::DoNotOptimize(total);
  }
}

// "Post Unposted…" on a journal of 1,000 unposted lines, five for each of 200 accounts:
// the question answered Yes, the marks, the plan, the 200 records, the flush.
void BM_PostUnposted(benchmark::State& state) {
  Window& w = TheWindow();
  kit::FormState& s = w.window.state();
  const std::string ledger = w.folder.file("customers.arl");
  s.InvoiceFileName = InvoiceBook(1000, 200);
  s.LedgerFileName = ledger;
  for (auto _ : state) {
    state.PauseTiming();
    w.window.SelectFrontTab();
    std::filesystem::copy_file(LedgerBook(200, false), ledger, std::filesystem::copy_options::overwrite_existing);
    w.window.selectTab(kit::Tab::Journal);
    w.ui.answers.assign(1, kit::Answer::Yes);
    state.ResumeTiming();
    w.window.journalPage->poster().postUnposted();
  }
  if (w.ui.messages != 0 || w.window.journalPage->grdTable->text(1000, 4) != "X")
    state.SkipWithError("not every line was posted");
}

BENCHMARK(BM_PostUnpostedFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PostUnposted)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return bench_support::RunWindowBenchmarks(argc, argv, {}, bench_support::RemoveBookFolder);
}
