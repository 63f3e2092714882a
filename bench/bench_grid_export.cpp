// The sales journal of 100,000 invoices into a spreadsheet: Export to CSV (the dialog
// answered at once) beside its floor, writing the same bytes to the same file in the same
// safe way; the text alone; Copy; and the column fitting that ends every fill, beside
// reading every character of the cells once.
#include <benchmark/benchmark.h>

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <fstream>
#include <iterator>
#include <string>

#include "journal/journal_page.h"
#include "kit/grid.h"
#include "kit/grid_export.h"
#include "records/atomic_write.h"
#include "support/sample_invoice.h"
#include "support/window_bench.h"
#include "window/frm_ar.h"

namespace {

constexpr int Invoices = 100000;

// The window showing the sales journal of an invoice book of 100,000 invoices.
struct JournalOnScreen {
  bench_support::BenchFolder folder;
  bench_support::QuietUi ui;
  window::frmAR window{ui, money::MoneyLocale("en_US")};
  const std::string csv = folder.file("journal.csv");

  JournalOnScreen() {
    const std::string book = folder.file("sales.iv");
    std::ofstream out(book, std::ios::binary);
    for (int i = 1; i <= Invoices; ++i) {
      const auto bytes = bench_support::SampleInvoice(i).encode();
      out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    out.close();
    bench_support::ShowOnScreen(window);
    window.state().InvoiceFileName = book;
    window.selectTab(kit::Tab::Journal);
    bench_support::Repaint();
  }
  kit::Grid& grid() { return *window.journalPage->grdTable; }
  kit::GridExport& exporter() { return *grid().findChild<kit::GridExport*>(); }
  bool listed() { return grid().text(Invoices + 1, 0) == "Totals"; }
};

JournalOnScreen& Journal() { return bench_support::SharedWindow<JournalOnScreen>(); }

void BM_ExportJournalToCsv(benchmark::State& state) {
  JournalOnScreen& j = Journal();
  for (auto _ : state) {
    j.ui.files.push_back(QString::fromStdString(j.csv));
    j.exporter().exportAction()->trigger();
  }
  if (!j.listed() || j.ui.messages != 0) state.SkipWithError("the journal was not exported as listed");
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(std::filesystem::file_size(j.csv)));
}

// The floor: the export's bytes, already made, written as the export writes them.
void BM_WriteTheSameBytes(benchmark::State& state) {
  JournalOnScreen& j = Journal();
  j.ui.files.push_back(QString::fromStdString(j.csv));
  j.exporter().exportAction()->trigger();
  std::ifstream in(j.csv, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), {}};
  for (auto _ : state) records::WriteFileAtomically(j.csv, bytes);
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}

// The text of the file without writing it.
void BM_JournalAsCsvText(benchmark::State& state) {
  JournalOnScreen& j = Journal();
  const money::MoneyLocale& locale = j.window.state().Money;
  for (auto _ : state) {
    benchmark::DoNotOptimize(kit::GridText(j.grid(), kit::ListedRows(j.grid()), 0, j.grid().cols() - 1, kit::CommaFile(), locale));
  }
}

void BM_CopyJournal(benchmark::State& state) {
  JournalOnScreen& j = Journal();
  j.grid().clearSelection();
  for (auto _ : state) j.exporter().copyAction()->trigger();
  if (QGuiApplication::clipboard()->text().count(QLatin1Char('\n')) != Invoices + 2) {
    state.SkipWithError("the clipboard does not hold the whole journal");
  }
}

void BM_FitColumnsToContents(benchmark::State& state) {
  JournalOnScreen& j = Journal();
  for (auto _ : state) j.grid().fitColumnsToContents();
}

// The floor of the fitting: every character of every cell read once.
void BM_ReadEveryCharacter(benchmark::State& state) {
  JournalOnScreen& j = Journal();
  const auto& model = *qobject_cast<kit::GridModel*>(j.grid().model());
  for (auto _ : state) {
    unsigned sum = 0;
    for (int col = 0; col < model.columnCount(); ++col)
      for (const QString& text : model.columnTexts(col))
        for (const QChar c : text) sum += c.unicode();
    benchmark::DoNotOptimize(sum);
  }
}

BENCHMARK(BM_ExportJournalToCsv)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteTheSameBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JournalAsCsvText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyJournal)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FitColumnsToContents)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadEveryCharacter)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench_support::RunWindowBenchmarks(argc, argv); }
