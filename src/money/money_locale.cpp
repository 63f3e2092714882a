/*
 * Turns a locale name into the number symbols and money formatter that the scanner and formatters
 * work with. Constructing a MoneyLocale just stores the name; the first accessor call goes through
 * impl(), which runs makeImpl once for all copies. makeImpl resolves the name to an ICU locale and
 * currency code, collects the symbols, builds the formatter and last derives the fast layout from
 * it. Unusable names fall back to en_US, while missing ICU symbols or currency data throw from
 * whichever accessor came first.
 */
#include "money/money_locale.h"

#include <unicode/currunit.h>
#include <unicode/dcfmtsym.h>
#include <unicode/locid.h>
#include <unicode/ucurr.h>
#include <unicode/uloc.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <stdexcept>

namespace money {

namespace {

constexpr const char* FallbackLocale = "en_US";

std::string utf8(const icu::UnicodeString& text) {
  std::string result;
  text.toUTF8String(result);
  return result;
}

// Bidi marks around signs and symbols only steer display; the scanner skips them.
std::string withoutBidiMarks(std::string text) {
  for (std::string_view mark : {"\u200E", "\u200F", "\u061C"}) {
    for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark)) text.erase(at, mark.size());
  }
  return text;
}

// Keeps the order of first insertion, because the scanner takes the first token that matches.
// Tokens left empty without their bidi marks, and repeats, are dropped.
void addToken(std::vector<std::string>& tokens, std::string token) {
  token = withoutBidiMarks(std::move(token));
  if (!token.empty() && std::find(tokens.begin(), tokens.end(), token) == tokens.end()) tokens.push_back(std::move(token));
}

// Looked up among the names ICU has data for: the same list as
// icu::Locale::getAvailableLocales, without building a Locale object for each of its
// hundreds of entries, which cost the window a few milliseconds of its start.
bool isAvailable(const char* name) {
  const std::int32_t count = uloc_countAvailable();
  for (std::int32_t i = 0; i < count; ++i) {
    if (std::strcmp(uloc_getAvailable(i), name) == 0) return true;
  }
  return false;
}

// Also fills iso with the three-letter code, the fourth slot holding the terminator. resolveLocale
// relies on this: each of its returns follows a call that leaves iso matching the returned locale.
bool hasCurrency(const char* name, UChar (&iso)[4]) {
  UErrorCode status = U_ZERO_ERROR;
  const std::int32_t length = ucurr_forLocale(name, iso, 4, &status);
  return U_SUCCESS(status) && length == 3;
}

// The ICU locale for an environment-style name: encoding and modifier dropped, a bare
// language given its most likely country, and en_US for anything without locale and
// currency data.
icu::Locale resolveLocale(std::string_view name, UChar (&iso)[4]) {
  name = name.substr(0, name.find_first_of(".@"));
  std::string id(name);
  std::replace(id.begin(), id.end(), '-', '_');
  const icu::Locale fallback(FallbackLocale);
  if (id.empty() || id == "C" || id == "POSIX") {
    hasCurrency(FallbackLocale, iso);
    return fallback;
  }
  // The constructor normalises case ("de_de" becomes "de_DE"), which the exact comparison in
  // isAvailable needs. It also accepts names ICU has no data for, hence the separate check.
  icu::Locale locale(id.c_str());
  if (locale.isBogus() || !isAvailable(locale.getBaseName())) {
    hasCurrency(FallbackLocale, iso);
    return fallback;
  }
  if (*locale.getCountry() == '\0') {
    icu::Locale likely = locale;
    UErrorCode status = U_ZERO_ERROR;
    likely.addLikelySubtags(status);
    // For "de" the likely subtags include a script as well as DE; taking just language and country
    // gives "de_DE". If ICU does not list the result, the bare language goes on to the currency
    // check.
    const icu::Locale withCountry(locale.getLanguage(), likely.getCountry());
    if (U_SUCCESS(status) && isAvailable(withCountry.getName())) locale = withCountry;
  }
  if (!hasCurrency(locale.getName(), iso)) {
    hasCurrency(FallbackLocale, iso);
    return fallback;
  }
  return icu::Locale(locale.getBaseName());
}

std::shared_ptr<const MoneyLocale::Impl> makeImpl(std::string_view name) {
  UChar iso[4] = {};
  const icu::Locale locale = resolveLocale(name, iso);
  UErrorCode status = U_ZERO_ERROR;
  const icu::DecimalFormatSymbols symbols(locale, status);
  if (U_FAILURE(status)) throw std::runtime_error(std::string("no number symbols for locale ") + locale.getName());
  auto symbol = [&](icu::DecimalFormatSymbols::ENumberFormatSymbol which) { return utf8(symbols.getSymbol(which)); };

  auto impl = std::make_shared<MoneyLocale::Impl>();
  impl->id = locale.getName();
  impl->decimalSeparator = withoutBidiMarks(symbol(icu::DecimalFormatSymbols::kDecimalSeparatorSymbol));
  impl->groupingSeparator = withoutBidiMarks(symbol(icu::DecimalFormatSymbols::kGroupingSeparatorSymbol));
  impl->groupingIsBlank =
      impl->groupingSeparator == " " || impl->groupingSeparator == "\u00A0" || impl->groupingSeparator == "\u202F";

  for (const char* sign : {"-", "\u2212"}) addToken(impl->minusSigns, sign);
  addToken(impl->minusSigns, symbol(icu::DecimalFormatSymbols::kMinusSignSymbol));
  addToken(impl->plusSigns, "+");
  addToken(impl->plusSigns, symbol(icu::DecimalFormatSymbols::kPlusSignSymbol));

  addToken(impl->currencySymbols, symbol(icu::DecimalFormatSymbols::kCurrencySymbol));
  addToken(impl->currencySymbols, utf8(icu::UnicodeString(iso)));
  std::int32_t length = 0;
  // A status of its own, because a failed name lookup is tolerated: the locale's symbol and the
  // ISO code are already in the list.
  UErrorCode nameStatus = U_ZERO_ERROR;
  const UChar* currencyName = ucurr_getName(iso, locale.getName(), UCURR_SYMBOL_NAME, nullptr, &length, &nameStatus);
  if (U_SUCCESS(nameStatus)) addToken(impl->currencySymbols, utf8(icu::UnicodeString(currencyName, length)));
  std::stable_sort(impl->currencySymbols.begin(), impl->currencySymbols.end(),
                   [](const std::string& a, const std::string& b) { return a.size() > b.size(); });

  impl->digits[0] = symbol(icu::DecimalFormatSymbols::kZeroDigitSymbol);
  // ICU numbers the symbols for one to nine consecutively but keeps zero apart, so 9 is
  // kOneDigitSymbol + 8.
  for (int d = 1; d <= 9; ++d) {
    impl->digits[d] = symbol(static_cast<icu::DecimalFormatSymbols::ENumberFormatSymbol>(
        icu::DecimalFormatSymbols::kOneDigitSymbol + d - 1));
  }
  impl->asciiDigits = impl->digits[0] == "0";
  // The scanner tries ASCII digits before this table in every locale, and skips the table when
  // asciiDigits is set.
  if (impl->asciiDigits) impl->digits = {};

  UErrorCode unitStatus = U_ZERO_ERROR;
  const icu::CurrencyUnit unit(iso, unitStatus);
  if (U_FAILURE(unitStatus)) throw std::runtime_error(std::string("no currency for locale ") + locale.getName());
  // The fixed fraction overrides the currency's own number of decimals, so yen also get two.
  // Half-up in ICU rounds ties away from zero, in step with the display rounding done before
  // formatting.
  impl->currencyFormat = icu::number::NumberFormatter::withLocale(locale)
                             .unit(unit)
                             .sign(UNUM_SIGN_ACCOUNTING)
                             .precision(icu::number::Precision::fixedFraction(2))
                             .roundingMode(UNUM_ROUND_HALFUP);
  // Must follow the assignment of currencyFormat, which it reads, and precede the return, after
  // which the Impl is const.
  detail::learnCurrencyLayout(*impl);
  return impl;
}

}  // namespace

MoneyLocale MoneyLocale::fromEnvironment() {
  // An empty variable counts as unset and the search goes on, but "C" in LC_ALL ends it and gives
  // en_US whatever LANG says.
  for (const char* variable : {"LC_ALL", "LC_MONETARY", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') return MoneyLocale(value);
  }
  return MoneyLocale("");
}

// Lives behind a shared_ptr because a once_flag cannot be copied; copies of a MoneyLocale thus
// share one flag and one Impl. The name is set in the constructor, before the flag can be used.
struct MoneyLocale::Shared {
  std::string name;
  std::once_flag made;
  std::shared_ptr<const Impl> impl;
};

MoneyLocale::MoneyLocale(std::string_view localeName) : shared_(std::make_shared<Shared>()) {
  shared_->name = localeName;
}

// Concurrent first callers wait for the one that builds. If makeImpl throws, the flag stays unset
// and the next call tries again. The reference is valid as long as some copy of this MoneyLocale
// exists.
const MoneyLocale::Impl& MoneyLocale::impl() const {
  std::call_once(shared_->made, [this] { shared_->impl = makeImpl(shared_->name); });
  return *shared_->impl;
}

const std::string& MoneyLocale::id() const { return impl().id; }

const std::string& MoneyLocale::decimalSeparator() const { return impl().decimalSeparator; }

}  // namespace money
