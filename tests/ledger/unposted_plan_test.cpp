// The plan of "Post Unposted…": which account takes each unposted line, how each account
// will be stored, and which lines stay out and why.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ledger/unposted_plan.h"
#include "support/ledger_builder.h"

namespace {

using ledger::EntryColumn;
using ledger::PostingLine;
using ledger::Refusal;
using ledger::RefusedLine;
using money::Currency;
using records::LedgerRecord;
using testing_support::Account;

// The number becomes part of the description, as in "Invoice 1042", so sales in one test stay
// distinguishable even with equal amounts.
PostingLine SaleLine(const std::string& name, const std::string& number, std::int64_t raw) {
  return {name, {EntryColumn::Charge, "03/15/2026", "Invoice " + number, Currency::fromRaw(raw)}};
}
PostingLine Receipt(const std::string& name, std::int64_t raw) {
  return {name, {EntryColumn::Payment, "03/20/2026", "Payment", Currency::fromRaw(raw)}};
}

// The three inputs must agree: posted runs parallel to lines, and the index is built from the same
// accounts so that its numbers point into that list. Leaving posted out means no line is posted
// yet.
ledger::UnpostedPlan Plan(const std::vector<PostingLine>& lines, const std::vector<LedgerRecord>& accounts,
                          std::vector<std::int32_t> posted = {}) {
  if (posted.empty()) posted.assign(lines.size(), 0);
  return ledger::PlanUnposted(lines, posted, accounts, ledger::LedgerIndex(accounts));
}

// Planned accounts come in the order of their numbers, not of the lines: Elm Street Cafe has the
// first line, yet Harbor Bakery is planned first. Within an account, the lines keep their journal
// order.
TEST(UnpostedPlan, EachAccountTakesItsLinesInItsFreeLinesWithBalancesRecomputed) {
  const std::vector<LedgerRecord> accounts{Account("Harbor Bakery", {{412500, 0}, {0, 412500}}),
                                           Account("Elm Street Cafe", {{189000, 0}})};
  const std::vector<PostingLine> lines{SaleLine("Elm Street Cafe", "1042", 530000), SaleLine("harbor bakery", "1041", 100000),
                                       SaleLine("Elm Street Cafe", "1044", 20000)};

  const ledger::UnpostedPlan plan = Plan(lines, accounts);

  ASSERT_EQ(plan.accounts.size(), 2u);
  EXPECT_TRUE(plan.refused.empty());
  EXPECT_EQ(plan.lineCount, 3u);
  EXPECT_EQ(plan.total, 650000);

  const ledger::PlannedAccount& harbor = plan.accounts[0];
  EXPECT_EQ(harbor.number, 1);
  // The record as it was is kept beside the new one, unchanged by the planning.
  EXPECT_EQ(harbor.before, accounts[0]);
  EXPECT_EQ(harbor.lines, (std::vector<std::size_t>{1}));
  // Starting from a copy of the account makes the comparison cover the whole record, so a change
  // to the name or to an earlier entry fails too.
  LedgerRecord expected = accounts[0];
  expected.Entries[2] = ledger::PostedEntry(lines[1].posting);
  // The charge of 412500 is paid off to 0, then the new 100000 is added. The two blank lines below
  // carry the last balance on instead of showing zero.
  const std::int64_t harborBalances[] = {412500, 0, 100000, 100000, 100000};
  for (int n = 0; n < 5; ++n) expected.Entries[n].Balance = Currency::fromRaw(harborBalances[n]);
  EXPECT_EQ(harbor.after, expected);

  const ledger::PlannedAccount& elm = plan.accounts[1];
  EXPECT_EQ(elm.number, 2);
  EXPECT_EQ(elm.lines, (std::vector<std::size_t>{0, 2}));
  expected = accounts[1];
  expected.Entries[1] = ledger::PostedEntry(lines[0].posting);
  expected.Entries[2] = ledger::PostedEntry(lines[2].posting);
  // 189000 + 530000 = 719000, and 20000 more makes 739000, carried down to the fifth line.
  const std::int64_t elmBalances[] = {189000, 719000, 739000, 739000, 739000};
  for (int n = 0; n < 5; ++n) expected.Entries[n].Balance = Currency::fromRaw(elmBalances[n]);
  EXPECT_EQ(elm.after, expected);
}

TEST(UnpostedPlan, LinesWithoutOneAccountOfTheirNameOrRoomOrAmountStayOut) {
  const LedgerRecord nearlyFull = Account("Nearly Full", {{100, 0}, {200, 0}, {300, 0}, {400, 0}});
  // With 10 left below the top of the range, a charge of 11 would overflow and one of 10 lands
  // exactly on INT64_MAX.
  const LedgerRecord nearTheTop = Account("Near The Top", {{INT64_MAX - 10, 0}});
  const std::vector<LedgerRecord> accounts{Account("Twin"), Account(" twin"), nearlyFull, nearTheTop,
                                           Account("Payer")};
  const std::vector<PostingLine> lines{
      SaleLine("Nobody", "1", 10000),           // 0: no account of this name
      SaleLine("Twin", "2", 10000),             // 1: two accounts of this name
      SaleLine("Nearly Full", "3", 10000),      // 2: takes the last free line
      SaleLine("Nearly Full", "4", 10000),      // 3: no line left
      SaleLine("Near The Top", "5", 11),        // 4: the balance would leave the money range
      SaleLine("Near The Top", "6", 10),        // 5: still fits
      SaleLine("Nearly Full", "7", 0),          // 6: nothing to post
      Receipt("Payer", -10000),             // 7: a payment below zero
      Receipt("", 10000),                   // 8: names no customer
      Receipt("Payer", 10000),              // 9: posted already
  };
  std::vector<std::int32_t> posted(lines.size(), 0);
  // A nonzero mark takes the line out of the plan altogether: it appears neither among the
  // refusals nor in an account.
  posted[9] = 5;

  const ledger::UnpostedPlan plan = Plan(lines, accounts, posted);

  EXPECT_EQ(plan.refused, (std::vector<RefusedLine>{{0, Refusal::NoAccount},
                                                    {1, Refusal::SeveralAccounts, 0, 2},
                                                    {3, Refusal::NoFreeLine, 3},
                                                    {4, Refusal::BalanceTooLarge, 4},
                                                    {6, Refusal::ZeroAmount},
                                                    {7, Refusal::NegativePayment},
                                                    {8, Refusal::NoName}}));
  // Payer is absent, since an account that takes no line is not planned.
  ASSERT_EQ(plan.accounts.size(), 2u);
  EXPECT_EQ(plan.accounts[0].number, 3);
  EXPECT_EQ(plan.accounts[0].lines, (std::vector<std::size_t>{2}));
  EXPECT_EQ(plan.accounts[0].after.Entries[4].Debit.raw(), 10000);
  EXPECT_EQ(plan.accounts[1].number, 4);
  EXPECT_EQ(plan.accounts[1].lines, (std::vector<std::size_t>{5}));
  // The charge went into the second line; the fifth shows its balance carried down.
  EXPECT_EQ(plan.accounts[1].after.Entries[4].Balance.raw(), INT64_MAX);
  EXPECT_EQ(plan.lineCount, 2u);
  EXPECT_EQ(plan.total, 10010);
}

// Lines are numbered from 1, and 0 means the account is full. A gap counts as free even when a
// later line is in use.
TEST(FirstFreeEntry, IsTheFirstLineWithNeitherChargeNorPayment) {
  EXPECT_EQ(ledger::FirstFreeEntry(Account("A")), 1);
  EXPECT_EQ(ledger::FirstFreeEntry(Account("A", {{0, 500}})), 2);
  EXPECT_EQ(ledger::FirstFreeEntry(Account("A", {{-100, 0}})), 2);  // a credit note is in use
  EXPECT_EQ(ledger::FirstFreeEntry(Account("A", {{1, 0}, {0, 0}, {0, 5}})), 2);
  EXPECT_EQ(ledger::FirstFreeEntry(Account("A", {{1, 0}, {1, 0}, {1, 0}, {1, 0}, {0, 1}})), 0);
}

}  // namespace
