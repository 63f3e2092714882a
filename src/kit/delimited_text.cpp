#include "kit/delimited_text.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "kit/decimal_digits.h"
#include "records/code_page.h"

namespace kit {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// "digits.dd".
bool IsUnsignedTwoDecimals(std::string_view text) {
  if (text.size() < 4 || text[text.size() - 3] != '.') return false;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (i != text.size() - 3 && !IsDigit(text[i])) return false;
  return true;
}

// "-?digits.dd": what the "0.00" pattern writes.
bool IsPlainTwoDecimals(std::string_view text) {
  if (text.starts_with('-')) text.remove_prefix(1);
  return IsUnsignedTwoDecimals(text);
}

// Spreadsheets run a cell starting with one of these as a formula.
bool LooksLikeFormula(std::string_view text) {
  if (text.empty()) return false;
  switch (text.front()) {
    case '=': case '+': case '-': case '@': case '\t': case '\r': return true;
    default: return false;
  }
}

constexpr char DigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// The longest decimal separator an amount is written with straight into the text.
constexpr std::size_t LongestDirectSeparator = 8;

// The room a whole number's field takes at most: a separator and 20 digits.
constexpr std::size_t NumberRoom = 24;
// The longest amount written straight into the text: a minus, 15 digits, the decimal
// separator (copied as all eight bytes it may have) and two decimals, rounded up.
constexpr std::size_t LongestAmount = 32;
// The room an amount's field takes: a separator and the longest amount.
constexpr std::size_t AmountRoom = 1 + LongestAmount;

// Writes the digits of `value` to end just before `end`, two a step.
template <class Unsigned>
void WriteDigitsOf(char* end, Unsigned value) noexcept {
  while (value >= 100) {
    const auto pair = static_cast<std::size_t>(value % 100) * 2;
    value /= 100;
    *--end = DigitPairs[pair + 1];
    *--end = DigitPairs[pair];
  }
  if (value >= 10) {
    *--end = DigitPairs[value * 2 + 1];
    *--end = DigitPairs[value * 2];
  } else {
    *--end = static_cast<char>('0' + value);
  }
}

void WriteDigits(char* end, std::uint64_t value) noexcept {
  // Most numbers fit 32 bits, whose division by 100 is the cheaper.
  if (value <= UINT32_MAX) return WriteDigitsOf(end, static_cast<std::uint32_t>(value));
  WriteDigitsOf(end, value);
}

}  // namespace

DelimitedFormat CommaFile() { return {',', ".", ";\t"}; }

DelimitedFormat SemicolonFile(std::string decimalSeparator) { return {';', std::move(decimalSeparator), ",\t"}; }

DelimitedText::DelimitedText(DelimitedFormat format)
    : format_(std::move(format)), decimalPoint_(format_.decimalSeparator == ".") {
  for (std::size_t b = 0x80; b < asks_.size(); ++b) asks_[b] = BeyondAscii;
  for (const char c : format_.alsoQuoted + format_.separator + "\"\r\n") asks_[static_cast<unsigned char>(c)] |= AsksForQuotes;
  amountsBare_ = format_.decimalSeparator.size() <= LongestDirectSeparator && !asksForQuotes(format_.decimalSeparator) &&
                 !asksForQuotes("-0123456789");
  onlyAsciiAsksForQuotes_ = std::none_of(asks_.begin() + 0x80, asks_.end(), [](unsigned char asks) { return asks & AsksForQuotes; });
  digitsBare_ = !asksForQuotes("0123456789");
  apostropheBare_ = !asksForQuotes("'");
  std::string quoteBytes;  // each once
  for (std::size_t b = 0; b < asks_.size(); ++b)
    if (asks_[b] & AsksForQuotes) quoteBytes += static_cast<char>(b);
  fewQuoteBytes_ = quoteBytes.size() <= quoteBlocks_.size();  // never none: the quote and the line ends
  if (fewQuoteBytes_) {
    for (std::size_t i = 0; i < quoteBlocks_.size(); ++i) quoteBlocks_[i].fill(quoteBytes[i % quoteBytes.size()]);
  }
  if (!decimalPoint_ && format_.decimalSeparator.size() <= LongestDirectSeparator) {
    format_.decimalSeparator.copy(decimal_.data(), decimal_.size());
  }
}

unsigned DelimitedText::copyScanned(char* to, const char* from, std::size_t size) const noexcept {
#if defined(__SSE2__)
  // Sixteen bytes at a time, compared with each byte asking for quotes at once. A field
  // that is not a whole number of blocks ends with a block that overlaps the one before:
  // its bytes are looked at twice, and copied twice alike, but no byte outside it is read.
  if (fewQuoteBytes_ && size >= 8) {
    const auto* quoteBlocks = reinterpret_cast<const __m128i*>(quoteBlocks_.data());
    __m128i seen = _mm_setzero_si128();
    __m128i quotes = _mm_setzero_si128();
    const auto look = [&](__m128i block) {
      seen = _mm_or_si128(seen, block);
      const __m128i a = _mm_or_si128(_mm_cmpeq_epi8(block, quoteBlocks[0]), _mm_cmpeq_epi8(block, quoteBlocks[1]));
      const __m128i b = _mm_or_si128(_mm_cmpeq_epi8(block, quoteBlocks[2]), _mm_cmpeq_epi8(block, quoteBlocks[3]));
      const __m128i c = _mm_or_si128(_mm_cmpeq_epi8(block, quoteBlocks[4]), _mm_cmpeq_epi8(block, quoteBlocks[5]));
      const __m128i d = _mm_or_si128(_mm_cmpeq_epi8(block, quoteBlocks[6]), _mm_cmpeq_epi8(block, quoteBlocks[7]));
      quotes = _mm_or_si128(quotes, _mm_or_si128(_mm_or_si128(a, b), _mm_or_si128(c, d)));
    };
    if (size >= 16) {
      std::size_t i = 0;
      for (; i + 16 <= size; i += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i), block);
        look(block);
      }
      if (i < size) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + size - 16));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + size - 16), block);
        look(block);
      }
    } else {
      // 8 to 15 bytes: the first eight and the last eight, side by side in one block.
      const __m128i first = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(from));
      const __m128i last = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(from + size - 8));
      _mm_storel_epi64(reinterpret_cast<__m128i*>(to), first);
      _mm_storel_epi64(reinterpret_cast<__m128i*>(to + size - 8), last);
      look(_mm_unpacklo_epi64(first, last));
    }
    return (_mm_movemask_epi8(quotes) != 0 ? AsksForQuotes : 0u) | (_mm_movemask_epi8(seen) != 0 ? BeyondAscii : 0u);
  }
#endif
  unsigned asks = 0;
  for (std::size_t i = 0; i < size; ++i) {
    to[i] = from[i];
    asks |= asks_[static_cast<unsigned char>(from[i])];
  }
  return asks;
}

bool DelimitedText::asksForQuotes(std::string_view field) const noexcept {
  // Every byte looked up, no early exit: few texts ask for quotes, and a loop without a
  // branch per byte runs the common case at a few instructions a byte.
  bool any = false;
  for (const char c : field) any |= (asks_[static_cast<unsigned char>(c)] & AsksForQuotes) != 0;
  return any;
}

void DelimitedText::put(std::string_view prefix, std::string_view field) {
  if (!asksForQuotes(prefix) && !asksForQuotes(field)) {
    out_.append(prefix.data(), prefix.size());
    out_.append(field.data(), field.size());
    return;
  }
  out_ += '"';
  out_ += prefix;
  for (const char c : field) {
    if (c == '"') out_ += '"';
    out_ += c;
  }
  out_ += '"';
}

void DelimitedText::text(std::string_view utf8) {
  // The field is copied into the row as it is scanned, with its separator and the
  // apostrophe of a formula, and kept unless it asks for quotes.
  if (char* const at = room(utf8.size() + 2)) {
    const bool formula = LooksLikeFormula(utf8);
    char* const field = textFieldAt(at, formula);
    if ((copyScanned(field, utf8.data(), utf8.size()) & AsksForQuotes) == 0 && (!formula || apostropheBare_))
      return keepFieldTo(field + utf8.size());
  }
  quotedText(utf8);
}

void DelimitedText::quotedText(std::string_view utf8) {
  settle();
  beginField();
  if (LooksLikeFormula(utf8)) return put(std::string_view("'", 1), utf8);
  if (asksForQuotes(utf8)) return put({}, utf8);
  out_.append(utf8.data(), utf8.size());
}

void DelimitedText::codePageText(std::string_view bytes) {
  // As text(), with room for the UTF-8 of every byte (three bytes at most).
  if (char* const at = room(3 * bytes.size() + 2)) {
    const bool formula = LooksLikeFormula(bytes);
    char* const field = textFieldAt(at, formula);
    const unsigned asks = copyScanned(field, bytes.data(), bytes.size());
    if (!formula || apostropheBare_) {
      // ASCII is the same bytes in UTF-8: most texts go on as they lie in the record.
      char* end = asks == 0 ? field + bytes.size() : nullptr;
      // A byte beyond ASCII becomes UTF-8 bytes beyond ASCII, which neither start a formula
      // nor ask for quotes: a text whose ASCII bytes ask for nothing is converted straight
      // into the row.
      if (asks == BeyondAscii && onlyAsciiAsksForQuotes_) end = records::WriteFromCodePage(field, bytes);
      if (end) return keepFieldTo(end);
    }
  }
  quotedCodePageText(bytes);
}

void DelimitedText::quotedCodePageText(std::string_view bytes) {
  if (records::IsAscii(bytes)) return quotedText(bytes);
  scratch_.clear();
  records::AppendFromCodePage(scratch_, bytes);
  quotedText(scratch_);
}

void DelimitedText::number(std::int64_t value) {
  if (value < 0 || !digitsBare_) {  // a minus starts a formula
    char digits[24];
    return text(std::string_view(digits, static_cast<std::size_t>(std::to_chars(digits, digits + sizeof digits, value).ptr - digits)));
  }
  char* at = startField(room(NumberRoom));  // never null: row_ holds more
  const auto magnitude = static_cast<std::uint64_t>(value);
  at += DigitCount(magnitude);
  WriteDigits(at, magnitude);
  rowLength_ = static_cast<std::size_t>(at - row_);
}

void DelimitedText::amount(std::string_view plainNumber) {
  settle();
  beginField();
  const std::size_t point = plainNumber.find('.');
  if (point == std::string_view::npos || decimalPoint_) {
    put("", plainNumber);
    return;
  }
  std::string number(plainNumber.substr(0, point));
  number += format_.decimalSeparator;
  number += plainNumber.substr(point + 1);
  put("", number);
}

void DelimitedText::amount(money::Currency value) {
  const std::int64_t raw = value.raw();
  const std::uint64_t magnitude = raw < 0 ? 0 - static_cast<std::uint64_t>(raw) : static_cast<std::uint64_t>(raw);
  const std::uint64_t cents = (magnitude + 50) / 100;  // halves away from zero (no overflow: at most 2^63 + 50)
  if (!amountsBare_) {
    char digits[32];
    char* at = digits;
    if (raw < 0 && cents != 0) *at++ = '-';
    at = std::to_chars(at, digits + sizeof digits, cents / 100).ptr;
    *at++ = '.';
    *at++ = static_cast<char>('0' + cents % 100 / 10);
    *at++ = static_cast<char>('0' + cents % 10);
    return amount(std::string_view(digits, static_cast<std::size_t>(at - digits)));
  }
  // Digits, a minus and this decimal separator never ask for quotes: the field is written
  // straight into the row.
  char* at = startField(room(AmountRoom));  // never null: row_ holds more
  if (lastAmountLength_ != 0 && raw == lastAmount_) {
    // The same amount again (the journal's debit and credit): its bytes copied, a fixed
    // length through a copy of its own, as the two may overlap.
    char field[LongestAmount];
    std::memcpy(field, row_ + lastAmountAt_, sizeof field);
    std::memcpy(at, field, sizeof field);
    rowLength_ = static_cast<std::size_t>(at + lastAmountLength_ - row_);
    return;
  }
  lastAmount_ = raw;
  lastAmountAt_ = static_cast<std::size_t>(at - row_);
  if (raw < 0 && cents != 0) *at++ = '-';
  const std::uint64_t whole = cents / 100;
  at += DigitCount(whole);
  WriteDigits(at, whole);
  if (decimalPoint_) {
    *at++ = '.';
  } else {
    std::memcpy(at, decimal_.data(), decimal_.size());
    at += format_.decimalSeparator.size();
  }
  const auto hundredths = static_cast<std::size_t>(cents % 100) * 2;
  *at++ = DigitPairs[hundredths];
  *at++ = DigitPairs[hundredths + 1];
  rowLength_ = static_cast<std::size_t>(at - row_);
  lastAmountLength_ = rowLength_ - lastAmountAt_;
}

void DelimitedText::endRow() {
  char* const at = room(2);  // never null: row_ holds more
  at[0] = '\r';
  at[1] = '\n';
  rowLength_ = static_cast<std::size_t>(at + 2 - row_);
  rowStarted_ = false;
  if (take_ && out_.size() + rowLength_ >= pieceSize_) flush();
}

void DelimitedText::handPiecesTo(std::function<void(std::string& piece)> take, std::size_t pieceSize) {
  take_ = std::move(take);
  pieceSize_ = pieceSize;
  out_.reserve(pieceSize + pieceSize / 4);  // a row more fits without growing
}

void DelimitedText::flush() {
  if (!take_) return;
  settle();
  if (out_.empty()) return;
  take_(out_);
  out_.clear();
  out_.reserve(pieceSize_ + pieceSize_ / 4);
}

std::optional<std::string> AmountAsPlainNumber(std::string_view cell, const money::MoneyLocale& locale) {
  if (cell.empty()) return std::nullopt;
  // The journal's "$0.00" form reads the same in every locale: a full stop before two
  // decimals and no grouping, which a decimal-comma locale would misread.
  std::string_view rest = cell;
  std::string sign;
  if (rest.starts_with('-')) {
    sign = "-";
    rest.remove_prefix(1);
  }
  if (rest.starts_with('$') && IsUnsignedTwoDecimals(rest.substr(1))) return sign + std::string(rest.substr(1));
  std::string plain = money::FormatText(cell, "0.00", locale);
  // A text that reads as no number comes back unchanged.
  if (!IsPlainTwoDecimals(plain)) return std::nullopt;
  return plain;
}

std::string WithDefaultExtension(std::string_view path, std::string_view extension) {
  const std::size_t slash = path.find_last_of('/');
  const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  const std::size_t dot = name.find_last_of('.');
  std::string result(path);
  // A leading dot names a hidden file, not an extension; a trailing one asks for it.
  if (dot != std::string_view::npos && dot > 0 && dot + 1 < name.size()) return result;
  if (name.empty() || name.back() != '.') result += '.';
  result += extension;
  return result;
}

}  // namespace kit
