/*
 * Builds the ledger entry for a journal posting, compares customer names, and tells which journal
 * lines the ledger already holds. LedgerIndex reads the accounts once, in its constructor: each
 * nonzero amount becomes a key in a hash table whose slots lead to a chain of holding accounts.
 * Lookups bring a journal line to the same key form, so KeyOf has to cut and encode a description
 * just as the records hold it. The index is a snapshot: a posting stored later is not seen until a
 * new index is built.
 */
#include "ledger/posted_lines.h"

#include <unicode/unistr.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace ledger {
namespace {

using Description = decltype(records::LedgerEntry::Description);

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The cast matters where char is signed: a byte from 0x80 up would be negative there and pass as
// ASCII.
bool IsAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string_view Trimmed(std::string_view name) {
  while (!name.empty() && IsBlank(name.front())) name.remove_prefix(1);
  while (!name.empty() && IsBlank(name.back())) name.remove_suffix(1);
  return name;
}

// True when `name` has the name key `key` (NameKey), without building its key when it is
// plain ASCII.
bool HasNameKey(std::string_view name, const std::string& key) {
  name = Trimmed(name);
  // Folding can change the length of text beyond ASCII ("ß" becomes "ss"), so such a name is
  // folded in full before it is compared.
  if (!IsAscii(name)) return NameKey(name) == key;
  if (name.size() != key.size()) return false;
  for (std::size_t i = 0; i < name.size(); ++i)
    if (Lower(name[i]) != key[i]) return false;
  return true;
}

}  // namespace

std::uint64_t LedgerIndex::HashOf(const Key& key) noexcept {
  // The description as four words (its last two bytes doubled up), mixed with the amount
  // and the column: cheap, and every byte counts.
  std::uint64_t words[4];
  std::memcpy(words, key.description.data(), 24);
  // Starting at byte 22 makes these eight bytes end with byte 29, the last one; from 24 the copy
  // would run past the array.
  std::memcpy(&words[3], key.description.data() + 22, 8);
  std::uint64_t h = static_cast<std::uint64_t>(key.amount) ^ (key.charge ? 0x9e3779b97f4a7c15ULL : 0);
  // Multiplying carries a change only towards higher bits; the shift brings it back down. Both
  // ends count, as the low bits choose the slot and the top 32 are the tag.
  for (const std::uint64_t w : words) h = (h ^ w) * 0xff51afd7ed558ccdULL, h ^= h >> 32;
  h ^= h >> 33;
  h *= 0xc4ceb9fe1a85ec53ULL;
  return h ^ (h >> 33);
}

// Probes slot by slot, wrapping at the end (with mask 15, slot 0 follows 15), until the key or an
// empty slot. The constructor leaves at least half the table empty; in a full one a missing key
// would loop forever.
std::int32_t LedgerIndex::find(const Key& key, std::uint64_t hash) const {
  const auto tag = static_cast<std::uint32_t>(hash >> 32);
  for (std::size_t i = hash & mask_;; i = (i + 1) & mask_) {
    const Slot& slot = table_[i];
    if (slot.first < 0) return -1;
    if (slot.tag == tag && postings_[static_cast<std::size_t>(slot.first)] == key) return slot.first;
  }
}

// Returns the key's slot or the empty one it belongs in, which stays empty until the caller sets
// `first`.
LedgerIndex::Slot& LedgerIndex::slotFor(const Key& key, std::uint64_t hash) {
  const auto tag = static_cast<std::uint32_t>(hash >> 32);
  for (std::size_t i = hash & mask_;; i = (i + 1) & mask_) {
    Slot& slot = table_[i];
    if (slot.first < 0 || (slot.tag == tag && postings_[static_cast<std::size_t>(slot.first)] == key)) {
      slot.tag = tag;
      return slot;
    }
  }
}

LedgerIndex::Key LedgerIndex::KeyOf(const Posting& posting) {
  Key key{};
  // All 30 bytes are compared, so a short text needs its padding: "Payment" is followed by 23
  // blanks.
  key.description.fill(' ');
  // The description as the record would hold it: in the code page, cut to the width.
  const std::string_view text = posting.description;
  if (IsAscii(text)) {
    std::copy_n(text.begin(), std::min(text.size(), key.description.size()), key.description.begin());
  } else {
    Description stored;
    stored.assign(text);
    key.description = stored.bytes();
  }
  key.amount = posting.amount.raw();
  key.charge = posting.column == EntryColumn::Charge;
  return key;
}

records::LedgerEntry PostedEntry(const Posting& posting) {
  records::LedgerEntry entry;
  entry.EntryDate.assign(posting.date);
  entry.Description.assign(posting.description);
  (posting.column == EntryColumn::Charge ? entry.Debit : entry.Credit) = posting.amount;
  return entry;
}

AmountProblem AmountProblemOf(const Posting& posting) {
  // A negative amount is refused for payments alone: a charge of -5.0000 gives None.
  if (posting.amount.isZero()) return AmountProblem::Zero;
  if (posting.column == EntryColumn::Payment && posting.amount.raw() < 0) return AmountProblem::NegativePayment;
  return AmountProblem::None;
}

std::string NameKey(std::string_view name) {
  name = Trimmed(name);
  if (IsAscii(name)) {
    std::string key(name);
    for (char& c : key) c = Lower(c);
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
  // Room for every amount held with the table at most half full.
  std::size_t held = 0;
  for (const records::LedgerRecord& account : accounts)
    for (const records::LedgerEntry& entry : account.Entries) held += !entry.Debit.isZero() + !entry.Credit.isZero();
  // Doubling from 16 keeps the length a power of two, as the mask needs: 8 amounts stay at 16, 9
  // need 18 and get 32.
  std::size_t room = 16;
  while (room < 2 * held) room *= 2;
  table_.resize(room);
  mask_ = room - 1;
  nameKeys_.reserve(accounts.size());
  for (std::size_t i = 0; i < accounts.size(); ++i) {
    const records::LedgerRecord& account = accounts[i];
    const auto number = static_cast<std::int32_t>(i + 1);
    std::string nameKey = NameKey(account.AccountName.trimmed());
    // A blank name is left out of byName_ but still takes its place in nameKeys_, which is indexed
    // by account - 1.
    if (!nameKey.empty()) byName_[nameKey].push_back(number);
    nameKeys_.push_back(std::move(nameKey));

    for (const records::LedgerEntry& entry : account.Entries) {
      for (const bool charge : {true, false}) {
        const money::Currency amount = charge ? entry.Debit : entry.Credit;
        if (amount.isZero()) continue;
        const Key key{entry.Description.bytes(), amount.raw(), charge};
        Slot& slot = slotFor(key, HashOf(key));
        const auto added = static_cast<std::int32_t>(holders_.size());
        if (slot.first >= 0) {
          // Holders are added in account order: an account holding the same posting twice
          // is one holder that answers twice.
          std::int32_t last = slot.first;
          while (holders_[static_cast<std::size_t>(last)].next >= 0) last = holders_[static_cast<std::size_t>(last)].next;
          Holder& tail = holders_[static_cast<std::size_t>(last)];
          if (tail.account == number) {
            ++tail.count;
            continue;
          }
          // Has to come before the push_back below, which can move the holders and leave `tail`
          // dangling.
          tail.next = added;
        } else {
          slot.first = added;
        }
        // Both vectors grow together, so a holder's index also finds its key in postings_.
        holders_.push_back({number, 1, -1});
        postings_.push_back(key);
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
  if (holders_.empty()) return posted;
  // Counts are used up in a copy, so the index stays unchanged and each call starts from the full
  // ledger.
  std::vector<int> left(holders_.size());
  for (std::size_t h = 0; h < holders_.size(); ++h) left[h] = holders_[h].count;
  std::vector<std::int32_t> first(lines.size(), -1);  // the first holder of each line's posting

  // First each line in the accounts of its own name, so that a line posted to its
  // customer is not taken by an equal line of another customer.
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const Key key = KeyOf(lines[i].posting);
    first[i] = find(key, HashOf(key));
    // Say accounts 3 (Oak) and 5 (Pine) hold equal postings and the lines name Pine, then Oak.
    // Pine passes over holder 3 and takes 5, leaving 3 for Oak; without the name test Pine would
    // take 3.
    for (std::int32_t h = first[i]; h >= 0; h = holders_[static_cast<std::size_t>(h)].next) {
      const Holder& holder = holders_[static_cast<std::size_t>(h)];
      const std::string& nameKey = nameKeys_[static_cast<std::size_t>(holder.account - 1)];
      if (left[static_cast<std::size_t>(h)] > 0 && !nameKey.empty() && HasNameKey(lines[i].name, nameKey)) {
        --left[static_cast<std::size_t>(h)];
        posted[i] = holder.account;
        break;
      }
    }
  }
  // Then the lines posted to an account of another name, from what is left.
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (posted[i] != 0) continue;
    // The chain is walked from its start again, and `left` rules out what is used up: of two equal
    // lines with one ledger line between them, the second stays 0.
    for (std::int32_t h = first[i]; h >= 0; h = holders_[static_cast<std::size_t>(h)].next) {
      if (left[static_cast<std::size_t>(h)] > 0) {
        --left[static_cast<std::size_t>(h)];
        posted[i] = holders_[static_cast<std::size_t>(h)].account;
        break;
      }
    }
  }
  return posted;
}

}  // namespace ledger
