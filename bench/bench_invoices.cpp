// Stepping through an invoice book with Next, as the user does, on a window shown on
// screen: each step stores the shown invoice when it was edited (written and flushed to
// the disk) and shows the next (fields, subtotal, caption), then the window repaints.
// Beside it the same step with a flush that returns at once, and the physical floors: the
// same record bytes read and written with RecordFile alone, and one record written and
// flushed.
//
// The book (10,000 invoices with five lines each) lies in a fresh temporary folder, removed
// at the end; the window runs on the offscreen platform.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "invoices/invoice_page.h"
#include "records/layouts.h"
#include "records/record_file.h"
#include "support/sample_invoice.h"
#include "support/window_bench.h"
#include "window/frm_ar.h"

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

// The books' system calls with a flush that returns at once: a step without its wait for
// the disk.
class NoFlush : public records::SysCalls {
 public:
  int fdatasync(int) override { return 0; }
};

// The window with the book entered on "Sales Invoices", shown on screen.
struct InvoiceWindow {
  explicit InvoiceWindow(const BenchFolder& folder, records::SysCalls& sys = records::RealSysCalls())
      : window(ui, money::MoneyLocale("en_US"), sys) {
    WriteBook(folder.file("sales.iv"));
    bench_support::MakeMissingBooks({folder.file("ledger.arl"), folder.file("cash.cr")});
    ui.files = {QString::fromStdString(folder.file("sales.iv")), QString::fromStdString(folder.file("ledger.arl")),
                QString::fromStdString(folder.file("cash.cr"))};
    window.mnuOpen_Click();
    window.mnuOpenARL_Click();
    window.mnuCashReceipts_Click();
    bench_support::ShowOnScreen(window);
    window.selectTab(kit::Tab::Invoices);
    bench_support::Repaint();
  }
  // Next, wrapping to the first invoice (untimed) at the end of the book.
  template <class Step>
  void next(benchmark::State& state, Step&& afterStep) {
    kit::FormState& s = window.state();
    if (s.InvoiceCurrentRecord == s.InvoiceLastRecord) {
      state.PauseTiming();
      s.InvoiceCurrentRecord = 1;
      window.invoicePage->ShowCurrentRecord();
      state.ResumeTiming();
    }
    window.invoicePage->cmdNext_Click();
    afterStep();
  }
  // The user's edit of the invoice on screen: a customer name of its own.
  void edit() {
    window.invoicePage->txtsiName->setText(QStringLiteral("Customer %1").arg(++edits));
  }
  QuietUi ui;
  window::frmAR window;
  int edits = 0;
};

// What the user waits for on Next after editing the invoice: the edit stored and on the
// disk, the next invoice read and shown, the window repainted.
void NextWithAnEdit(benchmark::State& state, records::SysCalls& sys) {
  BenchFolder folder;
  InvoiceWindow w(folder, sys);
  if (w.window.state().InvoiceLastRecord != BookSize) state.SkipWithError("the book was not entered");
  for (auto _ : state) {
    w.edit();
    w.next(state, bench_support::Repaint);
  }
  if (w.ui.messages != 0) state.SkipWithError("a message was shown");
  state.SetItemsProcessed(state.iterations());
}

void BM_NextStoresAnEditFlushesShowsAndPaints(benchmark::State& state) { NextWithAnEdit(state, records::RealSysCalls()); }
BENCHMARK(BM_NextStoresAnEditFlushesShowsAndPaints)->Unit(benchmark::kMicrosecond);

void BM_NextStoresAnEditUnflushedShowsAndPaints(benchmark::State& state) {
  NoFlush sys;
  NextWithAnEdit(state, sys);
}
BENCHMARK(BM_NextStoresAnEditUnflushedShowsAndPaints)->Unit(benchmark::kMicrosecond);

// The floor of the flush: one record written and put on the disk.
void BM_FloorWriteAndFlushOneRecord(benchmark::State& state) {
  BenchFolder folder;
  WriteBook(folder.file("sales.iv"));
  records::RecordFile file(folder.file("sales.iv"), InvoiceRecord::Length);
  std::int32_t n = 1;
  InvoiceRecord record = file.read<InvoiceRecord>(n);
  for (auto _ : state) {
    record.CustomerName.assign("Customer " + std::to_string(n));
    file.write(n, record);
    file.flush();
    n = n == BookSize ? 1 : n + 1;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FloorWriteAndFlushOneRecord)->Unit(benchmark::kMicrosecond);

// What the user waits for on Next over invoices only looked at: nothing to store, the next
// one read and shown, and the window repainted.
void BM_NextStoresShowsAndPaints(benchmark::State& state) {
  BenchFolder folder;
  InvoiceWindow w(folder);
  if (w.window.state().InvoiceLastRecord != BookSize) state.SkipWithError("the book was not entered");
  for (auto _ : state) w.next(state, bench_support::Repaint);
  if (w.ui.messages != 0) state.SkipWithError("a message was shown");
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_NextStoresShowsAndPaints)->Unit(benchmark::kMicrosecond);

// The same step without the repaint (the handler's own work, fields included).
void BM_NextHandlerOnShownWindow(benchmark::State& state) {
  BenchFolder folder;
  InvoiceWindow w(folder);
  for (auto _ : state) w.next(state, [] {});
  bench_support::Repaint();
  if (w.ui.messages != 0) state.SkipWithError("a message was shown");
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_NextHandlerOnShownWindow)->Unit(benchmark::kMicrosecond);

// Part of the floor: one record read and written back (what showing an invoice asks of
// the file; a step also stores the invoice it leaves).
void BM_FloorOneReadOneWrite(benchmark::State& state) {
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
BENCHMARK(BM_FloorOneReadOneWrite)->Unit(benchmark::kMicrosecond);

// The floor of a step: its file work exactly, with nothing shown: store the shown record,
// read the next, write it back.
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
