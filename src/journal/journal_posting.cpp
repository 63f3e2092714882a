// Posting the chosen journal line into a ledger account as a charge.
#include "journal/journal_page.h"
#include "journal/journal_rows.h"
#include "ledger/ledger_page.h"
#include "money/money_text.h"

namespace journal {

namespace {

// The text the ledger is given for the amount field. The journal writes "$1234.50" in
// every locale, while the ledger reads its fields with the locale's rules: under a decimal
// comma that text would be read as 123450. A journal text the locale reads otherwise goes
// in the locale's own form, exactly; any other text (one the user typed) goes as it is.
QString PostedText(const QString& shown, const money::MoneyLocale& locale) {
  const std::string text = shown.trimmed().toStdString();
  const std::optional<money::Currency> amount = AmountFromDollarText(text);
  if (!amount) return shown;
  try {
    if (money::CurrencyFromText(text, locale) == *amount) return shown;
  } catch (const money::MoneyError&) {
  }
  return QString::fromStdString(money::TextFromCurrency(*amount, locale));
}

}  // namespace

void JournalPage::cmdPost_Click() {
  if (txtAmountToPost->text().trimmed().isEmpty()) {
    ui().messageBox(tr("Click the journal line of the invoice to post first."), kit::MsgStyle::OkOnly);
    return;
  }
  // The amount is posted as the journal shows it; the ledger reads it when its field is left.
  ledger_.postFromJournal(*grdTable, ledger::EntryColumn::Charge,
                                       PostedText(txtAmountToPost->text(), state().Money));
}

}  // namespace journal
