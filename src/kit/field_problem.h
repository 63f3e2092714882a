// Reporting a field whose text cannot be stored (an amount that is not a number, a value
// beyond its range): the record is not written, the user's text stays, a message names
// the field, and the focus goes back into it with its text selected.
#pragma once

#include <QLineEdit>
#include <QString>
#include <stdexcept>

#include "kit/lost_focus.h"
#include "kit/ui.h"
#include "money/currency.h"

namespace kit {

// Raised by a save procedure before it writes anything.
class FieldProblem : public std::runtime_error {
 public:
  FieldProblem(QLineEdit* field, QString reason)
      : std::runtime_error("field cannot be stored"), field_(field), reason_(std::move(reason)) {}
  QLineEdit* field() const noexcept { return field_; }
  const QString& reason() const noexcept { return reason_; }
  // "Charges, line 2: " and the reason; the field's accessible name says which field.
  QString message() const;

 private:
  QLineEdit* field_;
  QString reason_;
};

// Common reasons.
QString NotAnAmountReason();        // empty or not a number
QString AmountTooLargeReason();     // beyond the money range
QString WholeNumberRangeReason();   // no whole number, or beyond -32768 to 32767
QString NotARateReason();           // a tax rate that is not a number
// The reason for a money text that failed to convert: too large, or not an amount.
QString AmountReason(money::MoneyErrorKind kind);

// Shows the problem (exclamation icon) and sends the focus back into the field without
// running any lost-focus handler on the way; the move that was leaving the field then
// does not act (lost_focus.h). While the gate collects, the problem is kept for the one
// who asked for the departure instead of shown.
void ReportFieldProblem(Ui& ui, const FocusGate& gate, const FieldProblem& problem);

}  // namespace kit
