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

  // The pieces of currencyFormat's output for an amount of up to LayoutDigits integer
  // digits, where the locale writes money as a sign-dependent prefix, ASCII digits grouped
  // by threes, a decimal separator, two decimals and a suffix. Learned from ICU and checked
  // against it for every length (currency_format.cpp); `fast` stays false for any other
  // shape (other digits, other groupings), and ICU formats every amount.
  struct CurrencyLayout {
    static constexpr int LayoutDigits = 15;
    bool fast = false;
    std::string positivePrefix, positiveSuffix, negativePrefix, negativeSuffix, group, decimal;
  } currencyLayout;
};

namespace detail {

// Reads locale money text as CurrencyFromText describes it into its exact decimal. False
// when the text is not such a number.
bool scanMoneyText(std::string_view text, const MoneyLocale::Impl& locale, Decimal& out) noexcept;

// The locale's money format of a value already rounded to two places.
std::string formatCurrency(const Decimal& rounded, const MoneyLocale::Impl& locale);

// Fills locale.currencyLayout from locale.currencyFormat.
void learnCurrencyLayout(MoneyLocale::Impl& locale);

}  // namespace detail

}  // namespace money
