// A posting's answer as a value: which ledger record the user's answer names, and the
// two columns an amount can go into. No Qt. (The line that takes it: unposted_plan.h.)
#pragma once

#include <cstdint>
#include <optional>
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

}  // namespace ledger
