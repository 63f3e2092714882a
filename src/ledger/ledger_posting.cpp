// A journal line arriving in the account shown: written into its first free line, the
// balances recomputed and the account stored at once.
#include "kit/file_errors.h"
#include "ledger/ledger_balances.h"
#include "ledger/ledger_page.h"
#include "ledger/unposted_plan.h"
#include "records/file_error.h"

namespace ledger {

namespace MsgStyle = kit::MsgStyle;

bool LedgerPage::receivePosting(const Posting& posting) {
  kit::FormState& s = state();
  const std::int32_t number = s.LedgerCurrentRecord;
  // The account as the book holds it: entering the tab has just shown it, so the fields
  // hold nothing typed. The free line and the balances come from its amounts to the last
  // decimal place, by the rule "Post Unposted…" follows too.
  const records::LedgerRecord before = shownAccount_;
  const int line = FirstFreeEntry(before);
  if (line == 0) {
    // The account stays as shown; the user must not believe the amount went in.
    ui().messageBox(tr("Account %1 has no free line: nothing was posted.").arg(number), MsgStyle::Exclamation);
    return false;
  }
  records::LedgerRecord posted;
  try {
    posted = WithPosting(before, line, posting);
  } catch (const BalanceOverflow&) {
    ui().messageBox(tr("The amount would take the balance of account %1 beyond the largest amount: nothing was "
                       "posted.")
                        .arg(number),
                    MsgStyle::Exclamation);
    return false;
  }

  try {
    storeRecord(number, posted);
  } catch (const records::FileError& e) {
    // A write that went through but did not reach the disk is taken back, so the book
    // holds what the message says.
    try {
      book().write(number, before);
    } catch (const records::FileError&) {
      // The first error is the one to tell.
    }
    ui().messageBox(tr("%1: nothing was posted to account %2.").arg(kit::FileErrorMessage(e)).arg(number),
                    MsgStyle::Critical);
    return false;
  }
  s.LedgerBuffer = posted;
  shownAccount_ = posted;
  showAccount(posted);
  markShown();
  QLineEdit* field = posting.column == EntryColumn::Charge ? txtarlDebit[line - 1] : txtarlCredit[line - 1];
  field->setFocus(Qt::OtherFocusReason);
  return true;
}

}  // namespace ledger
