// A journal line arriving in the account shown: written into its first free line, the
// balances recomputed and the account stored at once.
#include "kit/field_problem.h"
#include "kit/file_errors.h"
#include "kit/widgets.h"
#include "ledger/ledger_balances.h"
#include "ledger/ledger_page.h"
#include "ledger/unposted_plan.h"
#include "records/file_error.h"

namespace ledger {

namespace MsgStyle = kit::MsgStyle;

bool LedgerPage::receivePosting(const Posting& posting) {
  kit::FormState& s = state();
  const std::int32_t number = s.LedgerCurrentRecord;
  LineTexts charges;
  LineTexts payments;
  for (int n = 0; n < LineCount; ++n) {
    charges[n] = kit::Text(txtarlDebit[n]);
    payments[n] = kit::Text(txtarlCredit[n]);
  }
  const FreeLine found = FirstFreeLine(charges, payments, s.Money);
  const auto fieldOf = [this](int line, EntryColumn c) {
    return c == EntryColumn::Charge ? txtarlDebit[line - 1] : txtarlCredit[line - 1];
  };
  if (found.unreadable) {
    const kit::FieldProblem problem(fieldOf(found.unreadable->line, found.unreadable->column),
                                    kit::AmountReason(found.problem));
    kit::ReportFieldProblem(ui(), window().focusGate(), problem);
    return false;
  }
  if (found.line == 0) {
    // The account stays as shown; the user must not believe the amount went in.
    ui().messageBox(tr("Account %1 has no free line: nothing was posted.").arg(number), MsgStyle::Exclamation);
    return false;
  }

  // The account as it will be stored, worked out before anything changes: the balances
  // by the ledger's own rule, which may refuse an amount too large.
  const records::LedgerRecord before = s.LedgerBuffer;
  bool stored = false;
  bool fits = true;
  const bool readable = tryStoring([&] {
    records::LedgerRecord posted;
    try {
      posted = WithPosting(accountFromFields(), found.line, posting);
    } catch (const BalanceOverflow&) {
      fits = false;
      return;
    }
    showAccount(posted);
    try {
      SaveCurrentRecordAR();
      stored = true;
      ShowCurrentRecordAR();
    } catch (const records::FileError& e) {
      if (!stored) {
        // Nothing reached the book: the account is shown as it is stored.
        s.LedgerBuffer = before;
        showAccount(before);
      }
      ui().messageBox(stored ? kit::FileErrorMessage(e)
                             : tr("%1: nothing was posted to account %2.").arg(kit::FileErrorMessage(e)).arg(number),
                      MsgStyle::Critical);
    }
  });
  if (!readable) return false;
  if (!fits) {
    ui().messageBox(tr("The amount would take the balance of account %1 beyond the largest amount: nothing was "
                       "posted.")
                        .arg(number),
                    MsgStyle::Exclamation);
    return false;
  }
  QLineEdit* field = fieldOf(found.line, posting.column);
  field->setFocus(Qt::OtherFocusReason);
  return stored;
}

}  // namespace ledger
