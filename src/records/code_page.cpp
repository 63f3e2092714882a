#include "records/code_page.h"

#include <unicode/ucnv.h>
#include <unicode/utf8.h>

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <stdexcept>

namespace records {
namespace {

constexpr char Unmappable = '?';

// Both directions of the code page, read from ICU's converter once. Windows-1252 leaves
// 0x81, 0x8D, 0x8F, 0x90 and 0x9D undefined; ICU maps them to the C1 controls of the same
// number and back, which keeps every byte of a record file exact through text and back.
struct CodePageTables {
  struct Utf8 {
    char bytes[3];
    std::uint8_t length;
  };
  std::array<Utf8, 256> decode{};
  std::array<std::int16_t, 0x10000> encode{};  // BMP code point -> byte, -1 when none

  CodePageTables() {
    encode.fill(-1);
    UErrorCode status = U_ZERO_ERROR;
    UConverter* converter = ucnv_open("windows-1252", &status);
    if (U_FAILURE(status)) throw std::runtime_error("ICU has no windows-1252 converter");
    ucnv_setToUCallBack(converter, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    ucnv_setFromUCallBack(converter, UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    for (int b = 0; b < 256; ++b) {
      const char in = static_cast<char>(b);
      UChar unit[4];
      status = U_ZERO_ERROR;
      const int32_t units = ucnv_toUChars(converter, unit, 4, &in, 1, &status);
      // A byte ICU cannot decode stays the code point of the same number (as above).
      const UChar cp = (U_FAILURE(status) || units != 1 || U16_IS_SURROGATE(unit[0])) ? UChar(b) : unit[0];
      Utf8& out = decode[b];
      int32_t length = 0;
      U8_APPEND_UNSAFE(reinterpret_cast<std::uint8_t*>(out.bytes), length, cp);  // BMP: at most 3 bytes
      out.length = static_cast<std::uint8_t>(length);

      // The way back as ICU encodes it; if ICU had no answer the byte maps to itself.
      char back = static_cast<char>(b);
      status = U_ZERO_ERROR;
      if (ucnv_fromUChars(converter, &back, 1, &cp, 1, &status) != 1 || U_FAILURE(status)) back = static_cast<char>(b);
      if (encode[cp] < 0) encode[cp] = static_cast<std::uint8_t>(back);
    }
    ucnv_close(converter);
  }
};

const CodePageTables& Tables() {
  static const CodePageTables tables;
  return tables;
}

}  // namespace

std::string ToCodePage(std::string_view utf8) {
  const auto& tables = Tables();
  std::string out;
  out.reserve(utf8.size());
  const auto* s = reinterpret_cast<const std::uint8_t*>(utf8.data());
  const auto length = static_cast<std::ptrdiff_t>(utf8.size());
  std::ptrdiff_t i = 0;
  while (i < length) {
    // Plain ASCII is the same byte in the code page, as in FromCodePage.
    if (s[i] < 0x80) {
      out += static_cast<char>(s[i++]);
      continue;
    }
    UChar32 c;
    // Ill-formed sequences come back negative, one per maximal invalid part.
    U8_NEXT(s, i, length, c);
    if (c < 0 || c > 0xFFFF || tables.encode[c] < 0) {
      out += Unmappable;
    } else {
      out += static_cast<char>(tables.encode[c]);
    }
  }
  return out;
}

std::string FromCodePage(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 2);
  AppendFromCodePage(out, bytes);
  return out;
}

void AppendFromCodePage(std::string& out, std::string_view bytes) {
  // Room for the longest UTF-8 first, written through a pointer and cut to what was
  // written: a byte costs a store or a table copy, not a growing string's checks.
  const std::size_t start = out.size();
  out.resize(start + 3 * bytes.size());
  char* const end = WriteFromCodePage(out.data() + start, bytes);
  out.resize(static_cast<std::size_t>(end - out.data()));
}

char* WriteFromCodePage(char* at, std::string_view bytes) {
  const auto& tables = Tables();
  const char* from = bytes.data();
  const char* const end = from + bytes.size();
  const auto decode = [&](unsigned char b) {
    const auto& u = tables.decode[b];
    std::memcpy(at, u.bytes, sizeof u.bytes);  // all three: a fixed copy, the rest overwritten or cut
    at += u.length;
  };
  if constexpr (std::endian::native == std::endian::little) {
    // Most texts are plain ASCII, which is the same byte in UTF-8: eight bytes go at a
    // time, up to the first that is not ASCII. Eight bytes written where fewer count stay
    // within the room: three bytes are left for each byte still to read, eight or more.
    while (end - from >= 8) {
      std::uint64_t word;
      std::memcpy(&word, from, 8);
      std::memcpy(at, &word, 8);
      const std::uint64_t high = word & 0x8080808080808080ULL;
      if (high == 0) {
        at += 8;
        from += 8;
        continue;
      }
      const auto ascii = static_cast<std::size_t>(std::countr_zero(high) / 8);
      at += ascii;
      from += ascii;
      decode(static_cast<unsigned char>(*from++));
    }
  }
  while (from < end) {
    const auto b = static_cast<unsigned char>(*from++);
    if (b < 0x80) {
      *at++ = static_cast<char>(b);
      continue;
    }
    decode(b);
  }
  return at;
}

}  // namespace records
