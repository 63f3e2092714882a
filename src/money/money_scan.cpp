// The reader of locale money text, shared by CurrencyFromText and FormatText. It works on
// the UTF-8 bytes directly with the symbols the MoneyLocale read from ICU, so a call
// builds nothing and allocates nothing.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "money/decimal.h"
#include "money/money_locale.h"

namespace money::detail {

namespace {

bool startsWith(std::string_view text, std::size_t at, std::string_view token) noexcept {
  return !token.empty() && text.size() - at >= token.size() && text.compare(at, token.size(), token) == 0;
}

bool endsWith(std::string_view text, std::size_t end, std::string_view token) noexcept {
  return end >= token.size() && text.compare(end - token.size(), token.size(), token) == 0;
}

// Blanks that may surround the number and its symbols. The bidi marks are among them
// because right-to-left locales put them around signs and currency symbols.
constexpr std::string_view Blanks[] = {" ", "\t", "\u00A0", "\u202F", "\u200E", "\u200F", "\u061C"};
// Blanks that group digits when the locale groups with a blank; users type any of them.
constexpr std::string_view GroupingBlanks[] = {" ", "\u00A0", "\u202F"};

template <std::size_t N>
std::size_t matchAt(std::string_view text, std::size_t at, const std::string_view (&tokens)[N]) noexcept {
  for (std::string_view token : tokens) {
    if (startsWith(text, at, token)) return token.size();
  }
  return 0;
}

std::size_t matchAt(std::string_view text, std::size_t at, const std::vector<std::string>& tokens) noexcept {
  for (const std::string& token : tokens) {
    if (startsWith(text, at, token)) return token.size();
  }
  return 0;
}

std::size_t blankBefore(std::string_view text, std::size_t end) noexcept {
  for (std::string_view blank : Blanks) {
    if (endsWith(text, end, blank)) return blank.size();
  }
  return 0;
}

class Scanner {
 public:
  Scanner(std::string_view text, const MoneyLocale::Impl& locale) : text_(text), locale_(locale) {}

  bool scan(Decimal& out) noexcept {
    std::size_t end = text_.size();
    trim(pos_, end);
    if (pos_ == end) return false;
    if (end - pos_ >= 2 && text_[pos_] == '(' && text_[end - 1] == ')') {
      parenthesized_ = true;
      negative_ = true;
      ++pos_;
      --end;
    }
    text_ = text_.substr(0, end);

    affixes();
    DecimalBuilder builder;
    body(builder);
    if (!builder.hasDigits()) return false;
    const std::int64_t exponent = exponentPart();
    affixes();
    if (pos_ != text_.size()) return false;
    out = builder.finish(negative_, exponent);
    return true;
  }

 private:
  void trim(std::size_t& begin, std::size_t& end) const noexcept {
    while (begin < end) {
      const std::size_t length = matchAt(text_, begin, Blanks);
      if (length == 0) break;
      begin += length;
    }
    while (end > begin) {
      const std::size_t length = blankBefore(text_.substr(0, end), end);
      if (length == 0) break;
      end -= length;
    }
  }

  std::size_t digitAt(std::size_t at, int& value) const noexcept {
    if (at >= text_.size()) return 0;
    const char c = text_[at];
    if (c >= '0' && c <= '9') {
      value = c - '0';
      return 1;
    }
    if (locale_.asciiDigits) return 0;
    for (int d = 0; d < 10; ++d) {
      if (startsWith(text_, at, locale_.digits[d])) {
        value = d;
        return locale_.digits[d].size();
      }
    }
    return 0;
  }

  std::size_t groupingAt(std::size_t at) const noexcept {
    if (locale_.groupingIsBlank) return matchAt(text_, at, GroupingBlanks);
    return startsWith(text_, at, locale_.groupingSeparator) ? locale_.groupingSeparator.size() : 0;
  }

  // Blanks, at most one currency symbol and at most one sign (none inside parentheses),
  // in any order, before or after the number.
  void affixes() noexcept {
    while (pos_ < text_.size()) {
      std::size_t length = matchAt(text_, pos_, Blanks);
      if (length == 0 && !sawSymbol_) {
        length = matchAt(text_, pos_, locale_.currencySymbols);
        sawSymbol_ = length > 0;
      }
      if (length == 0 && !sawSign_ && !parenthesized_) {
        if ((length = matchAt(text_, pos_, locale_.minusSigns)) > 0) {
          negative_ = true;
        } else {
          length = matchAt(text_, pos_, locale_.plusSigns);
        }
        sawSign_ = length > 0;
      }
      if (length == 0) return;
      pos_ += length;
    }
  }

  void body(DecimalBuilder& builder) noexcept {
    int value = 0;
    for (;;) {
      if (const std::size_t length = digitAt(pos_, value)) {
        builder.integerDigit(value);
        pos_ += length;
        continue;
      }
      // A grouping separator counts only between two digits of the integer part.
      const std::size_t grouping = builder.hasDigits() ? groupingAt(pos_) : 0;
      if (grouping > 0 && digitAt(pos_ + grouping, value) > 0) {
        pos_ += grouping;
        continue;
      }
      break;
    }
    if (startsWith(text_, pos_, locale_.decimalSeparator)) {
      pos_ += locale_.decimalSeparator.size();
      while (const std::size_t length = digitAt(pos_, value)) {
        builder.fractionDigit(value);
        pos_ += length;
      }
    }
  }

  // "E3", "e-2": taken only when digits follow, so a symbol such as "EUR" after the
  // number stays a symbol.
  std::int64_t exponentPart() noexcept {
    if (pos_ >= text_.size() || (text_[pos_] != 'E' && text_[pos_] != 'e')) return 0;
    std::size_t at = pos_ + 1;
    bool negative = false;
    if (const std::size_t minus = matchAt(text_, at, locale_.minusSigns)) {
      negative = true;
      at += minus;
    } else if (at < text_.size() && text_[at] == '+') {
      ++at;
    }
    int value = 0;
    std::int64_t exponent = 0;
    std::size_t length = digitAt(at, value);
    if (length == 0) return 0;
    for (; length > 0; length = digitAt(at, value)) {
      exponent = appendExponentDigit(exponent, value);
      at += length;
    }
    pos_ = at;
    return negative ? -exponent : exponent;
  }

  std::string_view text_;
  const MoneyLocale::Impl& locale_;
  std::size_t pos_ = 0;
  bool negative_ = false;
  bool parenthesized_ = false;
  bool sawSign_ = false;
  bool sawSymbol_ = false;
};

}  // namespace

bool scanMoneyText(std::string_view text, const MoneyLocale::Impl& locale, Decimal& out) noexcept {
  return Scanner(text, locale).scan(out);
}

}  // namespace money::detail
