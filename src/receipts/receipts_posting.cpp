// Posting the chosen receipt into a ledger account as a payment.
#include "ledger/journal_poster.h"
#include "receipts/receipts_journal_lines.h"
#include "receipts/receipts_page.h"

namespace receipts {

ledger::PostingLine ReceiptsPage::lineAt(int row) const { return shown_->postingLine(row - 1); }

std::vector<ledger::PostingLine> ReceiptsPage::allLines() const {
  return shown_ ? shown_->postingLines() : std::vector<ledger::PostingLine>{};
}

void ReceiptsPage::cmdPostCR_Click() {
  // The receipt on screen goes to the book first, as every way of leaving it does. It may
  // be the receipt chosen: the journal is then listed anew from the book, with the same
  // row chosen, so the posting takes the receipt as stored.
  const bool edits = holdsEdits();
  if (!storeBeforeLeaving()) return;
  if (edits && listedReceipts_ > 0) {
    const int chosen = MSFlexGrid1->currentRow();
    cmdDisplay_Click();
    if (listedReceipts_ == 0) return;  // the book could not be read again, which was said
    if (chosen >= 1 && chosen <= listedReceipts_) MSFlexGrid1->setCurrentRow(chosen);
  }
  const int row = MSFlexGrid1->currentRow();
  if (row < 1 || row > listedReceipts_) {
    ui().messageBox(tr("Click the journal line of the receipt to post first."), kit::MsgStyle::OkOnly);
    return;
  }
  poster_->post(row);
}

}  // namespace receipts
