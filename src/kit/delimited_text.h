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

  // The text made (and not yet handed on).
  std::string& bytes() noexcept { return out_; }

 private:
  void beginField() {
    if (rowStarted_) out_.push_back(format_.separator);
    rowStarted_ = true;
  }
  bool asksForQuotes(std::string_view field) const noexcept;
  // Writes one field, quoted when it holds a character that asks for quotes.
  void put(std::string_view prefix, std::string_view field);
  DelimitedFormat format_;
  std::array<bool, 256> asksForQuotes_{};  // by byte
  bool decimalPoint_;  // the format's decimal separator is the full stop amounts come with
  bool amountsBare_;   // no amount of this format asks for quotes
  bool onlyAsciiAsksForQuotes_;  // no byte beyond ASCII asks for quotes (every separator is ASCII)
  std::string out_;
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
