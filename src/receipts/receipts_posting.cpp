// Posting the chosen receipt into a ledger account as a payment.
#include "ledger/journal_poster.h"
#include "receipts/receipts_journal_rows.h"
#include "receipts/receipts_page.h"

namespace receipts {

ledger::PostingLine ReceiptsPage::lineAt(int row) const {
  return {MSFlexGrid1->text(row, 2).toStdString(),
          PaymentPosting(MSFlexGrid1->text(row, 1).toStdString(), MSFlexGrid1->text(row, 3).toStdString(),
                         payments_[static_cast<std::size_t>(row - 1)])};
}

void ReceiptsPage::cmdPostCR_Click() {
  const int row = MSFlexGrid1->currentRow();
  if (row < 1 || row > listedReceipts_) {
    ui().messageBox(tr("Click the journal line of the receipt to post first."), kit::MsgStyle::OkOnly);
    return;
  }
  poster_->post(row);
}

}  // namespace receipts
