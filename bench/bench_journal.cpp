// The sales journal fill: entering "Sales Journal" on invoice books of 748, 100,000 and
// 1,000,000 invoices (the pass through the file for the totals and the widest texts, the
// grid, one paint), beside its floor, reading the same file's bytes. Also the resident
// memory the journal of a million invoices adds to the window.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "journal/journal_lines.h"
#include "journal/journal_page.h"
#include "records/layouts.h"
#include "records/record_file.h"
#include "support/book_files.h"
#include "support/memory.h"
#include "support/window_bench.h"
#include "window/frm_ar.h"

namespace {

// An invoice book of `count` invoices, written once per size.
std::string Book(int count) {
  const std::string path = (bench_support::BookFolder() / ("sales" + std::to_string(count) + ".iv")).string();
  if (std::filesystem::exists(path)) return path;
  std::ofstream out(path, std::ios::binary);
  for (int i = 1; i <= count; ++i) {
    records::InvoiceRecord r;
    r.InvoiceNumber.assign("INV-" + std::to_string(100000 + i));
    r.InvoiceDate.assign("2024-03-15");
    r.CustomerName.assign("Customer Number " + std::to_string(i));
    r.Address.assign("12 Main Street");
    r.Lines[0].LineDate.assign("2024-03-15");
    r.Lines[0].Description.assign("Widgets");
    r.Lines[0].Units = 3;
    r.Lines[0].Price = money::Currency::fromRaw(123400 + i);
    r.Subtotal = money::Currency::fromRaw(3 * (123400 + i));
    r.SalesTax = money::Currency::fromRaw(3 * (123400 + i) * 6 / 100);
    r.InvoiceTotal = r.Subtotal + r.SalesTax;
    const auto bytes = r.encode();
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  return path;
}

struct Window {
  bench_support::QuietUi ui;
  window::frmAR window{ui, money::MoneyLocale("en_US")};
  Window() { bench_support::ShowOnScreen(window); }
  // Enters "Sales Journal" as a click on its tab does, and lets the grid paint.
  void enterJournal(const std::string& book) {
    window.state().InvoiceFileName = book;
    window.SelectFrontTab();
    window.selectTab(kit::Tab::Journal);
    QApplication::processEvents();
  }
};

Window& TheWindow() { return bench_support::SharedWindow<Window>(); }

// The floor: the file's bytes into memory, in large reads.
void BM_ReadFileBytes(benchmark::State& state) {
  bench_support::ReadFileBytes(state, Book(static_cast<int>(state.range(0))));
}

// The pass through the file alone: the lines' records, the totals and the widest texts,
// without the grid.
void BM_SummarizeInvoices(benchmark::State& state) {
  const std::string path = Book(static_cast<int>(state.range(0)));
  const money::MoneyLocale locale("en_US");
  kit::CodePageMeasure& measure = TheWindow().window.journalPage->grdTable->codePageMeasure();
  records::InvoiceRecord last;
  for (auto _ : state) {
    records::RecordFile file(path, records::InvoiceRecord::Length);
    const std::int32_t count =
        records::RecordCountFromSize(file.size(), records::InvoiceRecord::Length, records::CountRule::Exact);
    benchmark::DoNotOptimize(journal::SummarizeJournal(file, count, locale, measure, last));
  }
}

// The whole entry of the tab: headings, widths, reading, lines, grid, one paint.
void BM_EnterSalesJournal(benchmark::State& state) {
  const std::string path = Book(static_cast<int>(state.range(0)));
  Window& w = TheWindow();
  for (auto _ : state) w.enterJournal(path);
  if (w.window.journalPage->grdTable->text(static_cast<int>(state.range(0)) + 1, 0) != "Totals") {
    state.SkipWithError("the totals line is not where it belongs");
  }
}

// The tab-change handler alone, on the tab already shown: clear, headings, widths and
// FillCells, without the switch of pages and the paint.
void BM_JournalTabHandler(benchmark::State& state) {
  const std::string path = Book(static_cast<int>(state.range(0)));
  Window& w = TheWindow();
  w.enterJournal(path);
  for (auto _ : state) w.window.SSTab1_Click();
  QApplication::processEvents();
}

BENCHMARK(BM_ReadFileBytes)->Arg(748)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SummarizeInvoices)->Arg(748)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JournalTabHandler)->Arg(748)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EnterSalesJournal)->Arg(748)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// The resident memory that a journal of 1,000,000 invoices adds to the window showing one
// of a single invoice: after it is shown, and at the peak while it was made; and the
// whole program's peak with it on screen.
void ReportMemory() {
  const std::string path = Book(1000000);
  Window& w = TheWindow();
  w.enterJournal(Book(1));
  bench_support::ResetPeak();
  const long before = bench_support::ResidentKilobytes();
  w.enterJournal(path);
  const long after = bench_support::ResidentKilobytes();
  const long peak = bench_support::PeakKilobytes();
  std::printf("Resident memory for a journal of 1,000,000 invoices: %+.1f MB shown, %+.1f MB at the peak of the fill; "
              "the program's peak with it shown: %.1f MB\n",
              (after - before) / 1024.0, (peak - before) / 1024.0, peak / 1024.0);
}

}  // namespace

int main(int argc, char** argv) {
  return bench_support::RunWindowBenchmarks(argc, argv, ReportMemory, bench_support::RemoveBookFolder);
}
