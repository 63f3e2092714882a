// The account on screen and its record: which field holds which part of the record, and
// how each is written and read.
#include "kit/field_problem.h"
#include "kit/widgets.h"
#include "ledger/ledger_balances.h"
#include "ledger/ledger_page.h"
#include "money/money_text.h"

namespace ledger {

using kit::SetText;
using kit::Text;
using money::Currency;

Currency LedgerPage::amountIn(QLineEdit* field, Currency shown) {
  if (!edited(field)) return shown;  // as stored, to the last decimal place
  try {
    return money::CurrencyFromText(Text(field), state().Money);
  } catch (const money::MoneyError& e) {
    throw kit::FieldProblem(field, kit::AmountReason(e.kind()));
  }
}

records::LedgerRecord LedgerPage::accountFromFields() {
  records::LedgerRecord account = shownAccount_;
  const auto text = [this](const QLineEdit* field, auto& target) {
    if (edited(field)) target.assign(Text(field));
  };
  account.BalanceForward = amountIn(txtarlBalanceForward, shownAccount_.BalanceForward);
  text(txtarlName, account.AccountName);
  text(txtarlAddress, account.Address);
  text(txtarlCity, account.City);
  text(txtarlState, account.State);
  text(txtarlZip, account.Zip);
  for (int n = 0; n < LineCount; ++n) {
    records::LedgerEntry& entry = account.Entries[n];
    text(txtarlDate[n], entry.EntryDate);
    text(txtarlDesc[n], entry.Description);
    entry.Debit = amountIn(txtarlDebit[n], entry.Debit);
    entry.Credit = amountIn(txtarlCredit[n], entry.Credit);
    entry.Balance = amountIn(txtarlBalance[n], entry.Balance);
  }
  return account;
}

void LedgerPage::showAccount(const records::LedgerRecord& account) {
  const money::MoneyLocale& locale = state().Money;
  // Money is shown in the locale's money form: the plain text of the amount, formatted.
  const auto money = [&](Currency value) {
    return money::FormatText(money::TextFromCurrency(value, locale), "currency", locale);
  };
  SetText(txtarlBalanceForward, money(account.BalanceForward));
  SetText(txtarlName, account.AccountName.trimmed());
  SetText(txtarlAddress, account.Address.trimmed());
  SetText(txtarlCity, account.City.trimmed());
  SetText(txtarlState, account.State.trimmed());
  SetText(txtarlZip, account.Zip.trimmed());
  for (int n = 0; n < LineCount; ++n) {
    const records::LedgerEntry& entry = account.Entries[n];
    SetText(txtarlDate[n], entry.EntryDate.trimmed());
    SetText(txtarlDesc[n], entry.Description.trimmed());
    SetText(txtarlDebit[n], money(entry.Debit));
    SetText(txtarlCredit[n], money(entry.Credit));
    SetText(txtarlBalance[n], money(entry.Balance));
  }
  // The total due comes from the amounts just read, not from the shown texts, so that it
  // is exact and does not depend on how the locale writes money.
  SetText(txtTotalDue, TotalDueText(ChargesOf(account), PaymentsOf(account), locale));
}

}  // namespace ledger
