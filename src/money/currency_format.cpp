// The locale's money format ("currency"). ICU writes it; for the common shape of money
// text (prefix, digits grouped by threes, decimal separator, two decimals, suffix) the
// pieces are learned from ICU once per locale and put together directly, which is several
// times faster and gives the same text: the pieces are only used when they reproduce
// ICU's output for every integer length they are used for.
#include <unicode/unistr.h>

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "money/money_locale.h"

namespace money::detail {
namespace {

using Layout = MoneyLocale::Impl::CurrencyLayout;

std::string formatWithIcu(std::string_view plain, const MoneyLocale::Impl& locale) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::number::FormattedNumber formatted =
      locale.currencyFormat.formatDecimal(icu::StringPiece(plain.data(), static_cast<int32_t>(plain.size())), status);
  const icu::UnicodeString text = formatted.toTempString(status);
  if (U_FAILURE(status)) throw std::runtime_error(std::string("cannot format money: ") + u_errorName(status));
  std::string out;
  text.toUTF8String(out);
  return out;
}

// `plain` is "[-]digits.dd".
std::string formatWithLayout(std::string_view plain, const Layout& layout) {
  const bool negative = plain.front() == '-';
  if (negative) plain.remove_prefix(1);
  const std::size_t point = plain.find('.');
  const std::string_view whole = plain.substr(0, point);
  std::string out;
  out.reserve(plain.size() + 24);
  out += negative ? layout.negativePrefix : layout.positivePrefix;
  for (std::size_t i = 0; i < whole.size(); ++i) {
    if (i > 0 && (whole.size() - i) % 3 == 0) out += layout.group;
    out += whole[i];
  }
  out += layout.decimal;
  out += plain.substr(point + 1);
  out += negative ? layout.negativeSuffix : layout.positiveSuffix;
  return out;
}

bool hasAsciiDigit(std::string_view text) { return text.find_first_of("0123456789") != std::string_view::npos; }

// Splits ICU's text of +-1234567.89 into its pieces: affixes, group and decimal separators.
bool split(const std::string& text, std::string& prefix, std::string& suffix, Layout& layout) {
  const std::size_t first = text.find('1');
  const std::size_t last = text.rfind('9');
  if (first == std::string::npos || last == std::string::npos || last < first) return false;
  prefix = text.substr(0, first);
  suffix = text.substr(last + 1);
  const std::string_view middle = std::string_view(text).substr(first, last - first + 1);
  const std::size_t a = middle.find("234");
  const std::size_t b = a == std::string_view::npos ? a : middle.find("567", a + 3);
  const std::size_t c = b == std::string_view::npos ? b : middle.find("89", b + 3);
  if (c == std::string_view::npos || c + 2 != middle.size()) return false;
  const std::string group(middle.substr(1, a - 1));
  const std::string decimal(middle.substr(b + 3, c - b - 3));
  if (middle.substr(a + 3, b - a - 3) != group || decimal.empty()) return false;
  if (hasAsciiDigit(prefix) || hasAsciiDigit(suffix) || hasAsciiDigit(group) || hasAsciiDigit(decimal)) return false;
  if (layout.decimal.empty()) {
    layout.group = group;
    layout.decimal = decimal;
  }
  return layout.group == group && layout.decimal == decimal;
}

}  // namespace

std::string formatCurrency(const Decimal& rounded, const MoneyLocale::Impl& locale) {
  std::string plain;
  appendFixed(plain, rounded, 2, ".");
  if (locale.currencyLayout.fast && rounded.integerDigits() <= Layout::LayoutDigits)
    return formatWithLayout(plain, locale.currencyLayout);
  return formatWithIcu(plain, locale);
}

void learnCurrencyLayout(MoneyLocale::Impl& locale) {
  Layout layout;
  if (!split(formatWithIcu("1234567.89", locale), layout.positivePrefix, layout.positiveSuffix, layout) ||
      !split(formatWithIcu("-1234567.89", locale), layout.negativePrefix, layout.negativeSuffix, layout))
    return;
  // Every integer length the layout is used for, both signs, and amounts below one.
  const std::string digits = "123456789012345";
  std::vector<std::string> probes = {"0.00", "0.05", "-0.05"};
  for (int length = 1; length <= Layout::LayoutDigits; ++length) {
    probes.push_back(digits.substr(0, static_cast<std::size_t>(length)) + ".67");
    probes.push_back("-" + probes.back());
  }
  for (const std::string& probe : probes) {
    if (formatWithLayout(probe, layout) != formatWithIcu(probe, locale)) return;
  }
  layout.fast = true;
  locale.currencyLayout = layout;
}

}  // namespace money::detail
