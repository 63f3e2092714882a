/*
 * Feeds tables of charges and payments to ledger::RunningBalances and ledger::TotalDueText, and
 * compares the five line balances and the text of the total. A second table holds amounts whose
 * balance leaves the currency range, where RunningBalances must throw a BalanceOverflow that
 * carries the line, counted from 1. The remaining tests cover totals too large for a Currency, the
 * decimal point under a German locale, and the reading of charges and payments out of an account
 * record.
 */
#include "ledger/ledger_balances.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ledger::Amounts;
using money::Currency;

Currency InDollars(double amount) { return Currency::fromDouble(amount); }

Amounts Of(std::vector<double> values) {
  Amounts out;
  for (std::size_t i = 0; i < values.size(); ++i) out[i] = InDollars(values[i]);
  return out;
}

struct BalanceCase {
  const char* name;
  Amounts charges;
  Amounts payments;
  Amounts balances;
  std::string totalDue;
  // GoogleTest finds PrintTo by argument lookup, so a failing case prints its name instead of its
  // raw bytes.
  friend void PrintTo(const BalanceCase& c, std::ostream* out) { *out << c.name; }
};

class RunningBalances : public ::testing::TestWithParam<BalanceCase> {};

TEST_P(RunningBalances, FollowTheChargesAndPayments) {
  const BalanceCase& c = GetParam();
  EXPECT_EQ(ledger::RunningBalances(c.charges, c.payments), c.balances);
  EXPECT_EQ(ledger::TotalDueText(c.charges, c.payments, money::MoneyLocale("en_US")), c.totalDue);
}

// The range is lopsided: the lowest amount lies one ten-thousandth further from zero than the
// highest, so kMin negated does not fit.
const Currency kMax = Currency::max();
const Currency kMin = Currency::min();

INSTANTIATE_TEST_SUITE_P(
    Table, RunningBalances,
    ::testing::Values(
        BalanceCase{"NoEntries", {}, {}, {}, "$0.00"},
        BalanceCase{"ChargePaymentCharge", Of({100, 0, 50}), Of({0, 30}), Of({100, 70, 120, 120, 120}), "$120.00"},
        BalanceCase{"PaymentAlone", {}, Of({20}), Of({-20, -20, -20, -20, -20}), "-$20.00"},
        BalanceCase{"EmptyLineRepeatsTheBalanceAbove", Of({10, 0, 5, 0, 0}), Of({0, 0, 0, 0, 2.5}),
                    Of({10, 10, 15, 15, 12.5}), "$12.50"},
        BalanceCase{"ChargeAndPaymentOnOneLine", Of({80.25, 19.99}), Of({0.25, 100}), Of({80, -0.01, -0.01, -0.01, -0.01}),
                    "-$0.01"},
        BalanceCase{"TenThousandthsAreKept", Of({0.0001, 0.0001}), {}, Of({0.0001, 0.0002, 0.0002, 0.0002, 0.0002}),
                    "$0.00"},
        BalanceCase{"HalfCentRoundsAwayFromZeroOnlyInTheTotal", Of({0.005}), {}, Of({0.005, 0.005, 0.005, 0.005, 0.005}),
                    "$0.01"},
        BalanceCase{"LargeChargePaidOnTheSameLine", {kMax, Currency()}, {kMax, Currency()}, {}, "$0.00"},
        BalanceCase{"AtTheTopOfTheRange", {kMax}, {}, {kMax, kMax, kMax, kMax, kMax}, "$922337203685477.58"}),
    [](const auto& info) { return std::string(info.param.name); });

struct OverflowCase {
  const char* name;
  Amounts charges;
  Amounts payments;
  int line;
  friend void PrintTo(const OverflowCase& c, std::ostream* out) { *out << c.name; }
};

class BalanceBeyondRange : public ::testing::TestWithParam<OverflowCase> {};

// FAIL is reached only if nothing was thrown. An exception of another type passes the catch and
// GoogleTest reports it as a failure.
TEST_P(BalanceBeyondRange, IsRefusedNamingItsLine) {
  const OverflowCase& c = GetParam();
  try {
    ledger::RunningBalances(c.charges, c.payments);
    FAIL() << "no overflow";
  } catch (const ledger::BalanceOverflow& e) {
    EXPECT_EQ(e.line(), c.line);
    EXPECT_EQ(e.kind(), money::MoneyErrorKind::Overflow);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, BalanceBeyondRange,
    ::testing::Values(OverflowCase{"TwoChargesAboveTheTop", {kMax, Currency::fromRaw(1)}, {}, 2},
                      OverflowCase{"PaymentOfTheLowestAmount", {}, {kMin}, 1},
                      OverflowCase{"PaymentsBelowTheBottom", {}, {Currency(), kMax, Currency(), Currency(), kMax}, 5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TotalDue, IsExactWherePartialSumsLeaveTheRange) {
  // 5 x 922337203685477.5807 = 4611686018427387.9035
  const Amounts charges{kMax, kMax, kMax, kMax, kMax};
  EXPECT_EQ(ledger::TotalDueText(charges, {}, money::MoneyLocale("en_US")), "$4611686018427387.90");
  // -5 x 922337203685477.5808 = -4611686018427387.904
  const Amounts payments{kMin, kMin, kMin, kMin, kMin};
  // A payment is subtracted, so five lowest amounts give a positive total here; passed as charges
  // below, the same array gives the negative one.
  EXPECT_EQ(ledger::TotalDueText({}, payments, money::MoneyLocale("en_US")), "$4611686018427387.90");
  EXPECT_EQ(ledger::TotalDueText(payments, {}, money::MoneyLocale("en_US")), "-$4611686018427387.90");
}

TEST(TotalDue, KeepsItsCentsWhereTheLocaleWritesACommaDecimal) {
  // A German ledger shows 1234,56 in its fields; the total still has its cents.
  const money::MoneyLocale german("de_DE");
  EXPECT_EQ(ledger::TotalDueText(Of({1234.56}), Of({0, 0.5}), german), "$1234.06");
}

// The balance forward and the stored balances get values found nowhere in the expected lists, so
// reading a wrong field shows up at once.
TEST(LedgerAmounts, AreTakenFromTheAccountsLines) {
  records::LedgerRecord account;
  account.BalanceForward = InDollars(999);
  for (int n = 0; n < 5; ++n) {
    account.Entries[n].Debit = InDollars(n + 1);
    account.Entries[n].Credit = InDollars(10 * (n + 1));
    account.Entries[n].Balance = InDollars(777);
  }
  EXPECT_EQ(ledger::ChargesOf(account), Of({1, 2, 3, 4, 5}));
  EXPECT_EQ(ledger::PaymentsOf(account), Of({10, 20, 30, 40, 50}));
}

}  // namespace
