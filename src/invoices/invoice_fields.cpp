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
  State validate(QString& input, int&) const override { return input.size() <= maxChars_ ? Acceptable : Invalid; }

 private:
  int maxChars_;
};

template <std::size_t N>
void Store(const QLineEdit* field, records::FixedText<N>& target) {
  target.assign(Text(field));
}

std::int16_t StoreUnits(QLineEdit* field, const money::MoneyLocale& locale) {
  const std::optional<std::int16_t> units = UnitsFromText(Text(field), locale);
  if (!units) throw kit::FieldProblem(field, kit::WholeNumberRangeReason());
  return *units;
}

money::Currency StoreAmount(QLineEdit* field, const money::MoneyLocale& locale) {
  const std::optional<money::Currency> amount = AmountFromText(Text(field), locale);
  if (!amount) throw kit::FieldProblem(field, kit::AmountTooLargeReason());
  return *amount;
}

}  // namespace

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

records::InvoiceRecord RecordFromFields(const InvoicePage& page, const money::MoneyLocale& locale) {
  records::InvoiceRecord record;
  Store(page.txtsiInvoice, record.InvoiceNumber);
  Store(page.txtsiDate, record.InvoiceDate);
  Store(page.txtsiName, record.CustomerName);
  Store(page.txtsiAddress, record.Address);
  Store(page.txtsiCity, record.City);
  Store(page.txtsiState, record.State);
  Store(page.txtsiZip, record.Zip);
  for (int n = 0; n < LineCount; ++n) {
    records::InvoiceLine& line = record.Lines[n];
    Store(page.lineDate[n], line.LineDate);
    Store(page.lineDesc[n], line.Description);
    line.Units = StoreUnits(page.lineUnits[n], locale);
    line.Price = StoreAmount(page.linePrice[n], locale);
    line.LineTotal = StoreAmount(page.lineTotal[n], locale);
  }
  record.Subtotal = StoreAmount(page.txtsiSubtotal, locale);
  record.SalesTax = StoreAmount(page.txtsiTax, locale);
  record.InvoiceTotal = StoreAmount(page.txtsiTotal, locale);
  return record;
}

void LimitTyping(QLineEdit* field, int maxChars) { field->setValidator(new TypingLimit(maxChars, field)); }

}  // namespace invoices
