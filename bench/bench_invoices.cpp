// Stepping through an invoice book with Next, as the user does: each step stores the
// shown invoice and shows the next (fields, subtotal, caption, write-back). Beside it the
// physical floor: the same record bytes read and written with RecordFile alone.
//
// The book (10,000 invoices with five lines each) lies in a fresh temporary folder, removed
// at the end; the window runs on the offscreen platform.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/frm_ar.h"
#include "invoices/invoice_page.h"
#include "records/layouts.h"
#include "records/record_file.h"
#include "support/window_bench.h"
#include "support/sample_invoice.h"

namespace {

using bench_support::SampleInvoice;

using bench_support::BenchFolder;
using bench_support::QuietUi;

using records::InvoiceRecord;

constexpr int BookSize = 10000;

void WriteBook(const std::string& path) {
  std::filesystem::remove(path);
  records::RecordFile file(path, InvoiceRecord::Length);
  for (int i = 1; i <= BookSize; ++i) file.write(i, SampleInvoice(i));
}

// Next on every invoice of the book, wrapping to the first at the end.
void BM_NextStoresAndShows(benchmark::State& state) {
  BenchFolder folder;
  WriteBook(folder.file("sales.iv"));
  QuietUi ui;
  app::frmAR window(ui, money::MoneyLocale("en_US"));
  ui.files = {QString::fromStdString(folder.file("sales.iv")), QString::fromStdString(folder.file("ledger.arl")),
              QString::fromStdString(folder.file("cash.cr"))};
  window.mnuOpen_Click();
  window.mnuOpenARL_Click();
  window.mnuCashReceipts_Click();
  window.selectTab(app::Tab::Invoices);
  invoices::InvoicePage& page = *window.invoicePage;
  app::FormState& s = window.state();
  if (s.InvoiceLastRecord != BookSize) state.SkipWithError("the book was not entered");

  for (auto _ : state) {
    if (s.InvoiceCurrentRecord == s.InvoiceLastRecord) {
      state.PauseTiming();
      s.InvoiceCurrentRecord = 1;
      page.ShowCurrentRecord();
      state.ResumeTiming();
    }
    page.cmdNext_Click();
  }
  if (ui.messages != 0) state.SkipWithError("a message was shown");
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_NextStoresAndShows)->Unit(benchmark::kMicrosecond);

// The floor: what a step asks of the file, one record read and one written, with nothing
// shown.
void BM_FloorReadAndWriteRecord(benchmark::State& state) {
  BenchFolder folder;
  WriteBook(folder.file("sales.iv"));
  records::RecordFile file(folder.file("sales.iv"), InvoiceRecord::Length);
  std::int32_t n = 1;
  for (auto _ : state) {
    const InvoiceRecord r = file.read<InvoiceRecord>(n);
    file.write(n, r);
    n = n == BookSize ? 1 : n + 1;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FloorReadAndWriteRecord)->Unit(benchmark::kMicrosecond);

// The same file work as a step exactly: store the shown record, read the next, write it
// back.
void BM_FloorStepFileWork(benchmark::State& state) {
  BenchFolder folder;
  WriteBook(folder.file("sales.iv"));
  records::RecordFile file(folder.file("sales.iv"), InvoiceRecord::Length);
  std::int32_t n = 1;
  InvoiceRecord shown = file.read<InvoiceRecord>(n);
  for (auto _ : state) {
    file.write(n, shown);
    n = n == BookSize ? 1 : n + 1;
    shown = file.read<InvoiceRecord>(n);
    file.write(n, shown);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FloorStepFileWork)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return bench_support::RunWindowBenchmarks(argc, argv); }
