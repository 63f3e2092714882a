// The three commands of the Reports menu.
#include <QPagedPaintDevice>

#include "ledger/ledger_page.h"
#include "records/record_runs.h"
#include "reports/aged_lines.h"
#include "reports/aged_list.h"
#include "reports/book_dates.h"
#include "reports/month_end.h"

namespace reports {

void MonthEnd::CustomerStatement() {
  const std::optional<QDate> date = askDate(tr("Statement date:"));
  if (!date) return;
  std::optional<LedgerReading> ledger = openLedger();
  if (!ledger) return;
  // The record number comes from the window but the count from the handle just opened, so the
  // number is checked against that count before it is used.
  const std::int32_t shown = window_.state().LedgerCurrentRecord;
  std::int32_t number = 0;
  // The tab is tested first, so the short-circuit keeps ledgerPage_ from being called while
  // another tab is shown.
  if (window_.currentTab() == kit::Tab::Ledger && ledgerPage_().holdsBook() && shown >= 1 && shown <= ledger->count) {
    number = shown;
  } else {
    const std::optional<std::int32_t> asked = askAccount(ledger->count);
    if (!asked) return;
    number = *asked;
  }
  // An account taken from the page is remembered too, and so becomes the next proposal.
  lastAccount_ = number;
  const std::vector<NumberedAccount> accounts = {{number, ledger->file.read<records::LedgerRecord>(number)}};
  printStatements(tr("Statement %1").arg(number), accounts, *date, /*withProgress=*/false);
}

void MonthEnd::StatementsForAllAccounts() {
  const std::optional<QDate> date = askDate(tr("Statement date:"));
  if (!date) return;
  std::optional<LedgerReading> ledger = openLedger();
  if (!ledger) return;
  std::vector<NumberedAccount> owing;
  records::ForEachRecord<records::LedgerRecord>(ledger->file, ledger->count,
                                                [&owing](std::int32_t number, const records::LedgerRecord& account) {
                                                  // Just zero amounts are left out, so an account in
                                                  // credit gets a statement as well. The record is
                                                  // copied because painting starts after the run over
                                                  // the file has ended.
                                                  if (!AmountOf(account).isZero()) owing.push_back({number, account});
                                                });
  if (owing.empty()) {
    window_.ui().messageBox(tr("Every account's amount is zero: there is no statement to print."),
                            kit::MsgStyle::Exclamation);
    return;
  }
  printStatements(tr("Statements"), owing, *date, /*withProgress=*/true);
}

// Reads the letterhead before the print dialog opens, so a company file that fails ends the
// command before the user has chosen a printer.
void MonthEnd::printStatements(const QString& documentName, const std::vector<NumberedAccount>& accounts, QDate date,
                               bool withProgress) {
  const money::MoneyLocale& money = window_.state().Money;
  const QLocale locale = DateLocale(money);
  const DateReader dates(locale);
  const std::optional<records::CompanyInfo> company = readCompany();
  if (!company) return;
  // The setting points to dates and to the window's money locale, so both must outlive the print
  // call below.
  const StatementSetting setting{*company, date, &dates, locale, &money};
  const std::unique_ptr<kit::PagePrinter> printer = window_.ui().printPagesDialog(documentName);
  if (!printer) return;  // cancelled: nothing printed, nothing said
  std::unique_ptr<kit::Progress> progress =
      withProgress ? window_.ui().progress(tr("Printing statements…"), static_cast<int>(accounts.size())) : nullptr;
  // A false result from print can mean a cancel or a printer failure, and this variable tells them
  // apart. It starts as All, so a print that fails before painting begins still counts as a
  // failure and is reported.
  Painted painted = Painted::All;
  const bool printed = printer->print([&](QPainter& painter, QPagedPaintDevice& device) {
    painted = PaintStatements(painter, device, accounts, setting, progress.get());
    return painted == Painted::All;
  });
  // The progress object is destroyed first, so that it is gone before any message box appears.
  progress.reset();
  if (!printed && painted != Painted::Cancelled) {
    window_.ui().messageBox(
        accounts.size() == 1
            ? tr("Printer Error: the statement was not printed, and no part of it was sent or saved.")
            : tr("Printer Error: the statements were not printed, and no part of them was sent or saved."),
        kit::MsgStyle::Critical);
  }
}

// The window has to exist before the ledger is read, because reading the lines needs its grid's
// measure. The window is kept and used again by later calls; the QPointer turns null if it has
// been deleted, and a new one is then made.
void MonthEnd::AgedReceivables() {
  const std::optional<QDate> date = askDate(tr("Aged receivables as of:"));
  if (!date) return;
  std::optional<LedgerReading> ledger = openLedger();
  if (!ledger) return;
  const QLocale locale = DateLocale(window_.state().Money);
  const DateReader dates(locale);
  // The window measures the names in its grid's font; it shows nothing until showList.
  if (!agedList_) agedList_ = new AgedListWindow(window_);
  std::shared_ptr<const AgedLines> lines = ReadAgedLines(ledger->file, ledger->count, *date, dates,
                                                        agedList_->grdAgedList->codePageMeasure(), window_.state().Money);
  const std::optional<records::CompanyInfo> company = readCompany();
  if (!company) return;
  // This comes last, so a company file that cannot be read ends the command without handing the
  // window a new list.
  agedList_->showList(std::move(lines), ShortDateText(*date, locale), QString::fromStdString(company->name).trimmed());
}

}  // namespace reports
