// Ledger accounts for the reports' tests: lines with dates, descriptions and amounts in
// cents, and running balances kept as the ledger keeps them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <QDate>

#include "records/layouts.h"
#include "reports/aging.h"

namespace report_testing {

struct Line {
  std::string date;
  std::string description;
  std::int64_t chargeCents = 0;
  std::int64_t paymentCents = 0;
};

inline money::Currency Cents(std::int64_t cents) { return money::Currency::fromRaw(cents * 100); }

// The day the reports' tests age accounts on.
inline const QDate AsOf(2026, 3, 31);

// Five buckets, in cents: Current, 31-60, 61-90, over 90, undated.
inline reports::Buckets InCents(std::int64_t current, std::int64_t d31, std::int64_t d61, std::int64_t over90,
                                std::int64_t undated) {
  return {Cents(current), Cents(d31), Cents(d61), Cents(over90), Cents(undated)};
}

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
