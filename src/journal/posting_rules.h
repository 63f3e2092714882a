// The two decisions of a posting that depend only on values: which ledger record the
// user's answer names, and which line of the account takes the amount. No Qt.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "money/money_text.h"
#include "records/layouts.h"

namespace journal {

// The answer to "Post to which record number" as a record number: read as locale money
// text (CurrencyFromText), then rounded to a whole number with halves to even on the
// exact value (2.5 gives 2, 3.5 gives 4). Nothing for an empty answer, a text that is not
// a number, and a number outside -32768..32767.
std::optional<std::int16_t> PostingRecordFromAnswer(std::string_view answer, const money::MoneyLocale& locale);

// The first line (1 to 5) of the account whose charge and payment are both zero; 0 when
// every line is in use.
int FirstFreeLine(const records::LedgerRecord& account);

}  // namespace journal
