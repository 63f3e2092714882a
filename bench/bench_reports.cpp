// The month-end reports as the user meets them, from the menu command to the result:
// - the aged list of 10,000 to 1,000,000 accounts: the date answered, the ledger read,
//   every account aged, the grid filled and its window shown (goal: 1,000,000 under 1 s,
//   100,000 within 3x the floor), beside its floor, reading the same ledger's bytes, and
//   the pure part alone (reading, aging, totals); and the resident memory the list of
//   1,000,000 accounts adds to the window, shown and at its peak (goal: under 100 MB);
// - statements for 1,000 accounts into one PDF file: the date answered, the ledger read,
//   1,000 pages laid out and painted with the progress dialog up, the PDF replaced whole
//   and flushed (goal: under 5 s), beside its floor, the same PDF's bytes written to the
//   file, flushed and renamed into place.
//
// The books live in a fresh temporary folder, removed at the end; the window runs on the
// offscreen platform.
#include <benchmark/benchmark.h>

#include <QFile>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "kit/qt_ui.h"
#include "records/atomic_write.h"
#include "records/company_file.h"
#include "records/layouts.h"
#include "reports/aged_lines.h"
#include "reports/ledger_reading.h"
#include "reports/month_end.h"
#include "support/book_files.h"
#include "support/memory.h"
#include "support/window_bench.h"
#include "window/frm_ar.h"

namespace {

using bench_support::BenchFolder;

// The quiet Ui, answering the date question and printing into a PDF file through the
// program's real printing, with Qt's progress dialog.
class ReportUi : public bench_support::QuietUi {
 public:
  std::optional<QString> askText(const QString&, const QString&) override { return QStringLiteral("3/31/2026"); }
  std::unique_ptr<kit::PagePrinter> printPagesDialog(const QString& name) override { return qt.printPagesDialog(name); }
  std::unique_ptr<kit::Progress> progress(const QString& label, int steps) override {
    ++progressShown;
    return qt.progress(label, steps);
  }
  kit::QtUi qt;
  int progressShown = 0;
};

money::Currency Cents(std::int64_t cents) { return money::Currency::fromRaw(cents * 100); }

// An account as a small company's books hold it: name, address, five dated lines (three
// invoices, two payments) and their running balances.
records::LedgerRecord SampleAccount(int i) {
  records::LedgerRecord r;
  r.AccountName.assign("Customer Number " + std::to_string(i));
  r.Address.assign(std::to_string(10 + i % 900) + " Main Street");
  r.City.assign("Springfield");
  r.State.assign("MA");
  r.Zip.assign("01101");
  const char* dates[] = {"11/20/2025", "12/15/2025", "01/10/2026", "02/20/2026", "03/25/2026"};
  std::int64_t balance = 0;
  for (int n = 0; n < records::LedgerRecord::EntryCount; ++n) {
    records::LedgerEntry& e = r.Entries[n];
    e.EntryDate.assign(dates[n]);
    const bool payment = n == 1 || n == 3;
    e.Description.assign(payment ? "Check " + std::to_string(2000 + i) : "Invoice " + std::to_string(1000 + 5 * i + n));
    e.Debit = payment ? money::Currency() : Cents(12345 + 100 * i + n);
    e.Credit = payment ? Cents(5000 + i) : money::Currency();
    balance += e.Debit.raw() - e.Credit.raw();
    e.Balance = money::Currency::fromRaw(balance);
  }
  return r;
}

// The window on a company whose ledger holds `accounts` accounts.
class Company {
 public:
  explicit Company(int accounts) {
    records::WriteCompanyFile(folder_.file("company"),
                              {"Quillmere Provisions Co.", "41 Quarry Lane", "Montpelier", "VT", "05602"});
    writeLedger(accounts);
    // Books that exist, empty: a name that does not exist would ask before starting a book.
    for (const char* book : {"sales.iv", "cash.cr"}) std::ofstream(folder_.file(book), std::ios::binary);
    ui.files = {QString::fromStdString(folder_.file("sales.iv")), QString::fromStdString(ledgerPath()),
                QString::fromStdString(folder_.file("cash.cr"))};
    ui.qt.setPdfOutput(QString::fromStdString(pdf()));
    window = std::make_unique<window::frmAR>(ui, money::MoneyLocale("en_US"));
    window->mnuOpen_Click();
    window->mnuOpenARL_Click();
    window->mnuCashReceipts_Click();
    bench_support::ShowOnScreen(*window);
  }
  ~Company() { window.reset(); }  // before the folder goes
  // The ledger of `accounts` accounts, in place of the one there was.
  void writeLedger(int accounts) const {
    std::ofstream ledger(ledgerPath(), std::ios::binary | std::ios::trunc);
    for (int i = 1; i <= accounts; ++i) {
      const records::LedgerRecord::Bytes record = SampleAccount(i).encode();
      ledger.write(reinterpret_cast<const char*>(record.data()), static_cast<std::streamsize>(record.size()));
    }
  }
  std::string ledgerPath() const { return folder_.file("customers.arl"); }
  std::string pdf() const { return folder_.file("statements.pdf"); }

 private:
  BenchFolder folder_;

 public:
  ReportUi ui;
  std::unique_ptr<window::frmAR> window;
};

// Floor of the aged list: the ledger's bytes into memory.
void BM_AgedListFloorReadLedgerBytes(benchmark::State& state) {
  Company company(static_cast<int>(state.range(0)));
  bench_support::ReadFileBytes(state, company.ledgerPath());
}
BENCHMARK(BM_AgedListFloorReadLedgerBytes)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// The pure part: the ledger read for reports, every account aged, the totals made.
void BM_AgedListSummary(benchmark::State& state) {
  Company company(static_cast<int>(state.range(0)));
  const reports::DateReader dates{QLocale(QStringLiteral("en_US"))};
  const money::MoneyLocale locale("en_US");
  kit::Grid grid(2, reports::AgedColumnCount);
  for (auto _ : state) {
    const reports::LedgerReading ledger = reports::OpenLedgerForReading(company.ledgerPath(), records::RealSysCalls());
    benchmark::DoNotOptimize(
        reports::SummarizeAgedList(ledger.file, ledger.count, QDate(2026, 3, 31), dates, grid.codePageMeasure(), locale));
  }
}
BENCHMARK(BM_AgedListSummary)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// "Aged Receivables…" from the command to the list on screen.
void BM_AgedListCommand(benchmark::State& state) {
  const int accounts = static_cast<int>(state.range(0));
  Company company(accounts);
  for (auto _ : state) {
    company.window->monthEnd->AgedReceivables();
    bench_support::Repaint();
  }
  const reports::AgedListWindow* list = company.window->monthEnd->agedListWindow();
  if (!list || list->grdAgedList->rows() != accounts + 2 || company.ui.messages != 0)
    state.SkipWithError("the aged list is not what it should be");
}
BENCHMARK(BM_AgedListCommand)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// The resident memory a list of `accounts` adds to its window showing the list of a ledger
// of one account: once shown, and at the peak of making it, in MB.
void BM_AgedListMemory(benchmark::State& state) {
  Company company(1);
  company.window->monthEnd->AgedReceivables();
  bench_support::Repaint();
  company.writeLedger(static_cast<int>(state.range(0)));
  long added = 0, peak = 0;
  for (auto _ : state) {
    bench_support::ResetPeak();
    const long before = bench_support::ResidentKilobytes();
    company.window->monthEnd->AgedReceivables();
    bench_support::Repaint();
    added = bench_support::ResidentKilobytes() - before;
    peak = bench_support::PeakKilobytes() - before;
  }
  const reports::AgedListWindow* list = company.window->monthEnd->agedListWindow();
  if (!list || list->grdAgedList->rows() != state.range(0) + 2 || company.ui.messages != 0)
    state.SkipWithError("the aged list is not what it should be");
  state.counters["added_MB"] = added / 1024.0;
  state.counters["peak_added_MB"] = peak / 1024.0;
}
BENCHMARK(BM_AgedListMemory)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

// "Statements for All Accounts…" from the command to the PDF file in place.
void BM_StatementsToOnePdf(benchmark::State& state) {
  Company company(static_cast<int>(state.range(0)));
  for (auto _ : state) company.window->monthEnd->StatementsForAllAccounts();
  if (company.ui.messages != 0 || company.ui.progressShown != static_cast<int>(state.iterations()))
    state.SkipWithError("the statements were not printed");
  state.counters["pdf_bytes"] = static_cast<double>(std::filesystem::file_size(company.pdf()));
}
BENCHMARK(BM_StatementsToOnePdf)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(3);

// Floor of the statements: the same PDF's bytes written beside the file, flushed and
// renamed over it.
void BM_StatementsFloorWriteSamePdfBytes(benchmark::State& state) {
  std::string bytes;
  {
    Company company(static_cast<int>(state.range(0)));
    company.window->monthEnd->StatementsForAllAccounts();
    QFile printed(QString::fromStdString(company.pdf()));
    if (!printed.open(QIODevice::ReadOnly)) state.SkipWithError("the statements were not printed");
    bytes = printed.readAll().toStdString();
  }
  BenchFolder folder;
  for (auto _ : state) records::WriteFileAtomically(folder.file("statements.pdf"), bytes);
  state.counters["pdf_bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_StatementsFloorWriteSamePdfBytes)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench_support::RunWindowBenchmarks(argc, argv); }
