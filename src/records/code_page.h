// The single-byte code page of the record files' text fields: Windows-1252.
//
// Conversion tables are built once from ICU's converter; the calls themselves only look
// up tables. A character outside the code page (or a byte that is not valid UTF-8) is
// stored as '?'.
#pragma once

#include <string>
#include <string_view>

namespace records {

// UTF-8 to Windows-1252, one byte per character.
std::string ToCodePage(std::string_view utf8);

// Windows-1252 to UTF-8.
std::string FromCodePage(std::string_view bytes);
// The same, appended to `out` (a buffer used again for text after text allocates no more).
void AppendFromCodePage(std::string& out, std::string_view bytes);

}  // namespace records
