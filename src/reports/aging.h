// Aging an account: how long what it owes has been owed, in five buckets.
//
// The rule:
// - A line's age is the as-of date minus the line's date, in days. A line without a date,
//   or whose date does not read (book_dates.h), is undated.
// - Buckets: Current (0 to 30 days), 31 to 60, 61 to 90, Over 90, Undated. A line dated
//   after the as-of date counts as Current.
// - A line's charge is owed from its date; its payment pays. A negative charge pays and a
//   negative payment is owed, as the running balance counts them.
// - Payments pay off the oldest charges first, whatever their own dates: charges by date,
//   undated charges before all dated ones (an amount of unknown age is taken for the
//   oldest).
// - What is left of the payments once every charge is paid is a credit, in Current, as a
//   negative amount.
// - The balance forward enters no sum, as in the ledger.
// - The buckets add up exactly to the account's amount: the fifth running balance as the
//   account holds it, which the schedule lists. Should the stored balance differ from the
//   charges less the payments (a ledger written by another program), the difference is an
//   undated charge (or payment), so the sum still holds.
//
// All sums are exact: partial sums run in 128 bits, and each bucket lies between zero and
// the amount (or is the amount, for a credit), so it is always a Currency.
#pragma once

#include <QDate>
#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "money/currency.h"
#include "records/layouts.h"
#include "reports/book_dates.h"

namespace reports {

enum class Bucket { Current, Days31To60, Days61To90, Over90, Undated };
inline constexpr int BucketCount = 5;
using Buckets = std::array<money::Currency, BucketCount>;

// The bucket of an amount owed since `date` (nothing: undated), on `asOf`.
Bucket BucketOf(std::optional<QDate> date, QDate asOf);

// One line of an account as the aging sees it.
struct AgingLine {
  std::optional<QDate> date;
  money::Currency charge;
  money::Currency payment;
};
using AgingLines = std::array<AgingLine, records::LedgerRecord::EntryCount>;

// The buckets of an account with these lines and this amount, on `asOf`.
Buckets AgeLines(const AgingLines& lines, money::Currency amount, QDate asOf);

// The amount an account owes: the balance of its fifth line.
money::Currency AmountOf(const records::LedgerRecord& account);

// The buckets of `account` on `asOf`, its dates read by `dates`. AccountAging gives the
// same buckets from the record's bytes.
Buckets AgeAccount(const records::LedgerRecord& account, QDate asOf, const DateReader& dates);

// Ages one account after another on one date, from their records as the ledger file holds
// them (LedgerRecord::Length bytes), reading only the fields the aging needs. The lines of
// a ledger share few dates, so the dates read are kept (the last one read of each of a few
// hundred places), and a long ledger's dates are read mostly once.
class AccountAging {
 public:
  AccountAging(QDate asOf, const DateReader& dates) : asOf_(asOf), dates_(&dates) {}
  Buckets age(std::span<const std::byte> account);

 private:
  static constexpr std::size_t DateSize = 20;  // LedgerEntry::EntryDate
  // The date of an EntryDate field's code-page bytes.
  std::optional<QDate> dateOf(std::string_view field);

  struct Known {
    bool kept = false;
    std::array<char, DateSize> field{};
    std::optional<QDate> date;
  };
  QDate asOf_;
  const DateReader* dates_;
  std::array<Known, 256> known_{};
  std::string utf8_;
};
// The amount of the account whose record this is (AmountOf).
money::Currency AmountOfRecord(std::span<const std::byte> account);

}  // namespace reports
