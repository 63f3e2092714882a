// Exports (the invoice's page, a list as CSV) write a file whole under the name the user
// chose, and the dialog asks before it replaces a file. They never replace a book: one of
// the books chosen in the Files menu, the company file, or any file of a book's kind
// (".iv", ".arl", ".cr"), open or not.
#pragma once

#include <QString>
#include <optional>
#include <string>

#include "kit/form_state.h"

namespace kit {

// Why `path` may not be written by an export ("it is one of the books; ..."), or nothing.
std::optional<QString> BookInTheWay(const FormState& state, const std::string& path);

}  // namespace kit
