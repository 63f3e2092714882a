// Ledger accounts for the reports' tests: lines with dates, descriptions and amounts in
// cents, and running balances kept as the ledger keeps them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "records/layouts.h"

namespace report_testing {

struct Line {
  std::string date;
  std::string description;
  std::int64_t chargeCents = 0;
  std::int64_t paymentCents = 0;
};

inline money::Currency Cents(std::int64_t cents) { return money::Currency::fromRaw(cents * 100); }

// An account with `lines` (at most five) and their running balances.
inline records::LedgerRecord Account(const std::string& name, const std::vector<Line>& lines,
                                     std::int64_t forwardCents = 0) {
  records::LedgerRecord account;
  account.AccountName.assign(name);
  account.BalanceForward = Cents(forwardCents);
  std::int64_t balance = 0;
  for (std::size_t n = 0; n < records::LedgerRecord::EntryCount; ++n) {
    records::LedgerEntry& entry = account.Entries[n];
    if (n < lines.size()) {
      entry.EntryDate.assign(lines[n].date);
      entry.Description.assign(lines[n].description);
      entry.Debit = Cents(lines[n].chargeCents);
      entry.Credit = Cents(lines[n].paymentCents);
      balance += lines[n].chargeCents - lines[n].paymentCents;
    }
    entry.Balance = Cents(balance);
  }
  return account;
}

}  // namespace report_testing
