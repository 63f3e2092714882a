#include "ledger/posted_lines.h"

#include <unicode/unistr.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace ledger {
namespace {

using Description = decltype(records::LedgerEntry::Description);

// A posting as the index looks it up: its column, its amount and the description's bytes
// as the record holds them.
std::string PostingKey(EntryColumn column, money::Currency amount, const Description& description) {
  std::string key(1 + sizeof(std::int64_t) + Description::Size, '\0');
  key[0] = column == EntryColumn::Charge ? 'C' : 'P';
  const std::int64_t raw = amount.raw();
  std::memcpy(key.data() + 1, &raw, sizeof raw);
  std::memcpy(key.data() + 1 + sizeof raw, description.view().data(), Description::Size);
  return key;
}

std::string KeyOf(const Posting& posting) {
  return PostingKey(posting.column, posting.amount, PostedEntry(posting).Description);
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

records::LedgerEntry PostedEntry(const Posting& posting) {
  records::LedgerEntry entry;
  entry.EntryDate.assign(posting.date);
  entry.Description.assign(posting.description);
  (posting.column == EntryColumn::Charge ? entry.Debit : entry.Credit) = posting.amount;
  return entry;
}

AmountProblem AmountProblemOf(const Posting& posting) {
  if (posting.amount.isZero()) return AmountProblem::Zero;
  if (posting.column == EntryColumn::Payment && posting.amount.raw() < 0) return AmountProblem::NegativePayment;
  return AmountProblem::None;
}

std::string NameKey(std::string_view name) {
  while (!name.empty() && IsBlank(name.front())) name.remove_prefix(1);
  while (!name.empty() && IsBlank(name.back())) name.remove_suffix(1);
  const bool ascii = std::all_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  if (ascii) {
    std::string key(name);
    for (char& c : key)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return key;
  }
  std::string key;
  icu::UnicodeString::fromUTF8(icu::StringPiece(name.data(), static_cast<std::int32_t>(name.size())))
      .foldCase()
      .toUTF8String(key);
  return key;
}

bool SameName(std::string_view a, std::string_view b) {
  const std::string key = NameKey(a);
  return !key.empty() && key == NameKey(b);
}

LedgerIndex::LedgerIndex(const std::vector<records::LedgerRecord>& accounts) {
  nameKeys_.reserve(accounts.size());
  for (std::size_t i = 0; i < accounts.size(); ++i) {
    const records::LedgerRecord& account = accounts[i];
    const auto number = static_cast<std::int32_t>(i + 1);
    std::string nameKey = NameKey(account.AccountName.trimmed());
    if (!nameKey.empty()) byName_[nameKey].push_back(number);
    nameKeys_.push_back(std::move(nameKey));

    for (const records::LedgerEntry& entry : account.Entries) {
      for (const EntryColumn column : {EntryColumn::Charge, EntryColumn::Payment}) {
        const money::Currency amount = column == EntryColumn::Charge ? entry.Debit : entry.Credit;
        if (amount.isZero()) continue;
        std::vector<std::size_t>& held = byPosting_[PostingKey(column, amount, entry.Description)];
        // An account holding the same posting twice is one holder that answers twice.
        if (!held.empty() && holders_[held.back()].account == number) {
          ++holders_[held.back()].count;
        } else {
          held.push_back(holders_.size());
          holders_.push_back({number, 1});
        }
      }
    }
  }
}

const std::vector<std::int32_t>& LedgerIndex::accountsNamed(std::string_view name) const {
  static const std::vector<std::int32_t> none;
  const std::string key = NameKey(name);
  if (key.empty()) return none;
  const auto it = byName_.find(key);
  return it == byName_.end() ? none : it->second;
}

std::int32_t LedgerIndex::proposedAccount(std::string_view name) const {
  const std::vector<std::int32_t>& named = accountsNamed(name);
  return named.size() == 1 ? named.front() : 0;
}

std::vector<std::int32_t> LedgerIndex::postedAccounts(const std::vector<PostingLine>& lines) const {
  std::vector<std::int32_t> posted(lines.size(), 0);
  if (byPosting_.empty()) return posted;
  std::vector<int> left(holders_.size());
  for (std::size_t h = 0; h < holders_.size(); ++h) left[h] = holders_[h].count;
  std::vector<const std::vector<std::size_t>*> found(lines.size(), nullptr);

  // First each line in the accounts of its own name, so that a line posted to its
  // customer is not taken by an equal line of another customer.
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const auto it = byPosting_.find(KeyOf(lines[i].posting));
    if (it == byPosting_.end()) continue;
    found[i] = &it->second;
    const std::string nameKey = NameKey(lines[i].name);
    if (nameKey.empty()) continue;
    for (const std::size_t h : it->second) {
      if (left[h] > 0 && nameKeys_[static_cast<std::size_t>(holders_[h].account - 1)] == nameKey) {
        --left[h];
        posted[i] = holders_[h].account;
        break;
      }
    }
  }
  // Then the lines posted to an account of another name, from what is left.
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (posted[i] != 0 || !found[i]) continue;
    for (const std::size_t h : *found[i]) {
      if (left[h] > 0) {
        --left[h];
        posted[i] = holders_[h].account;
        break;
      }
    }
  }
  return posted;
}

}  // namespace ledger
