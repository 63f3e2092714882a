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
  records::RecordFile& file = book();
  const InvoiceRecord record = file.read<InvoiceRecord>(number);
  s.InvoiceCurrentRecord = number;
  s.InvoiceBuffer = record;
  FillFields(*this, s.InvoiceBuffer, s.Money);
  subtotal();
  if (window().currentTab() == kit::Tab::Invoices) {
    window().setCaption(QString::fromStdString(money::RecordCounterText(s.InvoiceCurrentRecord, s.InvoiceLastRecord)));
  }
  // The record goes back as it was read; one that lay beyond the end is created.
  file.write(s.InvoiceCurrentRecord, s.InvoiceBuffer);
}

void InvoicePage::SaveCurrentRecord() {
  kit::FormState& s = state();
  records::RecordFile& file = book();
  // The whole record first: a field that cannot be stored stops the save before the
  // buffer or the file changes.
  const InvoiceRecord record = RecordFromFields(*this, s.Money);
  s.InvoiceBuffer = record;
  file.write(s.InvoiceCurrentRecord, s.InvoiceBuffer);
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
  book().write(last, s.InvoiceBuffer);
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
