#include "reports/aging.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace reports {
namespace {

__extension__ typedef __int128 Wide;

struct Charge {
  std::optional<QDate> date;
  Wide amount;  // above zero
};

// Undated first, then by date. Charges of one date share a bucket, so their order does
// not change what is left in it.
bool Older(const Charge& a, const Charge& b) {
  if (a.date.has_value() != b.date.has_value()) return !a.date.has_value();
  return a.date && *a.date < *b.date;
}

money::Currency AsCurrency(Wide amount) { return money::Currency::fromRaw(static_cast<std::int64_t>(amount)); }

}  // namespace

Bucket BucketOf(std::optional<QDate> date, QDate asOf) {
  if (!date) return Bucket::Undated;
  const qint64 age = date->daysTo(asOf);
  if (age <= 30) return Bucket::Current;
  if (age <= 60) return Bucket::Days31To60;
  if (age <= 90) return Bucket::Days61To90;
  return Bucket::Over90;
}

Buckets AgeLines(const AgingLines& lines, money::Currency amount, QDate asOf) {
  std::vector<Charge> charges;
  Wide paid = 0;
  Wide activity = 0;
  const auto owe = [&charges](std::optional<QDate> date, Wide owed) {
    if (owed > 0) charges.push_back({date, owed});
  };
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const Wide charge = lines[i].charge.raw();
    const Wide payment = lines[i].payment.raw();
    activity += charge - payment;
    owe(lines[i].date, charge > 0 ? charge : 0);
    owe(lines[i].date, payment < 0 ? -payment : 0);
    paid += (payment > 0 ? payment : 0) + (charge < 0 ? -charge : 0);
  }
  // What the lines do not explain.
  const Wide unexplained = Wide{amount.raw()} - activity;
  owe(std::nullopt, unexplained);
  if (unexplained < 0) paid += -unexplained;

  std::sort(charges.begin(), charges.end(), Older);
  std::array<Wide, BucketCount> owed{};
  for (const Charge& c : charges) {
    const Wide covered = std::min(paid, c.amount);
    paid -= covered;
    owed[static_cast<int>(BucketOf(c.date, asOf))] += c.amount - covered;
  }
  owed[static_cast<int>(Bucket::Current)] -= paid;  // a credit

  Buckets buckets;
  for (int b = 0; b < BucketCount; ++b) buckets[b] = AsCurrency(owed[b]);
  return buckets;
}

money::Currency AmountOf(const records::LedgerRecord& account) {
  return account.Entries[records::LedgerRecord::EntryCount - 1].Balance;
}

Buckets AgeAccount(const records::LedgerRecord& account, QDate asOf, const DateReader& dates) {
  AgingLines lines;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const records::LedgerEntry& entry = account.Entries[i];
    lines[i].charge = entry.Debit;
    lines[i].payment = entry.Credit;
    // Only an amount owed needs its date.
    if (entry.Debit.raw() > 0 || entry.Credit.raw() < 0) lines[i].date = dates.read(entry.EntryDate.trimmed(), asOf);
  }
  return AgeLines(lines, AmountOf(account), asOf);
}

}  // namespace reports
