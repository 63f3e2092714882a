#include "ledger/ledger_balances.h"

#include <cstdint>

namespace ledger {
namespace {

// Ten Currency amounts summed can need 68 bits.
__extension__ typedef __int128 WideRaw;
__extension__ typedef unsigned __int128 WideMagnitude;

// Plain decimal text of a count of ten-thousandths, with a full stop, which FormatText
// reads as a number in every locale: "-20.0000".
std::string PlainDecimal(WideRaw raw) {
  const bool negative = raw < 0;
  WideMagnitude magnitude = negative ? 0 - static_cast<WideMagnitude>(raw) : static_cast<WideMagnitude>(raw);
  std::string digits;
  do {
    digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(magnitude % 10)));
    magnitude /= 10;
  } while (magnitude != 0);
  if (digits.size() < 5) digits.insert(0, 5 - digits.size(), '0');
  digits.insert(digits.size() - 4, 1, '.');
  return negative ? "-" + digits : digits;
}

}  // namespace

BalanceOverflow::BalanceOverflow(int line)
    : money::MoneyError(money::MoneyErrorKind::Overflow, "Overflow"), line_(line) {}

Currency LineBalance(Currency above, Currency charge, Currency payment, int line) {
  // Only the balance itself must lie in the range: a large charge paid on the same line
  // is no overflow.
  const WideRaw balance = WideRaw{above.raw()} + WideRaw{charge.raw()} - WideRaw{payment.raw()};
  if (balance < WideRaw{INT64_MIN} || balance > WideRaw{INT64_MAX}) throw BalanceOverflow(line);
  return Currency::fromRaw(static_cast<std::int64_t>(balance));
}

Amounts RunningBalances(const Amounts& charges, const Amounts& payments) {
  Amounts balances;
  Currency above;
  for (std::size_t i = 0; i < balances.size(); ++i) {
    above = LineBalance(above, charges[i], payments[i], static_cast<int>(i) + 1);
    balances[i] = above;
  }
  return balances;
}

std::string TotalDueText(const Amounts& charges, const Amounts& payments, const money::MoneyLocale& locale) {
  WideRaw total = 0;
  for (std::size_t i = 0; i < charges.size(); ++i) total += WideRaw{charges[i].raw()} - WideRaw{payments[i].raw()};
  return money::FormatText(PlainDecimal(total), "$0.00", locale);
}

Amounts ChargesOf(const records::LedgerRecord& account) {
  Amounts out;
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = account.Entries[i].Debit;
  return out;
}

Amounts PaymentsOf(const records::LedgerRecord& account) {
  Amounts out;
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = account.Entries[i].Credit;
  return out;
}

}  // namespace ledger
