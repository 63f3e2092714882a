// The record number read from the user's answer, and the line that takes a posted amount.
#include <gtest/gtest.h>

#include <optional>

#include "journal/posting_rules.h"

namespace {

using journal::FirstFreeLine;
using journal::PostingRecordFromAnswer;
using money::Currency;

// The range is checked on the rounded value, not on the typed one. 32767.4999 rounds to 32767 and
// is accepted, 32767.5 rounds to the even 32768 and is refused, while -32768.5 rounds back to
// -32768 and fits.
TEST(PostingRecordFromAnswer, RoundsTheExactValueToAWholeNumberHalvesToEven) {
  const money::MoneyLocale us("en_US");
  struct Case {
    const char* answer;
    // Empty when the text is no number or its rounded value does not fit 16 signed bits. Zero and
    // negative results still come back as numbers, so telling whether such a record exists is left
    // to the caller.
    std::optional<std::int16_t> number;
  } const cases[] = {
      {"5", 5},
      {" 2 ", 2},
      {"2.5", 2},
      {"3.5", 4},
      {"2.5001", 3},
      {"2.4999", 2},
      {"-2.5", -2},
      {"-3.5", -4},
      {"0", 0},
      {"1e1", 10},
      {"$3", 3},
      {"1,000", 1000},
      {"32767", 32767},
      {"32767.4999", 32767},
      {"32767.5", std::nullopt},  // rounds to 32768
      {"32766.5", 32766},
      {"-32768", -32768},
      {"-32768.5", -32768},
      {"-32769", std::nullopt},
      {"40000", std::nullopt},
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"abc", std::nullopt},
      {"2abc", std::nullopt},
      {"99999999999999999999999999", std::nullopt},  // beyond any amount
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    EXPECT_EQ(PostingRecordFromAnswer(c.answer, us), c.number);
  }
}

// Two halves are needed to pin the rule: 2,5 goes down to 2 and 3,5 up to 4. A comma taken for a
// grouping mark would give 25 and 35 instead.
TEST(PostingRecordFromAnswer, ReadsTheLocalesDecimalSeparator) {
  const money::MoneyLocale german("de_DE");
  EXPECT_EQ(PostingRecordFromAnswer("2,5", german), std::optional<std::int16_t>(2));
  EXPECT_EQ(PostingRecordFromAnswer("3,5", german), std::optional<std::int16_t>(4));
}

// Fills the entries from the first on with raw amounts, charge then payment; entries beyond the
// list keep their defaults. Pass at most five pairs, since the index is not checked.
records::LedgerRecord Lines(std::initializer_list<std::pair<std::int64_t, std::int64_t>> chargesAndPayments) {
  records::LedgerRecord account;
  int n = 0;
  for (const auto& [charge, payment] : chargesAndPayments) {
    account.Entries[n].Debit = Currency::fromRaw(charge);
    account.Entries[n].Credit = Currency::fromRaw(payment);
    ++n;
  }
  return account;
}

TEST(FirstFreeLine, IsTheFirstLineWithNeitherChargeNorPayment) {
  struct Case {
    const char* name;
    records::LedgerRecord account;
    // Counted from 1, so 0 is free to mean that no line is left.
    int line;
  } const cases[] = {
      {"blank account", records::LedgerRecord{}, 1},
      {"two charges and a payment", Lines({{100, 0}, {200, 0}, {0, 300}}), 4},
      {"a payment without a charge is in use", Lines({{0, 500}}), 2},
      {"a negative charge is in use", Lines({{-100, 0}}), 2},
      {"a gap is taken before later lines", Lines({{100, 0}, {0, 0}, {300, 0}}), 2},
      {"all five in use", Lines({{1, 0}, {0, 1}, {1, 1}, {-1, 0}, {1, 0}}), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FirstFreeLine(c.account), c.line);
  }
}

// Only Debit and Credit decide. An account may carry its balance down through unused lines, and
// counting that as use would leave no line to post to.
TEST(FirstFreeLine, IgnoresTheBalanceAndTheTexts) {
  records::LedgerRecord account;
  account.Entries[0].Balance = Currency::fromRaw(10000);
  account.Entries[0].Description.assign("Only a note");
  EXPECT_EQ(FirstFreeLine(account), 1);
}

}  // namespace
