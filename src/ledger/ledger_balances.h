// The arithmetic of a ledger account: the running balance of its five lines and the total
// due. Pure functions of amounts, no widgets.
//
// B(1) = D(1) - C(1) and B(n) = B(n-1) + D(n) - C(n): what the customer owes after each
// line, starting from zero. The balance forward is shown and stored but takes no part, and
// a line without charge or payment repeats the balance above it. The arithmetic is
// Currency's: exact and checked, so a balance beyond the range is an error, never a wrong
// number.
#pragma once

#include <array>
#include <string>

#include "money/currency.h"
#include "money/money_text.h"
#include "records/layouts.h"

namespace ledger {

using money::Currency;
using Amounts = std::array<Currency, records::LedgerRecord::EntryCount>;

// A balance that leaves the Currency range, with the line (1 to 5) where it did.
class BalanceOverflow : public money::MoneyError {
 public:
  explicit BalanceOverflow(int line);
  int line() const noexcept { return line_; }

 private:
  int line_;
};

// One line's balance from the balance above it: above + charge - payment, exact.
// BalanceOverflow (for `line`) when the balance lies outside the Currency range.
Currency LineBalance(Currency above, Currency charge, Currency payment, int line);

// B(1) to B(5) from the charges and payments of lines 1 to 5.
Amounts RunningBalances(const Amounts& charges, const Amounts& payments);

// The total due, the sum of the charges less the sum of the payments, in the "$0.00" form
// ("$120.00", "-$20.00"). Worked out exactly in a wider integer than Currency, so it is
// right even where a partial sum would leave the Currency range, and in every locale.
std::string TotalDueText(const Amounts& charges, const Amounts& payments, const money::MoneyLocale& locale);

// The charges and payments held in an account.
Amounts ChargesOf(const records::LedgerRecord& account);
Amounts PaymentsOf(const records::LedgerRecord& account);

}  // namespace ledger
