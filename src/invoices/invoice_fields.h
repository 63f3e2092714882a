// Moving an invoice between its record and the fields of the "Sales Invoices" tab.
#pragma once

#include <QLineEdit>

#include "money/money_text.h"
#include "records/layouts.h"

namespace invoices {

class InvoicePage;

// Fills the invoice's fields from `record`, head first, then each line's date,
// description, units, price and total, then subtotal, tax and total: texts without their
// padding blanks, units as a whole number, money as its plain decimal text. The tax rate
// is no part of the record and keeps its text.
void FillFields(InvoicePage& page, const records::InvoiceRecord& record, const money::MoneyLocale& locale);

// The record the fields stand for, read in the order they are filled: `shown`, the record
// as shown, with each field the user edited taken from its text: texts as typed, cut or
// padded to their width (a character outside the code page becomes '?'), units and money
// by their rules (invoice_arithmetic.h). A field not edited keeps its value in `shown` to
// the last byte. Raises kit::FieldProblem for the first field whose value cannot be
// stored; the fields are never changed.
records::InvoiceRecord RecordFromFields(const InvoicePage& page, const records::InvoiceRecord& shown,
                                        const money::MoneyLocale& locale);

// Limits what the user can type into `field` to `maxChars` characters, while a text the
// program shows there is never cut (QLineEdit::setMaxLength would cut it, and with it a
// stored amount).
void LimitTyping(QLineEdit* field, int maxChars);

}  // namespace invoices
