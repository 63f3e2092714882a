// Print on the invoice tab to a finished PDF file, as the user meets it: the invoice's
// texts read from the fields, laid out, drawn into a PDF, and the file replaced whole and
// flushed. Beside it its floors: Qt writing an empty one-page PDF, and the same PDF's
// bytes written to the file, flushed and renamed into place.
//
// The window and its books live in a fresh temporary folder, removed at the end; the
// window runs on the offscreen platform.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <filesystem>
#include <memory>
#include <string>

#include "invoices/invoice_page.h"
#include "kit/qt_ui.h"
#include "records/atomic_write.h"
#include "records/company_file.h"
#include "records/layouts.h"
#include "records/record_file.h"
#include "support/sample_invoice.h"
#include "support/window_bench.h"
#include "window/frm_ar.h"

namespace {

using bench_support::BenchFolder;

// The quiet Ui, printing into a PDF file through the program's real printing.
class PdfUi : public bench_support::QuietUi {
 public:
  std::unique_ptr<kit::PrintDocument> printDialog(const QString& name, QFont& dialogFont) override {
    return qt.printDialog(name, dialogFont);
  }
  kit::QtUi qt;
};

// The window on the invoice tab, showing one full invoice under a letterhead.
class InvoiceOnScreen {
 public:
  InvoiceOnScreen() {
    records::WriteCompanyFile(folder_.file("company"),
                              {"Quillmere Hardware", "400 Main Street", "Springfield", "MA", "01101"});
    {
      records::RecordFile book(folder_.file("sales.iv"), records::InvoiceRecord::Length);
      book.write(1, bench_support::SampleInvoice(1042));
    }
    bench_support::MakeMissingBooks({folder_.file("ledger.arl"), folder_.file("cash.cr")});
    ui.files = {QString::fromStdString(folder_.file("sales.iv")), QString::fromStdString(folder_.file("ledger.arl")),
                QString::fromStdString(folder_.file("cash.cr"))};
    ui.qt.setPdfOutput(QString::fromStdString(pdf()));
    window = std::make_unique<window::frmAR>(ui, money::MoneyLocale("en_US"));
    window->mnuOpen_Click();
    window->mnuOpenARL_Click();
    window->mnuCashReceipts_Click();
    window->selectTab(kit::Tab::Invoices);
  }
  ~InvoiceOnScreen() { window.reset(); }  // before the folder goes
  std::string pdf() const { return folder_.file("invoice.pdf"); }

 private:
  BenchFolder folder_;

 public:
  PdfUi ui;
  std::unique_ptr<window::frmAR> window;
};

void BM_PrintInvoiceToPdf(benchmark::State& state) {
  InvoiceOnScreen screen;
  invoices::InvoicePage& page = *screen.window->invoicePage;
  if (page.txtsiInvoice->text() != "INV-1042") state.SkipWithError("the invoice was not shown");
  for (auto _ : state) page.cmdPrint_Click();
  if (screen.ui.messages != 0) state.SkipWithError("a message was shown");
  state.counters["pdf_bytes"] = static_cast<double>(std::filesystem::file_size(screen.pdf()));
}
BENCHMARK(BM_PrintInvoiceToPdf)->Unit(benchmark::kMillisecond);

// Floor: the least Qt does for any PDF file, one empty page.
void BM_FloorEmptyOnePagePdf(benchmark::State& state) {
  BenchFolder folder;
  const QString path = QString::fromStdString(folder.file("empty.pdf"));
  for (auto _ : state) {
    QPdfWriter writer(path);
    writer.setResolution(1200);
    QPainter painter(&writer);
    painter.end();
  }
}
BENCHMARK(BM_FloorEmptyOnePagePdf)->Unit(benchmark::kMillisecond);

// Floor: what the file system asks for the invoice's PDF, its bytes written beside the
// file, flushed and renamed over it.
void BM_FloorReplaceFileWithTheInvoicePdf(benchmark::State& state) {
  std::string bytes;
  {
    InvoiceOnScreen screen;
    screen.window->invoicePage->cmdPrint_Click();
    QFile printed(QString::fromStdString(screen.pdf()));
    if (!printed.open(QIODevice::ReadOnly)) state.SkipWithError("the invoice was not printed");
    bytes = printed.readAll().toStdString();
  }
  BenchFolder folder;
  for (auto _ : state) records::WriteFileAtomically(folder.file("invoice.pdf"), bytes);
  state.counters["pdf_bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_FloorReplaceFileWithTheInvoicePdf)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench_support::RunWindowBenchmarks(argc, argv); }
