// Posting a journal line into a ledger account, the same for a sale (a charge) and a
// cash receipt (a payment).
#include "kit/field_problem.h"
#include "kit/file_errors.h"
#include "kit/grid.h"
#include "kit/widgets.h"
#include "ledger/ledger_page.h"
#include "records/record_file.h"

namespace ledger {

namespace MsgStyle = kit::MsgStyle;

void LedgerPage::postFromJournal(kit::Grid& journal, EntryColumn column, const QString& amount) {
  kit::FormState& s = state();
  // An empty ledger holds no account here: no minimum of one.
  try {
    s.LedgerLastRecord = records::CountRecords(s.LedgerFileName, s.LedgerRecordLength, records::CountRule::Exact);
  } catch (const records::FileError& e) {
    ui().messageBox(kit::FileErrorMessage(e), MsgStyle::Critical);
    return;
  }

  // The mark is set before the question and stays whatever the answer.
  s.SelectedGridRow = journal.currentRow();
  journal.setText(s.SelectedGridRow, 4, QStringLiteral("X"));

  const QString answer = ui().inputBox(tr("Post to which record number"));
  const std::optional<std::int16_t> number = PostingRecordFromAnswer(answer.toStdString(), s.Money);
  if (number) s.PostingRecord = *number;
  if (!number || s.PostingRecord < 1 || s.PostingRecord > s.LedgerLastRecord) {
    ui().messageBox(tr("Incorrect Record Number"), MsgStyle::OkOnly);
    return;
  }

  // Entering the ledger tab opens the ledger and steps to the account, storing each
  // account it leaves; the fields then show the chosen account as stored.
  window().selectTab(kit::Tab::Ledger);
  // The entry may have refused the file (a wrong name) or stopped before it reached the
  // account; it has said why. The amount then goes nowhere.
  if (window().currentTab() != kit::Tab::Ledger || s.LedgerCurrentRecord != s.PostingRecord) return;
  receivePosting(column, amount);
}

void LedgerPage::receivePosting(EntryColumn column, const QString& amount) {
  LineTexts charges;
  LineTexts payments;
  for (int n = 0; n < LineCount; ++n) {
    charges[n] = kit::Text(txtarlDebit[n]);
    payments[n] = kit::Text(txtarlCredit[n]);
  }
  const FreeLine found = FirstFreeLine(charges, payments, state().Money);
  const auto fieldOf = [this](int line, EntryColumn c) {
    return c == EntryColumn::Charge ? txtarlDebit[line - 1] : txtarlCredit[line - 1];
  };
  if (found.unreadable) {
    const kit::FieldProblem problem(fieldOf(found.unreadable->line, found.unreadable->column),
                                    kit::AmountReason(found.problem));
    kit::ReportFieldProblem(ui(), window().focusGate(), problem);
    return;
  }
  if (found.line == 0) {
    // The account stays as shown; the user must not believe the amount went in.
    ui().messageBox(tr("Account %1 has no free line: nothing was posted.").arg(state().LedgerCurrentRecord),
                    MsgStyle::Exclamation);
    return;
  }
  // Nothing is stored yet: leaving the field stores the account with the amount.
  QLineEdit* field = fieldOf(found.line, column);
  field->setText(amount);
  field->setFocus(Qt::OtherFocusReason);
}

}  // namespace ledger
