// The record number read from the user's answer, and the line of the shown account that
// takes a posted amount.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "ledger/posting_rules.h"

namespace {

using ledger::FirstFreeLine;
using ledger::FreeLine;
using ledger::LineField;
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
struct Shown {
  ledger::LineTexts charges;
  ledger::LineTexts payments;
};
Shown Lines(std::initializer_list<std::pair<const char*, const char*>> chargesAndPayments) {
  Shown shown;
  shown.charges.fill("$0.00");
  shown.payments.fill("$0.00");
  int n = 0;
  for (const auto& [charge, payment] : chargesAndPayments) {
    shown.charges[n] = charge;
    shown.payments[n] = payment;
    ++n;
  }
  return shown;
}

struct FreeLineCase {
  const char* name;
  Shown shown;
  int line;
  std::optional<LineField> unreadable;
  money::MoneyErrorKind problem = money::MoneyErrorKind::TypeMismatch;
  friend void PrintTo(const FreeLineCase& c, std::ostream* out) { *out << c.name; }
};

class FirstFreeLineOf : public ::testing::TestWithParam<FreeLineCase> {};

TEST_P(FirstFreeLineOf, TheShownAccount) {
  const FreeLineCase& c = GetParam();
  const money::MoneyLocale us("en_US");
  const FreeLine found = FirstFreeLine(c.shown.charges, c.shown.payments, us);
  EXPECT_EQ(found.line, c.line);
  EXPECT_EQ(found.unreadable, c.unreadable);
  if (c.unreadable) {
    EXPECT_EQ(found.problem, c.problem);
  }
}

constexpr auto Charge = ledger::EntryColumn::Charge;
constexpr auto Payment = ledger::EntryColumn::Payment;

INSTANTIATE_TEST_SUITE_P(
    Lines, FirstFreeLineOf,
    ::testing::Values(
        FreeLineCase{"BlankAccount", Lines({}), 1, std::nullopt},
        FreeLineCase{"TwoChargesAndAPayment", Lines({{"$1.00", "$0.00"}, {"$2.00", "$0.00"}, {"$0.00", "$3.00"}}), 4,
                     std::nullopt},
        FreeLineCase{"APaymentAloneIsInUse", Lines({{"$0.00", "$50.00"}}), 2, std::nullopt},
        FreeLineCase{"ANegativeChargeIsInUse", Lines({{"($1.00)", "$0.00"}}), 2, std::nullopt},
        FreeLineCase{"AGapIsTakenBeforeLaterLines", Lines({{"$1.00", "$0.00"}, {"$0.00", "$0.00"}, {"$3.00", "$0.00"}}),
                     2, std::nullopt},
        FreeLineCase{"PlainZerosAreFree", Lines({{"$1.00", "$0.00"}, {"0", " 0.00 "}}), 2, std::nullopt},
        FreeLineCase{"AllFiveInUse",
                     Lines({{"$1.00", "$0.00"}, {"$0.00", "$1.00"}, {"$1.00", "$1.00"}, {"($1.00)", "$0.00"},
                            {"$0.01", "$0.00"}}),
                     0, std::nullopt},
        // The payment is read before the charge; a field after the free line is not read.
        FreeLineCase{"PaymentReadBeforeCharge", Lines({{"abc", "xyz"}}), 0, LineField{1, Payment}},
        FreeLineCase{"ChargeOfAUsedLine", Lines({{"$1.00", "$0.00"}, {"", "$0.00"}}), 0, LineField{2, Charge}},
        FreeLineCase{"ChargeReadThoughThePaymentIsInUse", Lines({{"abc", "$5.00"}}), 0, LineField{1, Charge}},
        FreeLineCase{"BeyondTheMoneyRange", Lines({{"$1.00", "1E400"}}), 0, LineField{1, Payment},
                     money::MoneyErrorKind::Overflow},
        FreeLineCase{"LinesAfterTheFreeOneAreNotRead", Lines({{"$0.00", "$0.00"}, {"abc", "abc"}}), 1,
                     std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
