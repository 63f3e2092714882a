// The Reports menu: statements and the aged list, built in reports/.
#include <QMenuBar>

#include "kit/handler_guard.h"
#include "reports/month_end.h"
#include "window/frm_ar.h"

namespace window {

void frmAR::buildReportsMenu() {
  monthEnd = new reports::MonthEnd(*this, *ledgerPage);
  mnuReports = menuBar()->addMenu(tr("Rep&orts"));
  mnuReports->setObjectName(QStringLiteral("mnuReports"));
  const auto item = [this](const char* name, const QString& caption, void (reports::MonthEnd::*command)()) {
    QAction* action = mnuReports->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    // As with the Files menu, the field being edited is left first (its handler stores
    // into its own book, or it refuses and nothing runs); the report's own dialogs then
    // run no field handler.
    connect(action, &QAction::triggered, this, [this, command] {
      if (!focusGate_.leaveFocusedField(*this)) return;
      const kit::FocusGate::Suspend quiet(focusGate_);
      kit::Guarded(ui_, [&] { (monthEnd->*command)(); });
    });
    return action;
  };
  mnuCustomerStatement = item("mnuCustomerStatement", tr("Customer &Statement…"), &reports::MonthEnd::CustomerStatement);
  mnuAllStatements =
      item("mnuAllStatements", tr("Statements for A&ll Accounts…"), &reports::MonthEnd::StatementsForAllAccounts);
  mnuAgedReceivables = item("mnuAgedReceivables", tr("&Aged Receivables…"), &reports::MonthEnd::AgedReceivables);
}

}  // namespace window
