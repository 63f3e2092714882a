#include "kit/delimited_text.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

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
  return !text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos;
}

}  // namespace

DelimitedFormat CommaFile() { return {',', ".", ";\t"}; }

DelimitedFormat SemicolonFile(std::string decimalSeparator) { return {';', std::move(decimalSeparator), ",\t"}; }

DelimitedText::DelimitedText(DelimitedFormat format)
    : format_(std::move(format)), decimalPoint_(format_.decimalSeparator == ".") {
  for (const char c : format_.alsoQuoted + format_.separator + "\"\r\n") asksForQuotes_[static_cast<unsigned char>(c)] = true;
}

void DelimitedText::beginField() {
  if (rowStarted_) out_ += format_.separator;
  rowStarted_ = true;
}

void DelimitedText::put(std::string_view prefix, std::string_view field) {
  const auto special = [this](char c) { return asksForQuotes_[static_cast<unsigned char>(c)]; };
  if (std::none_of(prefix.begin(), prefix.end(), special) && std::none_of(field.begin(), field.end(), special)) {
    out_ += prefix;
    out_ += field;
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
  put(LooksLikeFormula(utf8) ? "'" : "", utf8);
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
  char digits[32];
  char* at = digits;
  if (raw < 0 && cents != 0) *at++ = '-';
  at = std::to_chars(at, digits + sizeof digits, cents / 100).ptr;
  *at++ = '.';
  *at++ = static_cast<char>('0' + cents % 100 / 10);
  *at++ = static_cast<char>('0' + cents % 10);
  amount(std::string_view(digits, static_cast<std::size_t>(at - digits)));
}

void DelimitedText::endRow() {
  out_ += "\r\n";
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
