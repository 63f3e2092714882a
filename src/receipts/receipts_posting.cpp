// Posting the chosen receipt into a ledger account as a payment.
#include "app/field_problem.h"
#include "app/frm_ar.h"
#include "app/widgets.h"
#include "ledger/ledger_page.h"
#include "money/money_text.h"
#include "receipts/receipts_page.h"

namespace receipts {

void ReceiptsPage::cmdPostCR_Click() {
  if (txtAmountToPostCR->text().trimmed().isEmpty()) {
    ui().messageBox(tr("Click the journal line of the receipt to post first."), app::MsgStyle::OkOnly);
    return;
  }
  // The amount is read as the click wrote it, in the locale's form, and goes to the ledger
  // in the same form, exactly: the ledger reads its fields with the locale.
  const money::MoneyLocale& locale = state().Money;
  money::Currency amount;
  try {
    amount = money::CurrencyFromText(app::Text(txtAmountToPostCR), locale);
  } catch (const money::MoneyError& e) {
    app::ReportFieldProblem(ui(), window().focusGate(), app::FieldProblem(txtAmountToPostCR, app::AmountReason(e.kind())));
    return;
  }
  window().ledgerPage->postFromJournal(*MSFlexGrid1, ledger::EntryColumn::Payment,
                                       QString::fromStdString(money::TextFromCurrency(amount, locale)));
}

}  // namespace receipts
