// Posting the chosen journal line into a ledger account as a charge.
#include "journal/journal_lines.h"
#include "journal/journal_page.h"
#include "journal/journal_rows.h"
#include "ledger/journal_poster.h"

namespace journal {

ledger::PostingLine JournalPage::lineAt(int row) const { return shown_->postingLine(row - 1); }

std::vector<ledger::PostingLine> JournalPage::allLines() const {
  return shown_ ? shown_->postingLines() : std::vector<ledger::PostingLine>{};
}

void JournalPage::cmdPost_Click() {
  const int row = grdTable->currentRow();
  if (row < 1 || row > listedInvoices_) {
    ui().messageBox(tr("Click the journal line of the invoice to post first."), kit::MsgStyle::OkOnly);
    return;
  }
  poster_->post(row);
}

}  // namespace journal
