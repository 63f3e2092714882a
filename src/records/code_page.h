// The single-byte code page of the record files' text fields: Windows-1252.
//
// Conversion tables are built once from ICU's converter; the calls themselves only look
// up tables. A character outside the code page (or a byte that is not valid UTF-8) is
// stored as '?'.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace records {

// UTF-8 to Windows-1252, one byte per character.
std::string ToCodePage(std::string_view utf8);

// Whether every byte is ASCII, which reads the same in the code page and in UTF-8.
inline bool IsAscii(std::string_view bytes) noexcept {
  // Eight bytes at a time: a text field is a few words long.
  std::size_t i = 0;
  std::uint64_t high = 0;
  for (; i + 8 <= bytes.size(); i += 8) {
    std::uint64_t word;
    std::memcpy(&word, bytes.data() + i, 8);
    high |= word;
  }
  for (; i < bytes.size(); ++i) high |= static_cast<unsigned char>(bytes[i]);
  return (high & 0x8080808080808080ULL) == 0;
}

// Windows-1252 to UTF-8.
std::string FromCodePage(std::string_view bytes);
// The same, appended to `out` (a buffer used again for text after text allocates no more).
void AppendFromCodePage(std::string& out, std::string_view bytes);
// The same, written at `at`, which has room for 3 bytes per byte of `bytes` (the most its
// UTF-8 takes); returns the end of what was written. Bytes past it within that room may be
// overwritten.
char* WriteFromCodePage(char* at, std::string_view bytes);

}  // namespace records
