// The cash receipts journal: "Display File" on receipts books of 97, 100,000 and 1,000,000
// receipts (the pass through the file for the exact totals and the widest texts, the
// grid, one paint), also in a face whose digits are not alike, beside its floor, reading
// the same file's bytes, and the paint of the grid's cells alone, of cells painted before
// and of a page of new ones. Also the resident memory the display of a million receipts
// adds to the window.
#include <benchmark/benchmark.h>

#include <QFont>
#include <QFontInfo>
#include <QScrollBar>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "receipts/receipts_journal_lines.h"
#include "receipts/receipts_page.h"
#include "records/layouts.h"
#include "records/record_file.h"
#include "support/book_files.h"
#include "support/memory.h"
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
  // Enters "Cash Receipts" on `book` and displays it, painted.
  kit::Grid& display(const std::string& book) {
    enterReceipts(book);
    page().cmdDisplay_Click();
    bench_support::Repaint();
    return *page().MSFlexGrid1;
  }
};

Window& TheWindow() { return bench_support::SharedWindow<Window>(); }

// The floor: the file's bytes into memory, in large reads.
void BM_ReadFileBytes(benchmark::State& state) {
  bench_support::ReadFileBytes(state, Book(static_cast<int>(state.range(0))));
}

// The pass through the file alone: the totals and the widest texts, without the grid.
void BM_SummarizeReceipts(benchmark::State& state) {
  const std::string path = Book(static_cast<int>(state.range(0)));
  const money::MoneyLocale locale("en_US");
  kit::CodePageMeasure& measure = TheWindow().page().MSFlexGrid1->codePageMeasure();
  for (auto _ : state) {
    records::RecordFile file(path, records::CashReceiptRecord::Length);
    const std::int32_t count =
        records::RecordCountFromSize(file.size(), records::CashReceiptRecord::Length, records::CountRule::Exact);
    benchmark::DoNotOptimize(receipts::SummarizeReceipts(file, count, locale, measure));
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

// The paint alone of the cells a display has shown: the part of the display that costs
// the same for a book of any length (a screen of cells, laid out and drawn).
void BM_RepaintJournal(benchmark::State& state) {
  kit::Grid& grid = TheWindow().display(Book(static_cast<int>(state.range(0))));
  for (auto _ : state) {
    grid.viewport()->update();
    bench_support::Repaint();
  }
}

// A screen further down the displayed journal, a page at a time, as Page Down moves: the
// paint of a screen of cells none of which was painted before (every record number and
// account is new), where the repaint above draws cells painted already.
void BM_PageDownJournal(benchmark::State& state) {
  QScrollBar& down = *TheWindow().display(Book(static_cast<int>(state.range(0)))).verticalScrollBar();
  for (auto _ : state) {
    down.setValue(down.value() + down.pageStep() > down.maximum() ? 0 : down.value() + down.pageStep());
    bench_support::Repaint();
  }
}

// The same click with the grid in Liberation Sans, a face many desktops give the window,
// whose digits are not alike (it kerns "11"): the amounts and numbers are then measured
// from their digits.
void BM_DisplayFileLiberationSans(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  Window& w = TheWindow();
  kit::Grid& grid = *w.page().MSFlexGrid1;
  const QFont before = grid.font();
  QFont font = before;  // of the window's size
  font.setFamilies({QStringLiteral("Liberation Sans")});
  if (QFontInfo(font).family() != "Liberation Sans") return state.SkipWithError("Liberation Sans is not installed");
  grid.setFont(font);
  w.enterReceipts(Book(count));
  for (auto _ : state) {
    w.page().cmdDisplay_Click();
    bench_support::Repaint();
  }
  const bool shown = grid.text(count + 2, 0) == "Totals" && w.ui.messages == 0;
  grid.setFont(before);
  if (!shown) state.SkipWithError("the journal is not what a display shows");
}

BENCHMARK(BM_ReadFileBytes)->Arg(97)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SummarizeReceipts)->Arg(97)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DisplayFile)->Arg(97)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DisplayFileLiberationSans)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RepaintJournal)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PageDownJournal)->Arg(100000)->Unit(benchmark::kMillisecond);

// The resident memory a display of 1,000,000 receipts adds to the window showing one of a
// single receipt: once shown, and at the peak of the display.
void ReportMemory() {
  const std::string million = Book(1000000);
  Window& w = TheWindow();
  w.display(Book(1));
  w.enterReceipts(million);
  bench_support::ResetPeak();
  const long before = bench_support::ResidentKilobytes();
  w.page().cmdDisplay_Click();
  bench_support::Repaint();
  const long after = bench_support::ResidentKilobytes();
  const long peak = bench_support::PeakKilobytes();
  std::printf("Resident memory for a display of 1,000,000 receipts: %+.1f MB shown, %+.1f MB at the peak of it\n",
              (after - before) / 1024.0, (peak - before) / 1024.0);
}

}  // namespace

int main(int argc, char** argv) {
  return bench_support::RunWindowBenchmarks(argc, argv, ReportMemory, bench_support::RemoveBookFolder);
}
