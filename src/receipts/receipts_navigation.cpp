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
  records::RecordFile& file = book();
  const CashReceiptRecord receipt = file.read<CashReceiptRecord>(number);
  s.ReceiptBuffer = receipt;
  s.ReceiptCurrentRecord = number;
  SetText(txtcrDate, receipt.ReceiptDate.trimmed());
  SetText(txtcrAccountCredited, receipt.AccountCredited.trimmed());
  SetText(txtcrInvoiceNumber, receipt.ReceiptInvoiceNumber.trimmed());
  SetText(txtcrArCredit, money::TextFromCurrency(receipt.ARCredit, locale));
  SetText(txtcrCashDebit, money::TextFromCurrency(receipt.CashDebit, locale));
  // The record goes back as it was read; one that lay beyond the end is created.
  file.write(number, s.ReceiptBuffer);
  SetText(txtcrArCredit, money::FormatText(Text(txtcrArCredit), "0.00", locale));
  SetText(txtcrCashDebit, money::FormatText(Text(txtcrCashDebit), "0.00", locale));
  if (window().currentTab() == kit::Tab::Receipts)
    window().setCaption(QString::fromStdString(money::RecordCounterText(number, s.ReceiptLastRecord)));
}

money::Currency ReceiptsPage::amountIn(QLineEdit* field) {
  // The leading-number rule: what does not begin with a number is 0, "1,250.00" is 1.
  // Only a number beyond the money range (1E16, 1E400) cannot be stored.
  try {
    return money::Currency::fromDouble(money::NumericValue(Text(field)));
  } catch (const money::MoneyError&) {
    throw kit::FieldProblem(field, kit::AmountTooLargeReason());
  }
}

CashReceiptRecord ReceiptsPage::receiptFromFields() {
  CashReceiptRecord receipt;
  receipt.ReceiptDate.assign(Text(txtcrDate));
  receipt.AccountCredited.assign(Text(txtcrAccountCredited));
  receipt.ReceiptInvoiceNumber.assign(Text(txtcrInvoiceNumber));
  receipt.ARCredit = amountIn(txtcrArCredit);
  receipt.CashDebit = amountIn(txtcrCashDebit);
  return receipt;
}

void ReceiptsPage::SaveCurrentRecordcr() {
  // The whole record first: a field that cannot be stored leaves the buffer and the file
  // as they were.
  const CashReceiptRecord receipt = receiptFromFields();
  kit::FormState& s = state();
  records::RecordFile& file = book();
  s.ReceiptBuffer = receipt;
  file.write(s.ReceiptCurrentRecord, s.ReceiptBuffer);
}

void ReceiptsPage::cmdNewcr_Click() {
  if (!tryStoring([this] { SaveCurrentRecordcr(); })) return;
  kit::FormState& s = state();
  const std::int32_t added = s.ReceiptLastRecord + 1;
  s.ReceiptBuffer = CashReceiptRecord{};
  book().write(added, s.ReceiptBuffer);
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
