// Tables as delimited text for spreadsheets: comma-separated files, semicolon-separated
// files with the locale's decimal separator, and tab-separated text on the clipboard. No Qt.
//
// - Rows end in CR LF. A field holding the separator, a double quote, a CR or a LF is
//   enclosed in double quotes, its double quotes doubled; other fields are written bare.
//   A file is read by spreadsheets whose import dialog may split on comma, semicolon and
//   tab at once: in a file every field holding any of them is quoted too, amounts with a
//   decimal comma among them.
// - A text that a spreadsheet would run as a formula (one starting with = + - @, a tab or a
//   CR) is written with an apostrophe in front, so that it stays text.
// - An amount is written as a plain number, a minus sign for negatives and two decimals
//   after the format's decimal separator, so a spreadsheet can sum it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "money/money_text.h"

namespace kit {

struct DelimitedFormat {
  char separator = ',';
  std::string decimalSeparator = ".";  // of the amounts
  std::string alsoQuoted;              // characters besides the separator that ask for quotes
};

// The two file formats: commas and a decimal full stop, or semicolons and the locale's
// decimal separator; a field holding any separator a spreadsheet may split on is quoted.
DelimitedFormat CommaFile();
DelimitedFormat SemicolonFile(std::string decimalSeparator);

// The UTF-8 byte-order mark, by which spreadsheet programs recognise the encoding of a file.
inline constexpr std::string_view Utf8ByteOrderMark = "\xEF\xBB\xBF";

class DelimitedText {
 public:
  explicit DelimitedText(DelimitedFormat format);

  // Appends a text cell (UTF-8) to the current row.
  void text(std::string_view utf8);
  // The same for a text in the record files' code page (records/code_page.h): written as
  // text() writes its UTF-8.
  void codePageText(std::string_view bytes);
  // Appends a whole number's cell (QString::number's text), written as text() writes it.
  void number(std::int64_t value);
  // Appends an amount given as AmountAsPlainNumber writes it ("-1234.50").
  void amount(std::string_view plainNumber);
  // Appends an amount as AmountAsPlainNumber writes the cell that shows it: rounded to
  // cents, halves away from zero, no sign for an amount that rounds to zero.
  void amount(money::Currency value);
  void endRow();

  // Hands the text on in pieces of about `pieceSize` bytes, each ending with a row, rather
  // than keeping it all: a list of a million lines goes to its file through a few small
  // buffers. take(piece) may keep the piece's bytes and leave another buffer in their
  // place (records::PieceWriter); what it leaves is emptied and filled next. flush() hands
  // on the rest.
  void handPiecesTo(std::function<void(std::string& piece)> take, std::size_t pieceSize);
  void flush();

  // The text made (and not yet handed on), the row being made included. Valid until the
  // next call that writes.
  std::string& bytes() {
    settle();
    return out_;
  }

 private:
  // The rows are made in row_ and go into out_ some rows at a time: a field is a few
  // stores into a buffer of fixed size, not an append to a string that checks its room.
  static constexpr std::size_t RowRoom = 4096;
  // Where `size` bytes may be written at the end of row_, moving what it holds into out_
  // first where they would not fit; null for more than row_ holds.
  char* room(std::size_t size) {
    if (size <= RowRoom - rowLength_) return row_ + rowLength_;
    settle();
    return size <= RowRoom ? row_ : nullptr;
  }
  // The field separator, where the field is not the row's first, written at `at`; after it.
  char* startField(char* at) noexcept {
    *at = format_.separator;
    at += rowStarted_ ? 1 : 0;
    rowStarted_ = true;
    return at;
  }
  // Where a text field's bytes go in the room at `at`: after the separator, where the field
  // is not the row's first, and the apostrophe of a formula. The row takes them only by
  // keepFieldTo(), so that a field asking for quotes can be written again, quoted.
  char* textFieldAt(char* at, bool formula) noexcept {
    *at = format_.separator;
    char* const field = at + (rowStarted_ ? 1 : 0);
    *field = '\'';
    return field + (formula ? 1 : 0);
  }
  // The row takes the field written up to `end`.
  void keepFieldTo(const char* end) noexcept {
    rowStarted_ = true;
    rowLength_ = static_cast<std::size_t>(end - row_);
  }
  void settle() {
    out_.append(row_, rowLength_);
    rowLength_ = 0;
    lastAmountLength_ = 0;
  }
  // What a text's bytes ask of it, as bits.
  static constexpr unsigned AsksForQuotes = 1;
  static constexpr unsigned BeyondAscii = 2;
  // Copies `size` bytes from `from` to `to` and tells what they ask for.
  unsigned copyScanned(char* to, const char* from, std::size_t size) const noexcept;
  void beginField() {
    if (rowStarted_) out_.push_back(format_.separator);
    rowStarted_ = true;
  }
  bool asksForQuotes(std::string_view field) const noexcept;
  // Writes one field into out_, quoted when it holds a character that asks for quotes.
  void put(std::string_view prefix, std::string_view field);
  // text() and codePageText() where a field is quoted, or too long for row_.
  void quotedText(std::string_view utf8);
  void quotedCodePageText(std::string_view bytes);
  DelimitedFormat format_;
  std::array<unsigned char, 256> asks_{};  // what each byte asks, as copyScanned tells
  // The bytes that ask for quotes, each in all 16 bytes of a block, repeated to fill the
  // eight blocks; none when more than eight bytes ask for quotes.
  alignas(16) std::array<std::array<char, 16>, 8> quoteBlocks_{};
  bool fewQuoteBytes_ = false;
  bool decimalPoint_;  // the format's decimal separator is the full stop amounts come with
  std::array<char, 8> decimal_{};  // the decimal separator, where amounts are bare and it is no full stop
  bool amountsBare_;   // no amount of this format asks for quotes
  bool digitsBare_;    // no whole number of digits asks for quotes
  bool onlyAsciiAsksForQuotes_;  // no byte beyond ASCII asks for quotes (every separator is ASCII)
  bool apostropheBare_;  // the apostrophe before a formula asks for no quotes
  std::string out_;
  char row_[RowRoom];
  std::size_t rowLength_ = 0;
  // The last amount written straight into row_, where it is there still: its value, and
  // where its bytes lie.
  std::int64_t lastAmount_ = 0;
  std::size_t lastAmountAt_ = 0;
  std::size_t lastAmountLength_ = 0;  // 0: none
  std::string scratch_;  // a code-page text in UTF-8, where it asks for quotes
  bool rowStarted_ = false;
  std::function<void(std::string&)> take_;
  std::size_t pieceSize_ = 0;
};

// The number an amount cell shows, as a plain number with a full stop and two decimals
// ("1234.50", "-20.50"), without any range limit: the "$0.00" form of the sales journal
// ("-$20.50") and the locale's money text ("($1,234.50)", "-1.234,50 €"). Nothing for a text
// that is no amount (an empty cell, a word).
std::optional<std::string> AmountAsPlainNumber(std::string_view cell, const money::MoneyLocale& locale);

// `path` with ".extension" added when its file name has no extension of its own.
std::string WithDefaultExtension(std::string_view path, std::string_view extension);

}  // namespace kit
