// Posting the chosen journal line into a ledger account as a charge.
#include "app/file_errors.h"
#include "app/frm_ar.h"
#include "journal/journal_page.h"
#include "journal/posting_rules.h"
#include "ledger/ledger_page.h"
#include "records/record_file.h"

namespace journal {

namespace MsgStyle = app::MsgStyle;

void JournalPage::cmdPost_Click() {
  app::FormState& s = state();
  if (txtAmountToPost->text().trimmed().isEmpty()) {
    ui().messageBox(tr("Click the journal line of the invoice to post first."), MsgStyle::OkOnly);
    return;
  }

  // An empty ledger holds no account here: no minimum of one.
  try {
    s.LedgerLastRecord = records::CountRecords(s.LedgerFileName, s.LedgerRecordLength, records::CountRule::Exact);
  } catch (const records::FileError& e) {
    ui().messageBox(app::FileErrorMessage(e.number()), MsgStyle::Critical);
    return;
  }

  // The mark is set before the question and stays whatever the answer.
  s.SelectedGridRow = grdTable->currentRow();
  grdTable->setText(s.SelectedGridRow, 4, QStringLiteral("X"));

  const QString answer = ui().inputBox(tr("Post to which record number"));
  const std::optional<std::int16_t> number = PostingRecordFromAnswer(answer.toStdString(), s.Money);
  if (number) s.PostingRecord = *number;
  if (!number || s.PostingRecord < 1 || s.PostingRecord > s.LedgerLastRecord) {
    ui().messageBox(tr("Incorrect Record Number"), MsgStyle::OkOnly);
    return;
  }

  // Entering the ledger tab opens the ledger and steps to the account, storing each
  // account it leaves; the buffer then holds the chosen account as stored.
  window().selectTab(app::Tab::Ledger);
  // The entry may have refused the file (a wrong name) or stopped before it reached the
  // account; it has said why. The amount then goes nowhere.
  if (window().currentTab() != app::Tab::Ledger || s.LedgerCurrentRecord != s.PostingRecord) return;

  const int line = FirstFreeLine(s.LedgerBuffer);
  if (line == 0) return;  // every line in use: the account is shown, nothing more
  // Nothing is stored yet: leaving the charge field stores the account with the charge.
  QLineEdit* charge = window().ledgerPage->txtarlDebit[line - 1];
  charge->setText(txtAmountToPost->text());
  charge->setFocus(Qt::OtherFocusReason);
}

}  // namespace journal
