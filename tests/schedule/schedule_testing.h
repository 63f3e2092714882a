// Ledger accounts for the schedule's tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "records/layouts.h"

namespace schedule_testing {

// An account whose five running balances all stand at `balanceRaw` ten-thousandths (the
// amount the schedule lists), as the ledger tab carries a balance forward through the
// empty rows.
inline records::LedgerRecord Account(const std::string& name, std::int64_t balanceRaw) {
  records::LedgerRecord account;
  account.AccountName.assign(name);
  for (records::LedgerEntry& entry : account.Entries) entry.Balance = money::Currency::fromRaw(balanceRaw);
  return account;
}

// Accounts "Customer 1" to "Customer count" owing 1, 2, ... count dollars.
inline std::vector<records::LedgerRecord> Accounts(int count) {
  std::vector<records::LedgerRecord> accounts;
  accounts.reserve(static_cast<std::size_t>(count));
  for (int n = 1; n <= count; ++n) accounts.push_back(Account("Customer " + std::to_string(n), 10000LL * n));
  return accounts;
}

// A whole number of dollars as the en_US "Currency" format writes it: "$1,234.00".
inline std::string Dollars(long long whole) {
  std::string digits = std::to_string(whole);
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(static_cast<std::size_t>(at), ",");
  return "$" + digits + ".00";
}

}  // namespace schedule_testing
