// What a posting writes, whose account a line's name is, and which journal lines the
// ledger already holds: tables of cases over plain records.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ledger/posted_lines.h"
#include "support/ledger_builder.h"

namespace {

using ledger::EntryColumn;
using ledger::LedgerIndex;
using ledger::PostingLine;
using money::Currency;
using records::LedgerRecord;

// Raw amounts count ten-thousandths of a currency unit, so 530000 is 53.00. The default date lets
// a case name only what it varies; the one about dates passes its own.
ledger::Posting Sale(const std::string& description, std::int64_t raw, const std::string& date = "03/15/2026") {
  return {EntryColumn::Charge, date, description, Currency::fromRaw(raw)};
}
// Its default date differs from the one a sale gets, but the column is what matters: the amount
// ends up in Credit instead of Debit.
ledger::Posting Payment(const std::string& description, std::int64_t raw, const std::string& date = "03/20/2026") {
  return {EntryColumn::Payment, date, description, Currency::fromRaw(raw)};
}

// An account holding `postings`, one per line, as a posting writes them.
LedgerRecord Holding(const std::string& name, const std::vector<ledger::Posting>& postings) {
  // Entries is filled from the top without a bounds check, and a ledger record has five lines, so
  // pass at most five postings. Balances stay at zero as PostedEntry leaves them, which is enough
  // for matching postings but is not how an account with running balances would look.
  LedgerRecord account = testing_support::Account(name);
  for (std::size_t i = 0; i < postings.size(); ++i) account.Entries[i] = ledger::PostedEntry(postings[i]);
  return account;
}

// The accented case is spelled out in UTF-8 bytes and differs in case at both accented letters, so
// folding only ASCII letters would fail it. Blank names do not match even each other, so a line
// without a name can never be paired with an account without one.
TEST(NameMatching, TrimsBlanksAndIgnoresCaseButNothingElse) {
  struct Case {
    const char* a;
    const char* b;
    bool same;
  } const cases[] = {
      {"Pine Hill Market", "Pine Hill Market", true},
      {"  pine hill market  ", "Pine Hill Market", true},
      {"PINE HILL MARKET", "pine hill market", true},
      {"\tPine Hill Market", "Pine Hill Market\t", true},
      {"\xc3\x89lan Caf\xc3\xa9", "\xc3\xa9LAN CAF\xc3\x89", true},  // Élan Café, élan CAFÉ
      {"Pine Hill", "Pine Hill Market", false},
      {"Pine  Hill Market", "Pine Hill Market", false},  // blanks inside count
      {"Pine-Hill Market", "Pine Hill Market", false},
      {"", "", false},  // a blank name is nobody's
      {"   ", "", false},
  };
  // Each pair is checked in both orders, since the answer must not depend on which side is the
  // account and which the journal line.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " | " + c.b);
    EXPECT_EQ(ledger::SameName(c.a, c.b), c.same);
    EXPECT_EQ(ledger::SameName(c.b, c.a), c.same);
  }
}

// Account numbers start at 1 in the order of the ledger, so 0 is free to mean that no account is
// proposed. That happens both for an unknown name and for a name shared by several accounts; the
// size of accountsNamed tells the two apart (0 against 2 for "Elm Street Cafe").
TEST(ProposedAccount, IsTheOneAccountOfTheLinesNameOrNone) {
  // The positions matter: the third account repeats the second one's name in other case and with
  // blanks, and the fourth has a blank name but still takes a number, which makes Riverside Deli
  // number 5.
  const LedgerIndex index({testing_support::Account("Harbor Bakery"), testing_support::Account("Elm Street Cafe"),
                           testing_support::Account("  elm street cafe "), testing_support::Account(""),
                           testing_support::Account("Riverside Deli")});
  struct Case {
    const char* name;
    std::int32_t proposed;
    std::size_t named;
  } const cases[] = {
      {"Harbor Bakery", 1, 1},     {" HARBOR bakery ", 1, 1}, {"riverside deli", 5, 1},
      {"Elm Street Cafe", 0, 2},   // two accounts of one name
      {"Pine Hill Market", 0, 0},  // none
      {"", 0, 0},                  // the blank account is no customer's
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(index.proposedAccount(c.name), c.proposed);
    EXPECT_EQ(index.accountsNamed(c.name).size(), c.named);
  }
  // Both spellings are found from a lower-case query, and the numbers come back in ledger order.
  EXPECT_EQ(index.accountsNamed("elm street cafe"), (std::vector<std::int32_t>{2, 3}));
}

// Shorter texts are padded with blanks to the full width, 20 for the date and 30 for the
// description, so comparing with an unpadded literal would fail.
TEST(PostedEntry, CutsItsTextsToTheLedgersWidthsAndPutsTheAmountInItsColumn) {
  const records::LedgerEntry charge = ledger::PostedEntry(Sale("Invoice 1042", 530000));
  EXPECT_EQ(charge.EntryDate.text(), "03/15/2026          ");
  EXPECT_EQ(charge.Description.text(), "Invoice 1042                  ");
  EXPECT_EQ(charge.Debit.raw(), 530000);
  EXPECT_EQ(charge.Credit.raw(), 0);
  // The balance depends on the lines above, which a single posting does not know, so it stays zero
  // until the whole account is recomputed.
  EXPECT_EQ(charge.Balance.raw(), 0);

  // Both texts are longer than their fields. The date is cut right after "of ", so its last
  // character is a blank from the text itself, not padding.
  const records::LedgerEntry payment =
      ledger::PostedEntry(Payment("Payment, invoice 123456789012345", 455000, "Tuesday, the 3rd of March 2026"));
  EXPECT_EQ(payment.Description.text(), "Payment, invoice 1234567890123");  // 30 of 32
  EXPECT_EQ(payment.EntryDate.text(), "Tuesday, the 3rd of ");            // 20 of 30
  EXPECT_EQ(payment.Debit.raw(), 0);
  EXPECT_EQ(payment.Credit.raw(), 455000);
}

// Zero is refused in either column. The sign matters only for payments: -100 is refused as a
// payment but accepted as a charge.
TEST(AmountProblem, ZeroNeverAndANegativeOnlyAsACharge) {
  using ledger::AmountProblem;
  EXPECT_EQ(ledger::AmountProblemOf(Sale("Invoice 1", 0)), AmountProblem::Zero);
  EXPECT_EQ(ledger::AmountProblemOf(Payment("Payment", 0)), AmountProblem::Zero);
  EXPECT_EQ(ledger::AmountProblemOf(Payment("Payment", -100)), AmountProblem::NegativePayment);
  EXPECT_EQ(ledger::AmountProblemOf(Payment("Payment", 100)), AmountProblem::None);
  EXPECT_EQ(ledger::AmountProblemOf(Sale("Invoice 2", -100)), AmountProblem::None) << "a credit note";
}

// One cent is 100 raw, so 12345050 is exactly half a cent over and goes up to 12345100, while
// 12345049 goes down. The negative amounts mirror this. INT64_MAX ends in 07, so it rounds down by
// 7 and stays in range.
TEST(ToCents, RoundsHalvesAwayFromZeroAsTheLedgerShowsMoney) {
  struct Case {
    std::int64_t raw, cents;
  } const cases[] = {{12345000, 12345000}, {12345049, 12345000}, {12345050, 12345100}, {-12345050, -12345100},
                     {-12345049, -12345000}, {49, 0}, {50, 100}, {0, 0}, {INT64_MAX, INT64_MAX - 7}};
  for (const Case& c : cases) EXPECT_EQ(ledger::ToCents(Currency::fromRaw(c.raw)).raw(), c.cents) << c.raw;
}

// One ledger with the journal lines looked up in it. Account numbers follow from the order of the
// ledger, starting at 1.
struct MarksCase {
  const char* name;
  std::vector<LedgerRecord> ledger;
  std::vector<PostingLine> lines;
  // Parallel to lines: the number of the account holding that line's posting, or 0 when none does.
  std::vector<std::int32_t> posted;
};

// A posting is recognised by its column, amount and description, with case counting and the date
// ignored. The line's own customer is looked at first, then other accounts. A ledger entry answers
// for one line only: with two equal lines and one entry held, the first line gets 1 and the second
// 0.
TEST(PostedAccounts, AreTheAccountsThatHoldEachLinesPosting) {
  const ledger::Posting inv1042 = Sale("Invoice 1042", 530000);
  const ledger::Posting pay = Payment("Payment", 500000);
  // The case with the long description holds only its first 30 characters in the ledger, while the
  // line still carries all 32. It matches only if the line's text is cut the same way before
  // comparing.
  const MarksCase cases[] = {
      {"posted to its customer", {testing_support::Account("Other"), Holding("Pine Hill Market", {inv1042})},
       {{"Pine Hill Market", inv1042}}, {2}},
      {"another date is still the same posting", {Holding("Pine Hill Market", {inv1042})},
       {{"Pine Hill Market", Sale("Invoice 1042", 530000, "04/01/2026")}}, {1}},
      {"another amount", {Holding("Pine Hill Market", {inv1042})},
       {{"Pine Hill Market", Sale("Invoice 1042", 530001)}}, {0}},
      {"another description", {Holding("Pine Hill Market", {inv1042})},
       {{"Pine Hill Market", Sale("invoice 1042", 530000)}}, {0}},
      {"the amount as a payment", {Holding("Pine Hill Market", {Payment("Invoice 1042", 530000)})},
       {{"Pine Hill Market", inv1042}}, {0}},
      {"a blank ledger line", {testing_support::Account("Pine Hill Market")}, {{"Pine Hill Market", Sale("", 0)}},
       {0}},
      {"posted on purpose to an account of another name", {Holding("Riverside Deli", {inv1042})},
       {{"Pine Hill Market", inv1042}}, {1}},
      {"two equal lines, held once", {Holding("Pine Hill Market", {inv1042})},
       {{"Pine Hill Market", inv1042}, {"Pine Hill Market", inv1042}}, {1, 0}},
      {"two equal lines, held twice in one account", {Holding("Pine Hill Market", {inv1042, inv1042})},
       {{"Pine Hill Market", inv1042}, {"Pine Hill Market", inv1042}}, {1, 1}},
      // Equal payments of two customers: each line finds its own customer's first, so the
      // one payment held is the second customer's, whatever the order of the lines.
      {"equal payments of two customers, one held",
       {Holding("Alder Farm", {}), Holding("Birch Mill", {pay})},
       {{"Alder Farm", pay}, {"Birch Mill", pay}}, {0, 2}},
      {"equal payments of two customers, both held", {Holding("Birch Mill", {pay}), Holding("Alder Farm", {pay})},
       {{"Alder Farm", pay}, {"Birch Mill", pay}}, {2, 1}},
      {"a description cut to the ledger's width",
       {Holding("Pine Hill Market", {Payment("Payment, invoice 123456789012345", 455000)})},
       {{"Pine Hill Market", Payment("Payment, invoice 123456789012345", 455000)}}, {1}},
      {"an empty ledger", {}, {{"Pine Hill Market", inv1042}}, {0}},
  };
  // The index is built afresh for each case, so entries matched in one case cannot affect the
  // next.
  for (const MarksCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(LedgerIndex(c.ledger).postedAccounts(c.lines), c.posted);
  }
}

}  // namespace
