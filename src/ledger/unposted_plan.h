// Posting every unposted line of a journal at once ("Post Unposted…"), worked out before
// anything is written: which account each line goes to, each account as it will be
// stored (all its new lines, balances recomputed), and the lines that cannot go anywhere
// and why. Pure: the journal writes each planned account once, whole.
#pragma once

#include <cstdint>
#include <vector>

#include "ledger/posted_lines.h"
#include "money/exact_sum.h"
#include "records/layouts.h"

namespace ledger {

// The first line (1 to 5) with neither charge nor payment; 0 when every line is in use.
int FirstFreeEntry(const records::LedgerRecord& account);

// `account` with `posting` written into its line `line` (1 to 5) and every running
// balance recomputed. Raises BalanceOverflow when a balance would leave the money range.
records::LedgerRecord WithPosting(const records::LedgerRecord& account, int line, const Posting& posting);

// Why an unposted line was left as it is.
enum class Refusal {
  NoName,          // the line names no customer
  NoAccount,       // no account has the line's name
  SeveralAccounts, // more than one account has it (`count` of them)
  NoFreeLine,      // its account has no line left (`account`)
  BalanceTooLarge, // its account's balance would leave the money range (`account`)
  ZeroAmount,
  NegativePayment,
};

struct RefusedLine {
  std::size_t line;  // index into the journal's lines
  Refusal why;
  std::int32_t account = 0;  // NoFreeLine, BalanceTooLarge
  std::size_t count = 0;     // SeveralAccounts
  friend bool operator==(const RefusedLine&, const RefusedLine&) = default;
};

struct PlannedAccount {
  std::int32_t number;
  records::LedgerRecord before;  // as read
  records::LedgerRecord after;   // with every new line
  std::vector<std::size_t> lines;  // the journal lines it takes, in order
};

struct UnpostedPlan {
  std::vector<PlannedAccount> accounts;  // in record order
  std::vector<RefusedLine> refused;      // in journal order
  std::size_t lineCount = 0;             // lines the accounts take
  money::ExactSum total = 0;             // their amounts, ten-thousandths
};

// The plan for the lines whose `posted` account is 0: each goes to the one account of its
// name, into that account's free lines in journal order. A line that would take its
// account's balance beyond the money range stays out; the lines after it may still go in.
UnpostedPlan PlanUnposted(const std::vector<PostingLine>& lines, const std::vector<std::int32_t>& posted,
                          const std::vector<records::LedgerRecord>& accounts, const LedgerIndex& index);

}  // namespace ledger
