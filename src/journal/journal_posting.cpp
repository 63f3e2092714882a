// Posting the chosen journal line into a ledger account as a charge.
#include "journal/journal_page.h"
#include "journal/journal_rows.h"
#include "ledger/journal_poster.h"

namespace journal {

ledger::PostingLine JournalPage::lineAt(int row) const {
  return {grdTable->text(row, 2).toStdString(),
          SalePosting(grdTable->text(row, 1).toStdString(), grdTable->text(row, 3).toStdString(),
                      charges_[static_cast<std::size_t>(row - 1)])};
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
