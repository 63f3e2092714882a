// The record number read from the user's answer to "Post to which record number".
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "ledger/posting_rules.h"

namespace {

using ledger::PostingRecordFromAnswer;

TEST(PostingRecordFromAnswer, RoundsTheExactValueToAWholeNumberHalvesToEven) {
  const money::MoneyLocale us("en_US");
  struct Case {
    const char* answer;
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

TEST(PostingRecordFromAnswer, ReadsTheLocalesDecimalSeparator) {
  const money::MoneyLocale german("de_DE");
  EXPECT_EQ(PostingRecordFromAnswer("2,5", german), std::optional<std::int16_t>(2));
  EXPECT_EQ(PostingRecordFromAnswer("3,5", german), std::optional<std::int16_t>(4));
}

// Texts of the five lines as the ledger shows them: {charge, payment}; missing lines show
// "$0.00" in both.
}  // namespace
