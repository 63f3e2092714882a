#include "reports/aging.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "records/code_page.h"
#include "records/record_fields.h"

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

// The buckets of an account whose entries `fields` reads, whether from a record or from
// its bytes: charge(n), payment(n) and date(n) of entry n. Only an amount owed needs its
// date, so only then is it read.
template <class Fields>
Buckets AgeFields(Fields& fields, money::Currency amount, QDate asOf) {
  AgingLines lines;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int n = static_cast<int>(i);
    AgingLine& line = lines[i];
    line = {std::nullopt, fields.charge(n), fields.payment(n)};
    if (line.charge.raw() > 0 || line.payment.raw() < 0) line.date = fields.date(n);
  }
  return AgeLines(lines, amount, asOf);
}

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
  // At most two charges a line and what the lines do not explain: no allocation for each
  // of a million accounts.
  std::array<Charge, 2 * records::LedgerRecord::EntryCount + 1> charges;
  std::size_t chargeCount = 0;
  Wide paid = 0;
  Wide activity = 0;
  const auto owe = [&](std::optional<QDate> date, Wide owed) {
    if (owed > 0) charges[chargeCount++] = {date, owed};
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

  // Oldest first; an insertion sort, for a handful of charges.
  for (std::size_t i = 1; i < chargeCount; ++i)
    for (std::size_t j = i; j > 0 && Older(charges[j], charges[j - 1]); --j) std::swap(charges[j], charges[j - 1]);
  std::array<Wide, BucketCount> owed{};
  for (const Charge& c : std::span(charges.data(), chargeCount)) {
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
  struct RecordFields {
    const records::LedgerRecord& account;
    const DateReader& dates;
    QDate asOf;
    const records::LedgerEntry& entry(int n) const { return account.Entries[static_cast<std::size_t>(n)]; }
    money::Currency charge(int n) const { return entry(n).Debit; }
    money::Currency payment(int n) const { return entry(n).Credit; }
    std::optional<QDate> date(int n) const { return dates.read(entry(n).EntryDate.trimmed(), asOf); }
  } fields{account, dates, asOf};
  return AgeFields(fields, AmountOf(account), asOf);
}

money::Currency AmountOfRecord(std::span<const std::byte> account) {
  return records::fields::MoneyOf(account, records::fields::ledger::LastBalance);
}

std::optional<QDate> AccountAging::dateOf(std::string_view field) {
  // The field as it lies in the record, blanks and all: a few words to compare.
  std::uint64_t words[3] = {};
  std::memcpy(words, field.data(), DateSize);
  const std::uint64_t mixed = (words[0] * 0x9E3779B97F4A7C15u) ^ (words[1] * 0xC2B2AE3D27D4EB4Fu) ^ words[2];
  Known& known = known_[(mixed ^ (mixed >> 29)) % known_.size()];
  if (known.kept && std::memcmp(known.field.data(), field.data(), DateSize) == 0) return known.date;

  const std::size_t first = field.find_first_not_of(' ');
  std::string_view text = first == std::string_view::npos ? std::string_view() : field.substr(first, field.find_last_not_of(' ') - first + 1);
  if (std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; })) {
    utf8_.clear();
    records::AppendFromCodePage(utf8_, text);  // the date reader reads UTF-8
    text = utf8_;
  }
  known.kept = true;
  std::memcpy(known.field.data(), field.data(), DateSize);
  known.date = dates_->read(text, asOf_);
  return known.date;
}

Buckets AccountAging::age(std::span<const std::byte> account) {
  namespace ledger = records::fields::ledger;
  struct ByteFields {
    std::span<const std::byte> account;
    AccountAging& aging;
    money::Currency charge(int n) const { return records::fields::MoneyOf(account, ledger::EntryDebit(n)); }
    money::Currency payment(int n) const { return records::fields::MoneyOf(account, ledger::EntryCredit(n)); }
    std::optional<QDate> date(int n) const {
      return aging.dateOf(records::fields::TextOf(account, ledger::EntryDate(n)));
    }
  } fields{account, *this};
  return AgeFields(fields, AmountOfRecord(account), asOf_);
}

}  // namespace reports
