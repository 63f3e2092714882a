// The running balances on screen: recomputed, stored and shown again whenever the focus
// leaves a charge or payment field.
#include "kit/field_problem.h"
#include "kit/widgets.h"
#include "ledger/ledger_balances.h"
#include "ledger/ledger_page.h"
#include "money/money_text.h"

namespace ledger {

using kit::SetText;
using kit::Text;

void LedgerPage::GetArlBalance(int line, QLineEdit* leaving) {
  if (line < 1 || line > LineCount) return;
  // Without its book (a delete whose show failed) the fields may hold another account; an
  // account only shown, or left as it was, stays as the book holds it.
  if (!holdsEdits()) return;
  const int i = line - 1;
  if (!leaving) leaving = txtarlDebit[i];
  const money::MoneyLocale& locale = state().Money;

  tryStoring([&] {
    const records::LedgerEntry* shown = shownAccount_.Entries.data();
    const money::Currency charge = amountIn(txtarlDebit[i], shown[i].Debit);
    const money::Currency payment = amountIn(txtarlCredit[i], shown[i].Credit);
    const money::Currency above = line > 1 ? amountIn(txtarlBalance[i - 1], shown[i - 1].Balance) : money::Currency();
    money::Currency lineBalance;
    try {
      lineBalance = LineBalance(above, charge, payment, line);
    } catch (const BalanceOverflow&) {
      throw kit::FieldProblem(leaving, kit::AmountTooLargeReason());
    }

    // Make sure the recomputation and the store below will succeed before anything
    // changes, so a refused field never leaves a half-updated account in the file.
    const QString shownBalance = txtarlBalance[i]->text();
    SetText(txtarlBalance[i], money::TextFromCurrency(lineBalance, locale));
    try {
      const records::LedgerRecord account = accountFromFields();
      RunningBalances(ChargesOf(account), PaymentsOf(account));
    } catch (const BalanceOverflow&) {
      txtarlBalance[i]->setText(shownBalance);
      throw kit::FieldProblem(leaving, kit::AmountTooLargeReason());
    } catch (...) {
      txtarlBalance[i]->setText(shownBalance);
      throw;
    }

    // One store, of the account with every balance recomputed: a disk that fails between
    // two stores would leave the line's balance written and the running balances not.
    summarize();
    SaveCurrentRecordAR();
    ShowCurrentRecordAR();
    SetText(txtTotalDue, money::FormatText(Text(txtTotalDue), "$0.00", locale));
  });
}

void LedgerPage::summarize() {
  Amounts charges;
  Amounts payments;
  for (int n = 0; n < LineCount; ++n) {
    charges[n] = amountIn(txtarlDebit[n], shownAccount_.Entries[n].Debit);
    payments[n] = amountIn(txtarlCredit[n], shownAccount_.Entries[n].Credit);
  }
  Amounts balances;
  try {
    balances = RunningBalances(charges, payments);
  } catch (const BalanceOverflow& e) {
    throw kit::FieldProblem(txtarlDebit[e.line() - 1], kit::AmountTooLargeReason());
  }
  const money::MoneyLocale& locale = state().Money;
  for (int n = 0; n < LineCount; ++n) SetText(txtarlBalance[n], money::TextFromCurrency(balances[n], locale));
}

}  // namespace ledger
