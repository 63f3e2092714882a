/*
 * Turns an exception caught at the edge of a handler into a text and a critical message box. The
 * stored exception is rethrown and matched by type, and the first fitting clause wins, so a clause
 * for a type derived from std::exception must stand above that one.
 */
#include "kit/handler_guard.h"

#include "kit/file_errors.h"
#include "money/currency.h"
#include "records/file_error.h"

namespace kit {

QString UnhandledErrorMessage(std::exception_ptr error) noexcept {
  QString message;
  try {
    // The pointer must hold an exception: rethrowing a null one is undefined.
    std::rethrow_exception(error);
  } catch (const records::FileError& e) {
    message = FileErrorMessage(e);
  } catch (const money::MoneyError& e) {
    message = e.kind() == money::MoneyErrorKind::Overflow ? QStringLiteral("Overflow")
                                                          : QStringLiteral("Type mismatch");
  } catch (const std::exception& e) {
    message = QStringLiteral("Unexpected error: ") + QString::fromUtf8(e.what());
  } catch (...) {
    message = QStringLiteral("Unexpected error");
  }
  return message;
}

void ShowUnhandledError(Ui& ui, std::exception_ptr error) noexcept {
  const QString message = UnhandledErrorMessage(error);
  try {
    ui.messageBox(message, MsgStyle::Critical);
  } catch (...) {
    // Nothing more can be done: the message box itself failed.
  }
}

}  // namespace kit
