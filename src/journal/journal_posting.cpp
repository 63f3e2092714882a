// Posting the chosen journal line into a ledger account as a charge.
#include "app/frm_ar.h"
#include "journal/journal_page.h"
#include "ledger/ledger_page.h"

namespace journal {

void JournalPage::cmdPost_Click() {
  if (txtAmountToPost->text().trimmed().isEmpty()) {
    ui().messageBox(tr("Click the journal line of the invoice to post first."), app::MsgStyle::OkOnly);
    return;
  }
  // The amount is posted as the journal shows it; the ledger reads it when its field is left.
  window().ledgerPage->postFromJournal(*grdTable, ledger::EntryColumn::Charge, txtAmountToPost->text());
}

}  // namespace journal
