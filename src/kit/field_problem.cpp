/*
 * Words the reasons a field cannot be stored, and hands a problem to the gate while it collects or
 * to a message box otherwise.
 */
#include "kit/field_problem.h"

namespace kit {

QString FieldProblem::message() const {
  return field_->accessibleName() + QStringLiteral(": ") + reason_;
}

QString NotAnAmountReason() { return QObject::tr("this is not an amount. Type a number such as 125.50."); }

QString AmountTooLargeReason() { return QObject::tr("this amount is too large to be stored."); }

// Only Overflow reads as too large; every other kind gets the general reason.
QString AmountReason(money::MoneyErrorKind kind) {
  return kind == money::MoneyErrorKind::Overflow ? AmountTooLargeReason() : NotAnAmountReason();
}

QString NotARateReason() { return QObject::tr("this is not a rate. Type a number such as 0.06 for 6 %."); }

QString WholeNumberRangeReason() { return QObject::tr("type a whole number from -32768 to 32767."); }

void ReportFieldProblem(Ui& ui, const FocusGate& gate, const FieldProblem& problem) {
  if (gate.collecting())
    gate.collect({problem.field(), problem.message()});
  else
    ui.messageBox(problem.message(), MsgStyle::Exclamation);
  // Runs in both cases: collecting puts off the message, not the return of the focus.
  gate.sendFocusBack(problem.field());
}

}  // namespace kit
