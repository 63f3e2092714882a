// CurrencyFromText over any text in a few locales: a Currency or a MoneyError, nothing
// else; and what it reads, written with the "currency" pattern, reads back as that amount
// rounded to cents (half away from zero), as the ledger relies on when it stores its
// money fields from their formatted text.
#include <limits>

#include "fuzz_support.h"

namespace {

std::int64_t RoundedToCents(std::int64_t raw) {
  const std::int64_t rest = raw % 100;
  std::int64_t cents = raw - rest;
  if (rest >= 50) cents += 100;
  if (rest <= -50) cents -= 100;
  return cents;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const money::MoneyLocale& locale = fuzzing::LocaleNumber(data[0]);
  money::Currency value;
  try {
    value = money::CurrencyFromText(fuzzing::Text(data + 1, size - 1), locale);
  } catch (const money::MoneyError&) {
    return 0;
  }
  // Rounding the largest amounts to cents leaves the Currency range.
  constexpr std::int64_t Edge = std::numeric_limits<std::int64_t>::max() - 100;
  if (value.raw() > Edge || value.raw() < -Edge) return 0;
  const std::string shown = money::FormatText(value, "currency", locale);
  const money::Currency back = money::CurrencyFromText(shown, locale);  // raises: a crash
  if (back.raw() != RoundedToCents(value.raw())) std::abort();
  return 0;
}
