// The ledger tab's two costly moves, each beside its physical floor (the same record bytes
// read and written with RecordFile alone):
// - one balance update, as leaving a changed charge field runs it: line balance, the five
//   running balances, one store put on the disk, show (fields, total due, caption), on a
//   window shown on screen, with and without its repaint;
// - entering the tab with PostingRecord 1,000 on a ledger of 1,000 accounts: the first
//   account shown, then 999 steps as clicks on Next (show; an account only shown is not
//   stored).
//
// The ledger lies in a fresh temporary folder, removed at the end;
// the window runs on the offscreen platform.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "ledger/ledger_page.h"
#include "records/layouts.h"
#include "records/record_file.h"
#include "support/window_bench.h"
#include "window/frm_ar.h"

namespace {

using bench_support::BenchFolder;
using bench_support::QuietUi;

using money::Currency;
using records::LedgerRecord;

constexpr int LedgerSize = 1000;

// A full account: every text and every amount set.
LedgerRecord SampleAccount(int i) {
  LedgerRecord r;
  r.BalanceForward = Currency::fromRaw(12'345'6700);
  r.AccountName.assign("Caf\u00E9 Supply Company " + std::to_string(i));
  r.Address.assign("1200 Harbor Boulevard, Suite 400");
  r.City.assign("Springfield");
  r.State.assign("MA");
  r.Zip.assign("01103-2201");
  Currency balance;
  for (int n = 0; n < LedgerRecord::EntryCount; ++n) {
    records::LedgerEntry& e = r.Entries[n];
    e.EntryDate.assign("03/" + std::to_string(10 + n) + "/2024");
    e.Description.assign("Invoice " + std::to_string(1000 + n));
    e.Debit = Currency::fromRaw((1234 + 100 * n) * 10000 + 5000);
    e.Credit = Currency::fromRaw((200 + 10 * n) * 10000);
    balance = balance + e.Debit - e.Credit;
    e.Balance = balance;
  }
  return r;
}

void WriteLedger(const std::string& path, int count) {
  std::filesystem::remove(path);
  records::RecordFile file(path, LedgerRecord::Length);
  for (int i = 1; i <= count; ++i) file.write(i, SampleAccount(i));
}

// The user's change of the first charge: another amount each time, so that there is
// something to store.
void ChangeCharge(ledger::LedgerPage& page, int n) {
  page.txtarlDebit[0]->setText(QStringLiteral("1234.%1").arg(n % 2 ? 50 : 75));
}

// The window with its books chosen, shown on screen on the title tab.
struct OpenWindow {
  explicit OpenWindow(const BenchFolder& folder) : window(ui, money::MoneyLocale("en_US")) {
    bench_support::MakeMissingBooks({folder.file("sales.iv"), folder.file("customers.arl"), folder.file("cash.cr")});
    for (const char* book : {"sales.iv", "customers.arl", "cash.cr"}) ui.files.push_back(QString::fromStdString(folder.file(book)));
    window.mnuOpen_Click();
    window.mnuOpenARL_Click();
    window.mnuCashReceipts_Click();
    bench_support::ShowOnScreen(window);
  }
  QuietUi ui;
  window::frmAR window;
};

// What the user waits for on leaving a charge field: the update and the window repainted.
void BM_BalanceUpdate(benchmark::State& state) {
  BenchFolder folder;
  WriteLedger(folder.file("customers.arl"), 1);
  OpenWindow open(folder);
  open.window.selectTab(kit::Tab::Ledger);
  bench_support::Repaint();
  ledger::LedgerPage& page = *open.window.ledgerPage;
  int n = 0;
  for (auto _ : state) {
    ChangeCharge(page, ++n);
    page.GetArlBalance(1, page.txtarlDebit[0]);
    bench_support::Repaint();
  }
  if (open.ui.messages != 0) state.SkipWithError("a message was shown");
}
BENCHMARK(BM_BalanceUpdate)->Unit(benchmark::kMicrosecond);

// The update alone on the shown window, without the repaint.
void BM_BalanceUpdateHandler(benchmark::State& state) {
  BenchFolder folder;
  WriteLedger(folder.file("customers.arl"), 1);
  OpenWindow open(folder);
  open.window.selectTab(kit::Tab::Ledger);
  ledger::LedgerPage& page = *open.window.ledgerPage;
  int n = 0;
  for (auto _ : state) {
    ChangeCharge(page, ++n);
    page.GetArlBalance(1, page.txtarlDebit[0]);
  }
  bench_support::Repaint();
  if (open.ui.messages != 0) state.SkipWithError("a message was shown");
}
BENCHMARK(BM_BalanceUpdateHandler)->Unit(benchmark::kMicrosecond);

// The floor of one update: the record written and put on the disk, then read.
void BM_BalanceUpdateFloor(benchmark::State& state) {
  BenchFolder folder;
  WriteLedger(folder.file("customers.arl"), 1);
  records::RecordFile file(folder.file("customers.arl"), LedgerRecord::Length);
  const LedgerRecord account = SampleAccount(1);
  for (auto _ : state) {
    file.write(1, account);
    file.flush();
    LedgerRecord read = file.read<LedgerRecord>(1);
    benchmark::DoNotOptimize(read);
  }
}
BENCHMARK(BM_BalanceUpdateFloor)->Unit(benchmark::kMicrosecond);

void BM_EnterLedgerAtLastAccount(benchmark::State& state) {
  BenchFolder folder;
  WriteLedger(folder.file("customers.arl"), LedgerSize);
  OpenWindow open(folder);
  open.window.state().PostingRecord = LedgerSize;
  for (auto _ : state) {
    open.window.selectTab(kit::Tab::Ledger);
    state.PauseTiming();
    if (open.window.state().LedgerCurrentRecord != LedgerSize) state.SkipWithError("did not reach the last account");
    open.window.SelectFrontTab();
    state.ResumeTiming();
  }
  if (open.ui.messages != 0) state.SkipWithError("a message was shown");
}
BENCHMARK(BM_EnterLedgerAtLastAccount)->Unit(benchmark::kMillisecond);

// The floor of the entry: every account read once.
void BM_EnterLedgerFloor(benchmark::State& state) {
  BenchFolder folder;
  WriteLedger(folder.file("customers.arl"), LedgerSize);
  for (auto _ : state) {
    records::RecordFile file(folder.file("customers.arl"), LedgerRecord::Length);
    LedgerRecord shown;
    for (int n = 1; n <= LedgerSize; ++n) shown = file.read<LedgerRecord>(n);
    benchmark::DoNotOptimize(shown);
  }
}
BENCHMARK(BM_EnterLedgerFloor)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench_support::RunWindowBenchmarks(argc, argv); }
