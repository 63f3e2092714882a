// FormatText over any text, with every pattern, in a few locales: the text unchanged, or
// the number it shows written in the pattern's shape; "currency" text always reads back.
#include <array>

#include "fuzz_support.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// "-?" + prefix + digits + "." + two digits.
bool HasFixedShape(std::string_view text, std::string_view prefix) {
  if (!text.empty() && text[0] == '-') text.remove_prefix(1);
  if (!text.starts_with(prefix)) return false;
  text.remove_prefix(prefix.size());
  const auto point = text.find('.');
  if (point == 0 || point == std::string_view::npos || text.size() != point + 3) return false;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (i != point && !IsDigit(text[i])) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static constexpr std::array<std::string_view, 4> Patterns{"0.00", "$0.00", "currency", "Currency"};
  const std::string_view pattern = Patterns[data[0] % Patterns.size()];
  const money::MoneyLocale& locale = fuzzing::LocaleNumber(static_cast<std::uint8_t>(data[0] / Patterns.size()));
  const std::string_view text = fuzzing::Text(data + 1, size - 1);
  const std::string shown = money::FormatText(text, pattern, locale);
  if (shown == text) return 0;
  if (pattern == "0.00" && !HasFixedShape(shown, "")) std::abort();
  if (pattern == "$0.00" && !HasFixedShape(shown, "$")) std::abort();
  if (pattern == "currency" || pattern == "Currency") {
    try {
      money::CurrencyFromText(shown, locale);
    } catch (const money::MoneyError& e) {
      // Beyond the Currency range is allowed (FormatText has no range); unreadable is not.
      if (e.kind() != money::MoneyErrorKind::Overflow) std::abort();
    }
  }
  return 0;
}
