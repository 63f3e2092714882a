// The account on screen and the ledger file: showing and storing the current account,
// stepping, adding, deleting, printing and closing.
#include "kit/field_problem.h"
#include "kit/file_errors.h"
#include "ledger/ledger_page.h"
#include "money/money_text.h"

namespace ledger {

namespace MsgStyle = kit::MsgStyle;

void LedgerPage::ShowCurrentRecordAR() { showAccountNumber(state().LedgerCurrentRecord); }

void LedgerPage::showAccountNumber(std::int32_t number) {
  shownWhole_ = false;
  kit::FormState& s = state();
  bool whole = false;
  const records::LedgerRecord account = book().read<records::LedgerRecord>(number, whole);
  s.LedgerBuffer = account;
  s.LedgerCurrentRecord = number;
  shownAccount_ = account;
  showAccount(s.LedgerBuffer);
  window().setCaption(QString::fromStdString(money::RecordCounterText(number, s.LedgerLastRecord)));
  // Showing writes nothing, but a record the file did not hold whole (beyond its end, as
  // an empty ledger's first account, or cut short) is written as it was read.
  if (!whole) storeRecord(number, s.LedgerBuffer);
  markShown();
  shownWhole_ = true;
}

void LedgerPage::SaveCurrentRecordAR() {
  kit::FormState& s = state();
  book();  // the page's own book, or error 52
  if (!holdsEdits()) return;  // an account only shown keeps its bytes
  // Every field is converted before anything is written: a field that cannot be stored
  // leaves the buffer and the file as they were.
  const records::LedgerRecord account = accountFromFields();
  storeRecord(s.LedgerCurrentRecord, account);
  s.LedgerBuffer = account;
  shownAccount_ = account;
  markShown();
}

void LedgerPage::cmdarNew_Click() {
  if (!tryStoring([this] { SaveCurrentRecordAR(); })) return;
  kit::FormState& s = state();
  const std::int32_t added = s.LedgerLastRecord + 1;
  s.LedgerBuffer = records::LedgerRecord{};
  storeRecord(added, s.LedgerBuffer);
  s.LedgerLastRecord = added;
  s.LedgerCurrentRecord = added;
  ShowCurrentRecordAR();
  txtarlName->setFocus();
}

void LedgerPage::cmdarNext_Click() {
  const kit::FormState& s = state();
  const auto store = [this] { SaveCurrentRecordAR(); };
  const auto show = [this](std::int32_t n) { showAccountNumber(n); };
  if (!stepRecord(+1, s.LedgerCurrentRecord, s.LedgerLastRecord, store, show)) return;
  txtarlName->setFocus();
}

void LedgerPage::cmdarPrevious_Click() {
  const kit::FormState& s = state();
  const auto store = [this] { SaveCurrentRecordAR(); };
  const auto show = [this](std::int32_t n) { showAccountNumber(n); };
  if (!stepRecord(-1, s.LedgerCurrentRecord, s.LedgerLastRecord, store, show)) return;
  txtarlName->setFocus();
}

void LedgerPage::cmdarDelete_Click() {
  if (ui().messageBox(tr("Delete This Record?"), MsgStyle::YesNo) != kit::Answer::Yes) return;
  kit::FormState& s = state();
  const auto after = deleteFromBook(s.LedgerCurrentRecord, s.LedgerLastRecord, records::LedgerRecord{}.encode());
  if (!after) return;
  s.LedgerCurrentRecord = after->current;
  s.LedgerLastRecord = after->last;
  showAfterDelete([this] { ShowCurrentRecordAR(); });
}

void LedgerPage::cmdarClose_Click() {
  if (!tryStoring([this] { SaveCurrentRecordAR(); })) return;
  // The account is stored; once its file is closed no field handler may try to store it
  // again while the tab goes away.
  const kit::FocusGate::Suspend quiet(window().focusGate());
  state().Files.close(bookNumber());
  releaseBook();
  window().SelectFrontTab();
}

void LedgerPage::setRecordActionsEnabled(bool enabled) {
  for (QPushButton* b : {cmdarPrevious, cmdarNew, cmdarNext, cmdarDelete, cmdarClose}) b->setEnabled(enabled);
}

void LedgerPage::cmdarPrint_Click() {
  constexpr int PrinterError = 482;
  if (!ui().printWindowImage(window().widget())) ui().messageBox(kit::FileErrorMessage(PrinterError), MsgStyle::Critical);
}

}  // namespace ledger
