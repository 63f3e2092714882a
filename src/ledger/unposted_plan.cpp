/*
 * Plans postings on copies of the account records, so the inputs stay unchanged. PlanUnposted puts
 * each unposted line through a chain of refusals, then asks FirstFreeEntry for room in the
 * account's working copy and has WithPosting fill it. Later lines see that copy, not the record as
 * read, so they build on the earlier ones.
 */
#include "ledger/unposted_plan.h"

#include <map>

#include "ledger/ledger_balances.h"

namespace ledger {

int FirstFreeEntry(const records::LedgerRecord& account) {
  for (int line = 1; line <= records::LedgerRecord::EntryCount; ++line) {
    const records::LedgerEntry& entry = account.Entries[static_cast<std::size_t>(line - 1)];
    // The amounts alone decide; whatever else a free entry holds is replaced when WithPosting
    // writes it.
    if (entry.Debit.isZero() && entry.Credit.isZero()) return line;
  }
  return 0;
}

// `line` counts from 1, so a caller must deal with FirstFreeEntry's 0 before calling.
records::LedgerRecord WithPosting(const records::LedgerRecord& account, int line, const Posting& posting) {
  records::LedgerRecord posted = account;
  posted.Entries[static_cast<std::size_t>(line - 1)] = PostedEntry(posting);
  // Computed after the entry is written, since the balances come from the copy's own columns.
  const Amounts balances = RunningBalances(ChargesOf(posted), PaymentsOf(posted));
  for (std::size_t n = 0; n < balances.size(); ++n) posted.Entries[n].Balance = balances[n];
  return posted;
}

// `posted` runs parallel to `lines`, and the index's account numbers are 1-based positions in
// `accounts`.
UnpostedPlan PlanUnposted(const std::vector<PostingLine>& lines, const std::vector<std::int32_t>& posted,
                          const std::vector<records::LedgerRecord>& accounts, const LedgerIndex& index) {
  UnpostedPlan plan;
  // The accounts being filled, by number; each line that finds room is written into its
  // copy at once, so the next line of the same account takes the next free line.
  std::map<std::int32_t, PlannedAccount> filling;
  const auto refuse = [&plan](std::size_t line, Refusal why, std::int32_t account = 0, std::size_t count = 0) {
    plan.refused.push_back({line, why, account, count});
  };

  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (posted[i] != 0) continue;
    const PostingLine& line = lines[i];
    // An entry with both columns zero counts as free, so a zero amount could not hold its line.
    switch (AmountProblemOf(line.posting)) {
      case AmountProblem::Zero: refuse(i, Refusal::ZeroAmount); continue;
      case AmountProblem::NegativePayment: refuse(i, Refusal::NegativePayment); continue;
      case AmountProblem::None: break;
    }
    if (NameKey(line.name).empty()) {
      refuse(i, Refusal::NoName);
      continue;
    }
    const std::vector<std::int32_t>& named = index.accountsNamed(line.name);
    if (named.empty()) {
      refuse(i, Refusal::NoAccount);
      continue;
    }
    if (named.size() > 1) {
      refuse(i, Refusal::SeveralAccounts, 0, named.size());
      continue;
    }
    const std::int32_t number = named.front();
    // Only an account's first line inserts and loads the record; reloading it later would lose the
    // postings already made.
    auto [it, fresh] = filling.try_emplace(number);
    PlannedAccount& account = it->second;
    if (fresh) {
      account.number = number;
      account.before = accounts[static_cast<std::size_t>(number - 1)];
      account.after = account.before;
    }
    const int free = FirstFreeEntry(account.after);
    if (free == 0) {
      refuse(i, Refusal::NoFreeLine, number);
      continue;
    }
    try {
      // A throw comes before the assignment, so `after` keeps its earlier postings and the entry
      // stays free for a later, smaller line.
      account.after = WithPosting(account.after, free, line.posting);
    } catch (const BalanceOverflow&) {
      refuse(i, Refusal::BalanceTooLarge, number);
      continue;
    }
    account.lines.push_back(i);
  }

  for (auto& [number, account] : filling) {
    // An account whose lines were all refused still has a map entry, but nothing to write.
    if (account.lines.empty()) continue;
    plan.lineCount += account.lines.size();
    for (const std::size_t i : account.lines) plan.total += lines[i].posting.amount.raw();
    plan.accounts.push_back(std::move(account));
  }
  return plan;
}

}  // namespace ledger
