// Ledger accounts for the posting tests: only what a posting reads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "records/layouts.h"

namespace testing_support {

// A ledger account with lines {charge, payment} in ten-thousandths and their running
// balances.
inline records::LedgerRecord Account(const std::string& name,
                                     std::vector<std::pair<std::int64_t, std::int64_t>> lines = {}) {
  records::LedgerRecord account;
  account.AccountName.assign(name);
  std::int64_t balance = 0;
  for (std::size_t n = 0; n < records::LedgerRecord::EntryCount; ++n) {
    if (n < lines.size()) {
      account.Entries[n].Debit = money::Currency::fromRaw(lines[n].first);
      account.Entries[n].Credit = money::Currency::fromRaw(lines[n].second);
      balance += lines[n].first - lines[n].second;
    }
    account.Entries[n].Balance = money::Currency::fromRaw(balance);
  }
  return account;
}

// Accounts "Customer 1".. with a charge of 1.00, 2.00, ... on line 1.
inline std::vector<records::LedgerRecord> Accounts(int count) {
  std::vector<records::LedgerRecord> accounts;
  for (int n = 1; n <= count; ++n) accounts.push_back(Account("Customer " + std::to_string(n), {{10000 * n, 0}}));
  return accounts;
}

}  // namespace testing_support
