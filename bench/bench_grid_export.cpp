// The sales journal of 100,000 and of 1,000,000 invoices into a spreadsheet: Export to CSV
// (the dialog answered at once) beside its floor, writing the same bytes to the same file
// in the same safe way; the text alone; Copy beside its floor, the same bytes handed to the
// clipboard; and the column fitting that ends every fill, which measures only the few
// texts the fill found may be the widest.
#include <benchmark/benchmark.h>

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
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

// The window showing the sales journal of an invoice book of `Invoices` invoices.
template <int Invoices>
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
  kit::GridExport& exporter() { return *grid().template findChild<kit::GridExport*>(); }
  bool listed() { return grid().text(Invoices + 1, 0) == "Totals"; }
};

template <int Invoices>
JournalOnScreen<Invoices>& Journal() {
  return bench_support::SharedWindow<JournalOnScreen<Invoices>>();
}

template <int Invoices>
void BM_ExportJournalToCsv(benchmark::State& state) {
  auto& j = Journal<Invoices>();
  for (auto _ : state) {
    j.ui.files.push_back(QString::fromStdString(j.csv));
    j.exporter().exportAction()->trigger();
  }
  if (!j.listed() || j.ui.messages != 0) state.SkipWithError("the journal was not exported as listed");
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(std::filesystem::file_size(j.csv)));
}

// The floor: the export's bytes, already made, written as the export writes them.
template <int Invoices>
void BM_WriteTheSameBytes(benchmark::State& state) {
  auto& j = Journal<Invoices>();
  j.ui.files.push_back(QString::fromStdString(j.csv));
  j.exporter().exportAction()->trigger();
  std::ifstream in(j.csv, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), {}};
  for (auto _ : state) records::WriteFileAtomically(j.csv, bytes);
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}

// The text of the file without writing it.
template <int Invoices>
void BM_JournalAsCsvText(benchmark::State& state) {
  auto& j = Journal<Invoices>();
  const money::MoneyLocale& locale = j.window.state().Money;
  for (auto _ : state) {
    benchmark::DoNotOptimize(kit::GridText(j.grid(), kit::ListedRows(j.grid()), 0, j.grid().cols() - 1, kit::CommaFile(), locale));
  }
}

template <int Invoices>
void BM_CopyJournal(benchmark::State& state) {
  auto& j = Journal<Invoices>();
  j.grid().clearSelection();
  for (auto _ : state) j.exporter().copyAction()->trigger();
  if (QGuiApplication::clipboard()->text().count(QLatin1Char('\n')) != Invoices + 2) {
    state.SkipWithError("the clipboard does not hold the whole journal");
  }
}

// The floor of Copy: its bytes, already made, written once into new memory as the
// clipboard's data and handed to the clipboard, as Copy hands over its own. (Copy cannot
// do less: the clipboard keeps the whole text.)
template <int Invoices>
void BM_HandTheSameBytesToTheClipboard(benchmark::State& state) {
  auto& j = Journal<Invoices>();
  j.grid().clearSelection();
  j.exporter().copyAction()->trigger();
  const QByteArray made = QGuiApplication::clipboard()->mimeData()->data(QStringLiteral("text/plain"));
  for (auto _ : state) {
    auto* data = new QMimeData;
    data->setData(QStringLiteral("text/plain"), QByteArray(made.constData(), made.size()));  // a copy of its own
    QGuiApplication::clipboard()->setMimeData(data);
  }
  if (made.count('\n') != Invoices + 2) state.SkipWithError("the clipboard does not hold the whole journal");
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(made.size()));
}

template <int Invoices>
void BM_FitColumnsToContents(benchmark::State& state) {
  auto& j = Journal<Invoices>();
  for (auto _ : state) j.grid().fitColumnsToContents();
}

BENCHMARK_TEMPLATE(BM_ExportJournalToCsv, 100000)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_WriteTheSameBytes, 100000)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_JournalAsCsvText, 100000)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_CopyJournal, 100000)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_HandTheSameBytesToTheClipboard, 100000)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_FitColumnsToContents, 100000)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_ExportJournalToCsv, 1000000)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_WriteTheSameBytes, 1000000)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_JournalAsCsvText, 1000000)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_CopyJournal, 1000000)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_HandTheSameBytesToTheClipboard, 1000000)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_FitColumnsToContents, 1000000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench_support::RunWindowBenchmarks(argc, argv); }
