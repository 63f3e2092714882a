#include "kit/delimited_text.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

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

}  // namespace

DelimitedFormat CommaFile() { return {',', ".", ";\t"}; }

DelimitedFormat SemicolonFile(std::string decimalSeparator) { return {';', std::move(decimalSeparator), ",\t"}; }

DelimitedText::DelimitedText(DelimitedFormat format)
    : format_(std::move(format)), decimalPoint_(format_.decimalSeparator == ".") {
  for (const char c : format_.alsoQuoted + format_.separator + "\"\r\n") asksForQuotes_[static_cast<unsigned char>(c)] = true;
  amountsBare_ = format_.decimalSeparator.size() <= LongestDirectSeparator && !asksForQuotes(format_.decimalSeparator) &&
                 !asksForQuotes("-0123456789");
  onlyAsciiAsksForQuotes_ = std::none_of(asksForQuotes_.begin() + 0x80, asksForQuotes_.end(), [](bool asks) { return asks; });
}

bool DelimitedText::asksForQuotes(std::string_view field) const noexcept {
  // Every byte looked up, no early exit: few texts ask for quotes, and a loop without a
  // branch per byte runs the common case at a few instructions a byte.
  bool any = false;
  for (const char c : field) any |= asksForQuotes_[static_cast<unsigned char>(c)];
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
  beginField();
  if (LooksLikeFormula(utf8)) return put(std::string_view("'", 1), utf8);
  if (asksForQuotes(utf8)) return put({}, utf8);
  out_.append(utf8.data(), utf8.size());
}

void DelimitedText::codePageText(std::string_view bytes) {
  // ASCII is the same bytes in UTF-8: most texts go on as they lie in the record.
  if (records::IsAscii(bytes)) return text(bytes);
  // A byte beyond ASCII becomes UTF-8 bytes beyond ASCII, which neither start a formula nor
  // ask for quotes: a text whose ASCII bytes ask for nothing is converted straight into
  // the row.
  if (onlyAsciiAsksForQuotes_ && !LooksLikeFormula(bytes) && !asksForQuotes(bytes)) {
    beginField();
    records::AppendFromCodePage(out_, bytes);
    return;
  }
  scratch_.clear();
  records::AppendFromCodePage(scratch_, bytes);
  text(scratch_);
}

void DelimitedText::amount(std::string_view plainNumber) {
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
  const std::uint64_t cents = magnitude / 100 + (magnitude % 100 >= 50 ? 1 : 0);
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
  // Digits, a minus and this decimal separator never ask for quotes: the field, with the
  // separator before it, is written from right to left into a buffer and goes in whole.
  char field[40 + LongestDirectSeparator];
  char* const end = field + sizeof field;
  char* at = end;
  *--at = static_cast<char>('0' + cents % 10);
  *--at = static_cast<char>('0' + cents % 100 / 10);
  if (decimalPoint_) {
    *--at = '.';
  } else {
    at -= format_.decimalSeparator.size();
    format_.decimalSeparator.copy(at, format_.decimalSeparator.size());
  }
  std::uint64_t whole = cents / 100;
  while (whole >= 100) {  // two digits a step
    const auto pair = static_cast<std::size_t>(whole % 100) * 2;
    whole /= 100;
    *--at = DigitPairs[pair + 1];
    *--at = DigitPairs[pair];
  }
  if (whole >= 10) {
    *--at = DigitPairs[whole * 2 + 1];
    *--at = DigitPairs[whole * 2];
  } else {
    *--at = static_cast<char>('0' + whole);
  }
  if (raw < 0 && cents != 0) *--at = '-';
  if (rowStarted_) *--at = format_.separator;
  rowStarted_ = true;
  out_.append(at, static_cast<std::size_t>(end - at));
}

void DelimitedText::endRow() {
  out_.append("\r\n", 2);
  rowStarted_ = false;
  if (take_ && out_.size() >= pieceSize_) flush();
}

void DelimitedText::handPiecesTo(std::function<void(std::string& piece)> take, std::size_t pieceSize) {
  take_ = std::move(take);
  pieceSize_ = pieceSize;
  out_.reserve(pieceSize + pieceSize / 4);  // a row more fits without growing
}

void DelimitedText::flush() {
  if (!take_ || out_.empty()) return;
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
