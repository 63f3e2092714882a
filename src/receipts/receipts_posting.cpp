// Posting the chosen receipt into a ledger account as a payment.
#include "kit/field_problem.h"
#include "kit/widgets.h"
#include "ledger/ledger_page.h"
#include "money/money_text.h"
#include "receipts/receipts_page.h"

namespace receipts {

void ReceiptsPage::cmdPostCR_Click() {
  if (txtAmountToPostCR->text().trimmed().isEmpty()) {
    ui().messageBox(tr("Click the journal line of the receipt to post first."), kit::MsgStyle::OkOnly);
    return;
  }
  // The amount is read as the click wrote it, in the locale's form, and goes to the ledger
  // in the same form, exactly: the ledger reads its fields with the locale.
  const money::MoneyLocale& locale = state().Money;
  money::Currency amount;
  try {
    amount = money::CurrencyFromText(kit::Text(txtAmountToPostCR), locale);
  } catch (const money::MoneyError& e) {
    kit::ReportFieldProblem(ui(), window().focusGate(), kit::FieldProblem(txtAmountToPostCR, kit::AmountReason(e.kind())));
    return;
  }
  ledger_.postFromJournal(*MSFlexGrid1, ledger::EntryColumn::Payment,
                                       QString::fromStdString(money::TextFromCurrency(amount, locale)));
}

}  // namespace receipts
