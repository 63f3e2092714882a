// The receipt on screen and the receipts file: showing and storing the current receipt,
// stepping, adding, deleting and quitting.
#include "kit/field_problem.h"
#include "kit/widgets.h"
#include "money/money_text.h"
#include "receipts/receipts_page.h"

namespace receipts {

using kit::SetText;
using kit::Text;
using records::CashReceiptRecord;
namespace MsgStyle = kit::MsgStyle;

void ReceiptsPage::ShowCurrentRecordcr() { showReceipt(state().ReceiptCurrentRecord); }

void ReceiptsPage::showReceipt(std::int32_t number) {
  kit::FormState& s = state();
  const money::MoneyLocale& locale = s.Money;
  bool whole = false;
  const CashReceiptRecord receipt = book().read<CashReceiptRecord>(number, whole);
  s.ReceiptBuffer = receipt;
  s.ReceiptCurrentRecord = number;
  shownReceipt_ = receipt;
  SetText(txtcrDate, receipt.ReceiptDate.trimmed());
  SetText(txtcrAccountCredited, receipt.AccountCredited.trimmed());
  SetText(txtcrInvoiceNumber, receipt.ReceiptInvoiceNumber.trimmed());
  SetText(txtcrArCredit, money::TextFromCurrency(receipt.ARCredit, locale));
  SetText(txtcrCashDebit, money::TextFromCurrency(receipt.CashDebit, locale));
  // Showing writes nothing, but a record the file did not hold whole (beyond its end, or
  // cut short) is written as it was read, so the book then holds it.
  if (!whole) storeRecord(number, s.ReceiptBuffer);
  SetText(txtcrArCredit, money::FormatText(Text(txtcrArCredit), "0.00", locale));
  SetText(txtcrCashDebit, money::FormatText(Text(txtcrCashDebit), "0.00", locale));
  if (window().currentTab() == kit::Tab::Receipts)
    window().setCaption(QString::fromStdString(money::RecordCounterText(number, s.ReceiptLastRecord)));
  markShown();
}

money::Currency ReceiptsPage::amountIn(QLineEdit* field) {
  // As the field shows it: "1,250.00" is 1250, "($20.00)" is -20; a text that is no
  // amount (an empty field among them) or beyond the money range cannot be stored.
  try {
    return money::CurrencyFromShownText(Text(field), state().Money);
  } catch (const money::MoneyError& e) {
    throw kit::FieldProblem(field, kit::AmountReason(e.kind()));
  }
}

CashReceiptRecord ReceiptsPage::receiptFromFields() {
  CashReceiptRecord receipt = shownReceipt_;
  if (edited(txtcrDate)) receipt.ReceiptDate.assign(Text(txtcrDate));
  if (edited(txtcrAccountCredited)) receipt.AccountCredited.assign(Text(txtcrAccountCredited));
  if (edited(txtcrInvoiceNumber)) receipt.ReceiptInvoiceNumber.assign(Text(txtcrInvoiceNumber));
  if (edited(txtcrArCredit)) receipt.ARCredit = amountIn(txtcrArCredit);
  if (edited(txtcrCashDebit)) receipt.CashDebit = amountIn(txtcrCashDebit);
  return receipt;
}

void ReceiptsPage::SaveCurrentRecordcr() {
  kit::FormState& s = state();
  book();  // the page's own book, or error 52
  if (!holdsEdits()) return;  // a receipt only shown keeps its bytes
  // The whole record first: a field that cannot be stored leaves the buffer and the file
  // as they were.
  const CashReceiptRecord receipt = receiptFromFields();
  storeRecord(s.ReceiptCurrentRecord, receipt);
  s.ReceiptBuffer = receipt;
  shownReceipt_ = receipt;
  markShown();
}

void ReceiptsPage::cmdNewcr_Click() {
  if (!tryStoring([this] { SaveCurrentRecordcr(); })) return;
  kit::FormState& s = state();
  const std::int32_t added = s.ReceiptLastRecord + 1;
  s.ReceiptBuffer = CashReceiptRecord{};
  storeRecord(added, s.ReceiptBuffer);
  s.ReceiptLastRecord = added;
  showReceipt(added);
  txtcrDate->setFocus();
}

void ReceiptsPage::cmdNextAccount_Click() {
  const kit::FormState& s = state();
  const auto store = [this] { SaveCurrentRecordcr(); };
  const auto show = [this](std::int32_t n) { showReceipt(n); };
  if (!stepRecord(+1, s.ReceiptCurrentRecord, s.ReceiptLastRecord, store, show)) return;
  txtcrDate->setFocus();
}

void ReceiptsPage::cmdPreciouscr_Click() {
  const kit::FormState& s = state();
  const auto store = [this] { SaveCurrentRecordcr(); };
  const auto show = [this](std::int32_t n) { showReceipt(n); };
  if (!stepRecord(-1, s.ReceiptCurrentRecord, s.ReceiptLastRecord, store, show)) return;
  txtcrDate->setFocus();
}

void ReceiptsPage::cmdDeletecr_Click() {
  if (ui().messageBox(tr("Delete This Record?"), MsgStyle::YesNo) != kit::Answer::Yes) {
    txtcrAccountCredited->setFocus();
    return;
  }
  kit::FormState& s = state();
  // The shown receipt is not stored first: its edits go with it.
  const auto after = deleteFromBook(s.ReceiptCurrentRecord, s.ReceiptLastRecord, CashReceiptRecord{}.encode());
  if (!after) return;
  s.ReceiptCurrentRecord = after->current;
  s.ReceiptLastRecord = after->last;
  showAfterDelete([this] { ShowCurrentRecordcr(); });
}

void ReceiptsPage::cmdQuitCR_Click() {
  if (!tryStoring([this] { SaveCurrentRecordcr(); })) return;
  state().Files.close(bookNumber());
  releaseBook();
  window().SelectFrontTab();
}

}  // namespace receipts
