// The last line of defence of every handler: a file or money error that a handler did not
// deal with itself is shown to the user and ends that handler, never the program (Qt
// cannot carry an exception out of an event).
#pragma once

#include <exception>

#include "kit/ui.h"

namespace kit {

// The message for an error caught from a handler: the file-error message for a file
// error, a plain description for a money error or anything else.
QString UnhandledErrorMessage(std::exception_ptr error) noexcept;
// Shows that message.
void ShowUnhandledError(Ui& ui, std::exception_ptr error) noexcept;

// Runs `body`; returns false when it ended with an error, which has then been shown.
template <class Body>
bool Guarded(Ui& ui, Body&& body) noexcept {
  try {
    body();
    return true;
  } catch (...) {
    ShowUnhandledError(ui, std::current_exception());
    return false;
  }
}

}  // namespace kit
