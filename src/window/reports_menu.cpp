// The Reports menu: statements and the aged list, built in reports/.
#include <QMenuBar>

#include "ledger/ledger_page.h"
#include "reports/month_end.h"
#include "window/frm_ar.h"

namespace window {

void frmAR::buildReportsMenu() {
  monthEnd = new reports::MonthEnd(*this, [this]() -> const ledger::LedgerPage& { return *ledgerPage; });
  mnuReports = menuBar()->addMenu(tr("Rep&orts"));
  mnuReports->setObjectName(QStringLiteral("mnuReports"));
  const auto item = [this](const char* name, const QString& caption, void (reports::MonthEnd::*command)()) {
    QAction* action = mnuReports->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    // A report reads the ledger: an account being edited reaches it first.
    connect(action, &QAction::triggered, this,
            [this, command] {
              reports::MonthEnd* const reports = monthEnd;
              runLeavingField([reports, command] { (reports->*command)(); });
            });
    return action;
  };
  mnuCustomerStatement = item("mnuCustomerStatement", tr("Customer &Statement…"), &reports::MonthEnd::CustomerStatement);
  mnuAllStatements =
      item("mnuAllStatements", tr("Statements for A&ll Accounts…"), &reports::MonthEnd::StatementsForAllAccounts);
  mnuAgedReceivables = item("mnuAgedReceivables", tr("&Aged Receivables…"), &reports::MonthEnd::AgedReceivables);
}

}  // namespace window
