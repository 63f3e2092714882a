#include "ledger/posting_rules.h"

#include <limits>

namespace ledger {

std::optional<std::int16_t> PostingRecordFromAnswer(std::string_view answer, const money::MoneyLocale& locale) {
  money::Currency value;
  try {
    value = money::CurrencyFromText(answer, locale);
  } catch (const money::MoneyError&) {
    return std::nullopt;  // empty, not a number, or beyond any amount
  }
  // Whole part and remainder in ten-thousandths; both carry the sign of the value.
  const std::int64_t raw = value.raw();
  std::int64_t whole = raw / money::Currency::Scale;
  const std::int64_t rest = raw % money::Currency::Scale;
  const std::int64_t half = money::Currency::Scale / 2;
  const bool odd = whole % 2 != 0;
  if (rest > half || (rest == half && odd)) ++whole;
  if (rest < -half || (rest == -half && odd)) --whole;
  if (whole < std::numeric_limits<std::int16_t>::min() || whole > std::numeric_limits<std::int16_t>::max())
    return std::nullopt;
  return static_cast<std::int16_t>(whole);
}

}  // namespace ledger
