// The cash receipts journal: "Display File" on receipts books of 97 and 100,000 receipts
// (reading the file, building the lines and exact totals, filling the grid, one paint),
// beside its floor, reading the same file's bytes.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "receipts/receipts_journal_rows.h"
#include "receipts/receipts_page.h"
#include "records/layouts.h"
#include "records/record_file.h"
#include "support/book_files.h"
#include "support/window_bench.h"
#include "window/frm_ar.h"

namespace {

// A receipts book of `count` receipts, written once per size.
std::string Book(int count) {
  const std::string path = (bench_support::BookFolder() / ("cash" + std::to_string(count) + ".cr")).string();
  if (std::filesystem::exists(path)) return path;
  std::ofstream out(path, std::ios::binary);
  for (int i = 1; i <= count; ++i) {
    records::CashReceiptRecord r;
    r.ReceiptDate.assign("2024-04-15");
    r.AccountCredited.assign("Customer Number " + std::to_string(i));
    r.ReceiptInvoiceNumber.assign("INV-" + std::to_string(100000 + i));
    r.ARCredit = money::Currency::fromRaw(1234500 + 10000 * (i % 1000) + i % 100);
    r.CashDebit = r.ARCredit;
    const auto bytes = r.encode();
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  return path;
}

struct Window {
  bench_support::QuietUi ui;
  window::frmAR window{ui, money::MoneyLocale("en_US")};
  Window() { bench_support::ShowOnScreen(window); }
  // Enters "Cash Receipts" on `book` as a click on its tab does.
  void enterReceipts(const std::string& book) {
    window.state().ReceiptFileName = book;
    window.SelectFrontTab();
    window.selectTab(kit::Tab::Receipts);
    bench_support::Repaint();
  }
  receipts::ReceiptsPage& page() { return *window.receiptsPage; }
};

Window& TheWindow() { return bench_support::SharedWindow<Window>(); }

// The floor: the file's bytes into memory, in large reads.
void BM_ReadFileBytes(benchmark::State& state) {
  bench_support::ReadFileBytes(state, Book(static_cast<int>(state.range(0))));
}

// Reading the records and building the lines and totals, without the grid.
void BM_ReadAndBuildLines(benchmark::State& state) {
  const std::string path = Book(static_cast<int>(state.range(0)));
  const money::MoneyLocale locale("en_US");
  for (auto _ : state) {
    records::RecordFile file(path, records::CashReceiptRecord::Length);
    const std::int32_t count =
        records::RecordCountFromSize(file.size(), records::CashReceiptRecord::Length, records::CountRule::Exact);
    benchmark::DoNotOptimize(receipts::ReadReceiptsJournal(file, count, locale));
  }
}

// The click on "Display File" as the user waits for it: the handler and the paint of the
// grid on the shown window.
void BM_DisplayFile(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  Window& w = TheWindow();
  w.enterReceipts(Book(count));
  for (auto _ : state) {
    w.page().cmdDisplay_Click();
    bench_support::Repaint();
  }
  if (w.page().MSFlexGrid1->text(count + 2, 0) != "Totals" || w.ui.messages != 0)
    state.SkipWithError("the journal is not what a display shows");
}

BENCHMARK(BM_ReadFileBytes)->Arg(97)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadAndBuildLines)->Arg(97)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DisplayFile)->Arg(97)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return bench_support::RunWindowBenchmarks(argc, argv, {}, bench_support::RemoveBookFolder);
}
