/*
 * Carries an invoice between its record and the page's fields in both directions. Filling writes a
 * text for each member, while reading back starts from the record as shown and replaces only what
 * the user edited. The small helpers make that edited test themselves, so a value shown trimmed or
 * rounded does not flow back into the record. The two numeric ones also turn an unreadable text
 * into a kit::FieldProblem that carries the field.
 */
#include "invoices/invoice_fields.h"

#include <QValidator>

#include "invoices/invoice_arithmetic.h"
#include "invoices/invoice_page.h"
#include "kit/field_problem.h"
#include "kit/widgets.h"

namespace invoices {
namespace {

using kit::SetText;
using kit::Text;

// Refuses an edit that makes the text longer than the limit. A text set by the program
// is not edited, so it stays whole however long it is.
class TypingLimit : public QValidator {
 public:
  TypingLimit(int maxChars, QObject* parent) : QValidator(parent), maxChars_(maxChars) {}
  // Invalid, not Intermediate, because QLineEdit lets an Intermediate text stand. With a limit of
  // 5, "-1000" is accepted and "-10000" is not.
  State validate(QString& input, int&) const override { return input.size() <= maxChars_ ? Acceptable : Invalid; }

 private:
  int maxChars_;
};

template <std::size_t N>
void Store(const InvoicePage& page, const QLineEdit* field, records::FixedText<N>& target) {
  if (page.edited(field)) target.assign(Text(field));
}

void StoreUnits(const InvoicePage& page, QLineEdit* field, std::int16_t& target, const money::MoneyLocale& locale) {
  if (!page.edited(field)) return;
  // An emptied field gives 0 and is stored; "two" or "40000" gives nothing and throws before the
  // target changes.
  const std::optional<std::int16_t> units = UnitsFromText(Text(field), locale);
  if (!units) throw kit::FieldProblem(field, kit::WholeNumberRangeReason());
  target = *units;
}

void StoreAmount(const InvoicePage& page, QLineEdit* field, money::Currency& target, const money::MoneyLocale& locale) {
  // A stored price of 1.2345 shows as 1.23; reading it back without an edit would lose the last
  // two decimals.
  if (!page.edited(field)) return;
  try {
    target = AmountFromText(Text(field), locale);
  } catch (const money::MoneyError& e) {
    throw kit::FieldProblem(field, kit::AmountReason(e.kind()));
  }
}

}  // namespace

// The money texts set here are not final: showRecord calls subtotal() next, which recomputes the
// subtotal field and brings the amounts to two decimals.
void FillFields(InvoicePage& page, const records::InvoiceRecord& record, const money::MoneyLocale& locale) {
  SetText(page.txtsiInvoice, record.InvoiceNumber.trimmed());
  SetText(page.txtsiDate, record.InvoiceDate.trimmed());
  SetText(page.txtsiName, record.CustomerName.trimmed());
  SetText(page.txtsiAddress, record.Address.trimmed());
  SetText(page.txtsiCity, record.City.trimmed());
  SetText(page.txtsiState, record.State.trimmed());
  SetText(page.txtsiZip, record.Zip.trimmed());
  for (int n = 0; n < LineCount; ++n) {
    const records::InvoiceLine& line = record.Lines[n];
    SetText(page.lineDate[n], line.LineDate.trimmed());
    SetText(page.lineDesc[n], line.Description.trimmed());
    SetText(page.lineUnits[n], UnitsText(line.Units));
    SetText(page.linePrice[n], AmountText(line.Price, locale));
    SetText(page.lineTotal[n], AmountText(line.LineTotal, locale));
  }
  SetText(page.txtsiSubtotal, AmountText(record.Subtotal, locale));
  SetText(page.txtsiTax, AmountText(record.SalesTax, locale));
  SetText(page.txtsiTotal, AmountText(record.InvoiceTotal, locale));
}

records::InvoiceRecord RecordFromFields(const InvoicePage& page, const records::InvoiceRecord& shown,
                                        const money::MoneyLocale& locale) {
  // Working on a copy means that a throw halfway discards only the copy.
  records::InvoiceRecord record = shown;
  Store(page, page.txtsiInvoice, record.InvoiceNumber);
  Store(page, page.txtsiDate, record.InvoiceDate);
  Store(page, page.txtsiName, record.CustomerName);
  Store(page, page.txtsiAddress, record.Address);
  Store(page, page.txtsiCity, record.City);
  Store(page, page.txtsiState, record.State);
  Store(page, page.txtsiZip, record.Zip);
  for (int n = 0; n < LineCount; ++n) {
    records::InvoiceLine& line = record.Lines[n];
    Store(page, page.lineDate[n], line.LineDate);
    Store(page, page.lineDesc[n], line.Description);
    StoreUnits(page, page.lineUnits[n], line.Units, locale);
    StoreAmount(page, page.linePrice[n], line.Price, locale);
    StoreAmount(page, page.lineTotal[n], line.LineTotal, locale);
  }
  // These are taken from their fields, not recomputed from the lines just read.
  StoreAmount(page, page.txtsiSubtotal, record.Subtotal, locale);
  StoreAmount(page, page.txtsiTax, record.SalesTax, locale);
  StoreAmount(page, page.txtsiTotal, record.InvoiceTotal, locale);
  return record;
}

// setValidator takes no ownership, so the field is also made the validator's parent and deletes
// it.
void LimitTyping(QLineEdit* field, int maxChars) { field->setValidator(new TypingLimit(maxChars, field)); }

}  // namespace invoices
