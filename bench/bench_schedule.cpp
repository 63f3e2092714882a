// The schedule of receivables: entering "Schedule of AR" on ledgers of 748, 100,000 and
// 1,000,000 accounts (reading the file, the total and the widest texts, the grid, one
// paint), beside its floor, reading the same file's bytes. Also the resident memory the
// schedule of a million accounts adds to the window.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "records/layouts.h"
#include "records/record_file.h"
#include "schedule/schedule_page.h"
#include "schedule/schedule_rows.h"
#include "support/book_files.h"
#include "support/memory.h"
#include "support/window_bench.h"
#include "window/frm_ar.h"

namespace {

// What the benchmarks share, made once the QApplication exists and gone before it is:
// the window must not outlive the application.
struct Fixture {
  bench_support::BenchFolder folder;
  bench_support::QuietUi ui;
  window::frmAR window{ui, money::MoneyLocale("en_US")};
  std::map<int, std::string> books;

  Fixture() {
    window.show();
    QApplication::processEvents();
  }

  // A ledger of `count` accounts with five transaction lines each, written once per size.
  const std::string& book(int count) {
    std::string& path = books[count];
    if (!path.empty()) return path;
    path = folder.file("customers" + std::to_string(count) + ".arl");
    std::ofstream out(path, std::ios::binary);
    for (int i = 1; i <= count; ++i) {
      records::LedgerRecord r;
      r.AccountName.assign("Customer Number " + std::to_string(i));
      r.Address.assign("12 Main Street");
      std::int64_t balance = 0;
      for (int n = 0; n < records::LedgerRecord::EntryCount; ++n) {
        records::LedgerEntry& e = r.Entries[n];
        e.EntryDate.assign("2024-03-15");
        e.Description.assign("Sale");
        e.Debit = money::Currency::fromRaw(1234500 + 100 * i + n);
        e.Credit = money::Currency::fromRaw(n % 2 ? 500000 : 0);
        balance += e.Debit.raw() - e.Credit.raw();
        e.Balance = money::Currency::fromRaw(balance);
      }
      const auto bytes = r.encode();
      out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    return path;
  }

  // Enters "Schedule of AR" as a click on its tab does, and lets the grid paint.
  void enterSchedule(const std::string& ledger) {
    window.state().LedgerFileName = ledger;
    window.SelectFrontTab();
    window.selectTab(kit::Tab::Schedule);
    QApplication::processEvents();
  }
};

std::unique_ptr<Fixture> fixture;

// The floor: the file's bytes into memory, in large reads.
void BM_ReadFileBytes(benchmark::State& state) {
  bench_support::ReadFileBytes(state, fixture->book(static_cast<int>(state.range(0))));
}

// The pass through the ledger alone: the total and the widest texts, without the grid.
void BM_SummarizeLedger(benchmark::State& state) {
  const std::string& path = fixture->book(static_cast<int>(state.range(0)));
  const money::MoneyLocale locale("en_US");
  kit::CodePageMeasure& measure = fixture->window.schedulePage->grdTable2->codePageMeasure();
  records::LedgerRecord last;
  for (auto _ : state) {
    records::RecordFile file(path, records::LedgerRecord::Length);
    const std::int32_t count =
        records::RecordCountFromSize(file.size(), records::LedgerRecord::Length, records::CountRule::AtLeastOne);
    benchmark::DoNotOptimize(schedule::SummarizeSchedule(file, count, locale, measure, last));
  }
}

// The tab-change handler alone, on the tab already shown: clear, headings, widths and
// FillCells2, without the switch of pages and the paint.
void BM_ScheduleTabHandler(benchmark::State& state) {
  const std::string& path = fixture->book(static_cast<int>(state.range(0)));
  fixture->enterSchedule(path);
  for (auto _ : state) fixture->window.SSTab1_Click();
  QApplication::processEvents();
}

// The whole entry of the tab: headings, widths, reading, lines, grid, one paint.
void BM_EnterSchedule(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const std::string& path = fixture->book(count);
  for (auto _ : state) fixture->enterSchedule(path);
  if (fixture->window.schedulePage->grdTable2->text(count + 1, 0) != "Total" || fixture->ui.messages != 0) {
    state.SkipWithError("the schedule is not what it should be");
  }
}

BENCHMARK(BM_ReadFileBytes)->Arg(748)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SummarizeLedger)->Arg(748)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScheduleTabHandler)->Arg(748)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EnterSchedule)->Arg(748)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// The resident memory the schedule of a million accounts adds to the window showing the
// schedule of one account: once shown, and at the peak of the fill.
void ReportMemory() {
  const std::string& million = fixture->book(1000000);
  fixture->enterSchedule(fixture->book(1));
  bench_support::ResetPeak();
  const long before = bench_support::ResidentKilobytes();
  fixture->enterSchedule(million);
  const long after = bench_support::ResidentKilobytes();
  const long peak = bench_support::PeakKilobytes();
  std::printf("Resident memory for a schedule of 1,000,000 accounts: %+.1f MB shown, %+.1f MB at the peak of the fill\n",
              (after - before) / 1024.0, (peak - before) / 1024.0);
}

}  // namespace

int main(int argc, char** argv) {
  return bench_support::RunWindowBenchmarks(
      argc, argv,
      [] {
        fixture = std::make_unique<Fixture>();
        ReportMemory();
      },
      [] { fixture.reset(); });
}
