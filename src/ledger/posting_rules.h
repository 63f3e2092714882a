// The two decisions of a posting that depend only on values: which ledger record the
// user's answer names, and which line of the account takes the amount. No Qt.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "money/money_text.h"

namespace ledger {

// The answer to "Post to which record number" as a record number: read as locale money
// text (CurrencyFromText), then rounded to a whole number with halves to even on the
// exact value (2.5 gives 2, 3.5 gives 4). Nothing for an empty answer, a text that is not
// a number, and a number outside -32768..32767.
std::optional<std::int16_t> PostingRecordFromAnswer(std::string_view answer, const money::MoneyLocale& locale);

// The two money columns of a ledger line.
enum class EntryColumn { Charge, Payment };

struct LineField {
  int line;  // 1 to 5
  EntryColumn column;
  friend bool operator==(const LineField&, const LineField&) = default;
};

// The texts of the five charge and payment fields of the account on screen.
using LineTexts = std::array<std::string, 5>;

struct FreeLine {
  // 1 to 5; 0 when every line is in use or a field stopped the search.
  int line = 0;
  // The first field, in reading order, that does not read as an amount, and why.
  std::optional<LineField> unreadable;
  money::MoneyErrorKind problem = money::MoneyErrorKind::TypeMismatch;
};

// The first line whose charge and payment both read as zero (CurrencyFromText). Lines
// are read from 1 on, each line's payment before its charge; the lines after the free one
// are not read.
FreeLine FirstFreeLine(const LineTexts& charges, const LineTexts& payments, const money::MoneyLocale& locale);

}  // namespace ledger
