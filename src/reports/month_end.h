// The month-end reports of the Reports menu: customer statements and the aged list.
//
// Each command asks for its date first, proposing today in the locale's short form: a text
// that is no date is said once and asked again, a cancel ends the command with nothing
// said. The reports read the ledger through a handle of their own, opened for reading
// only: they never store, rewrite or create a record, and they leave the window's files
// and record numbers as they were.
#pragma once

#include <QDate>
#include <QObject>
#include <QPointer>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "kit/shell.h"
#include "records/company_file.h"
#include "reports/aged_list_window.h"
#include "reports/ledger_reading.h"
#include "reports/statement_print.h"

namespace ledger {
class LedgerPage;
}

namespace reports {

class MonthEnd : public QObject {
  Q_OBJECT
 public:
  // `ledgerPage` answers the window's AR Ledger page; it is asked for only while that tab
  // is shown, so reports never build it.
  MonthEnd(kit::Shell& window, std::function<const ledger::LedgerPage&()> ledgerPage);

  // "Customer Statement…": the statement of the account shown on AR Ledger, or of the
  // account the user names when another tab is shown.
  void CustomerStatement();
  // "Statements for All Accounts…": one statement for each account whose amount is not
  // zero, in one print job, with a progress dialog that can cancel it.
  void StatementsForAllAccounts();
  // "Aged Receivables…": the aged list in its window.
  void AgedReceivables();

  // The aged list's window, once it has been opened.
  AgedListWindow* agedListWindow() const { return agedList_; }

 private:
  // The date the user gives for `prompt`; nothing when cancelled.
  std::optional<QDate> askDate(const QString& prompt);
  // The account the user names, 1 to `count`; nothing when cancelled.
  std::optional<std::int32_t> askAccount(std::int32_t count);
  // The ledger opened for reading; nothing when that failed, which has been said.
  std::optional<LedgerReading> openLedger();
  // The company file's letterhead (empty when there is no company file); nothing when the
  // file cannot be read, which has been said: no statement goes out without its sender.
  std::optional<records::CompanyInfo> readCompany();
  // Prints the statements of `accounts` dated `date` as one job named `documentName`,
  // each account a step of a progress dialog when `withProgress`.
  void printStatements(const QString& documentName, const std::vector<NumberedAccount>& accounts, QDate date,
                       bool withProgress);

  kit::Shell& window_;
  std::function<const ledger::LedgerPage&()> ledgerPage_;
  QPointer<AgedListWindow> agedList_;
  std::int32_t lastAccount_ = 1;  // proposed by the next question for an account
};

}  // namespace reports
