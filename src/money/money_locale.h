// What a MoneyLocale holds: the locale's number symbols, read from ICU once, and the
// money formatter built from them. Internal to the money library.
#pragma once

#include <unicode/numberformatter.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "money/decimal.h"
#include "money/money_text.h"

namespace money {

struct MoneyLocale::Impl {
  std::string id;
  std::string decimalSeparator;
  std::string groupingSeparator;
  bool groupingIsBlank = false;          // then any blank between digits groups them
  std::vector<std::string> minusSigns;   // ASCII first
  std::vector<std::string> plusSigns;    // ASCII first
  std::vector<std::string> currencySymbols;  // longest first, so "US$" is tried before "$"
  std::array<std::string, 10> digits;    // the locale's own digits; empty when they are ASCII
  bool asciiDigits = true;
  icu::number::LocalizedNumberFormatter currencyFormat;
};

namespace detail {

// Reads locale money text as CurrencyFromText describes it into its exact decimal. False
// when the text is not such a number.
bool scanMoneyText(std::string_view text, const MoneyLocale::Impl& locale, Decimal& out) noexcept;

}  // namespace detail

}  // namespace money
