// Moving through the invoice file: showing and storing the invoice on screen, and the
// buttons Previous, Next, New, Delete and Close.
#include "invoices/invoice_fields.h"
#include "invoices/invoice_page.h"
#include "kit/field_problem.h"
#include "kit/file_errors.h"
#include "records/file_table.h"

namespace invoices {

using records::InvoiceRecord;

void InvoicePage::ShowCurrentRecord() { showRecord(state().InvoiceCurrentRecord); }

void InvoicePage::showRecord(std::int32_t number) {
  kit::FormState& s = state();
  bool whole = false;
  const InvoiceRecord record = book().read<InvoiceRecord>(number, whole);
  s.InvoiceCurrentRecord = number;
  s.InvoiceBuffer = record;
  shownInvoice_ = record;
  FillFields(*this, s.InvoiceBuffer, s.Money);
  subtotal();
  if (window().currentTab() == kit::Tab::Invoices) {
    window().setCaption(QString::fromStdString(money::RecordCounterText(s.InvoiceCurrentRecord, s.InvoiceLastRecord)));
  }
  // Showing writes nothing, but a record the file did not hold whole (beyond its end, or
  // cut short) is written as it was read, so the book then holds it.
  if (!whole) storeRecord(s.InvoiceCurrentRecord, s.InvoiceBuffer);
  markShown();
}

void InvoicePage::SaveCurrentRecord() {
  kit::FormState& s = state();
  book();  // the page's own book, or error 52
  if (!holdsEdits()) return;  // an invoice only shown keeps its bytes
  // The whole record first: a field that cannot be stored stops the save before the
  // buffer or the file changes.
  const InvoiceRecord record = RecordFromFields(*this, shownInvoice_, s.Money);
  storeRecord(s.InvoiceCurrentRecord, record);
  s.InvoiceBuffer = record;
  shownInvoice_ = record;
  markShown();
}

void InvoicePage::cmdNext_Click() {
  const kit::FormState& s = state();
  const auto store = [this] { SaveCurrentRecord(); };
  const auto show = [this](std::int32_t n) { showRecord(n); };
  if (!stepRecord(+1, s.InvoiceCurrentRecord, s.InvoiceLastRecord, store, show)) return;
  txtsiInvoice->setFocus();
}

void InvoicePage::cmdPrevious_Click() {
  const kit::FormState& s = state();
  const auto store = [this] { SaveCurrentRecord(); };
  const auto show = [this](std::int32_t n) { showRecord(n); };
  if (!stepRecord(-1, s.InvoiceCurrentRecord, s.InvoiceLastRecord, store, show)) return;
  txtsiInvoice->setFocus();
}

void InvoicePage::cmdNew_Click() {
  if (!tryStoring([this] { SaveCurrentRecord(); })) return;
  kit::FormState& s = state();
  const std::int32_t last = s.InvoiceLastRecord + 1;
  s.InvoiceBuffer = InvoiceRecord{};
  storeRecord(last, s.InvoiceBuffer);
  s.InvoiceLastRecord = last;
  showRecord(last);
  txtsiInvoice->setFocus();
}

void InvoicePage::cmdDelete_Click() {
  if (ui().messageBox(tr("Delete This Record?"), kit::MsgStyle::YesNo) != kit::Answer::Yes) return;
  kit::FormState& s = state();
  // The shown invoice is not stored first: its edits go with it.
  const auto after = deleteFromBook(s.InvoiceCurrentRecord, s.InvoiceLastRecord, InvoiceRecord{}.encode());
  if (!after) return;
  s.InvoiceCurrentRecord = after->current;
  s.InvoiceLastRecord = after->last;
  showAfterDelete([this] { ShowCurrentRecord(); });
}

void InvoicePage::cmdClose_Click() {
  if (!tryStoring([this] { SaveCurrentRecord(); })) return;
  state().Files.close(bookNumber());
  releaseBook();
  window().SelectFrontTab();
}

}  // namespace invoices
