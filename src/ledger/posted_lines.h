// What a posting writes into a ledger account, whose account a journal line's name is,
// and which journal lines the ledger already holds. Pure functions of texts and records,
// no widgets: the journals call them on their lines, the benchmarks and tests on tables.
//
// - A posting writes the journal line's date, a description that says what it is
//   ("Invoice 1042", "Payment, invoice 1042", "Payment") and the amount, as a charge (a
//   sale) or a payment (a receipt), into one line of the account. Texts are cut to the
//   ledger's field widths as the record stores them.
// - A journal line is posted when an account line carries its description and its amount
//   in its column, as the posting wrote them. Nothing else is stored: the mark is read back
//   from the ledger, so it survives a restart and needs no field of its own.
// - Names match when they are equal once trimmed of blanks, case aside ("  pine hill
//   market" is "Pine Hill Market"); a blank name matches no account.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "ledger/posting_rules.h"
#include "money/currency.h"
#include "records/layouts.h"

namespace ledger {

// What posting one journal line writes into the first free line of an account.
struct Posting {
  EntryColumn column = EntryColumn::Charge;  // a sale is a charge, a receipt a payment
  std::string date;                          // the journal line's date
  std::string description;                   // "Invoice 1042", "Payment, invoice 1042", "Payment"
  money::Currency amount;

  friend bool operator==(const Posting&, const Posting&) = default;
};

// A journal line as posting sees it: the customer it names and what its posting writes.
struct PostingLine {
  std::string name;
  Posting posting;

  friend bool operator==(const PostingLine&, const PostingLine&) = default;
};

// An amount as the ledger keeps it: to the cent, halves away from zero, as its money
// fields show and store it (and as the journals show it). A posting carries it so. (Inline:
// the journals' row builders use it without the rest of the ledger.)
inline money::Currency ToCents(money::Currency amount) {
  constexpr std::int64_t Cent = money::Currency::Scale / 100;
  const std::int64_t raw = amount.raw();
  const std::int64_t rest = raw % Cent;  // carries the sign of raw
  std::int64_t cents = raw - rest;
  if (rest >= Cent / 2 && cents <= INT64_MAX - Cent) cents += Cent;
  if (rest <= -Cent / 2 && cents >= INT64_MIN + Cent) cents -= Cent;
  return money::Currency::fromRaw(cents);
}

// The ledger line `posting` writes: date and description cut to their widths, the amount
// as charge or payment, the other amount and the balance zero.
records::LedgerEntry PostedEntry(const Posting& posting);

// Why a posting's amount cannot be posted: zero would leave the line looking free (the
// next posting would take it), and a payment must be money received.
enum class AmountProblem { None, Zero, NegativePayment };
AmountProblem AmountProblemOf(const Posting& posting);

// A name as names are compared: trimmed of blanks and tabs, case folded.
std::string NameKey(std::string_view name);
// True when both names are the same by that rule and not blank.
bool SameName(std::string_view a, std::string_view b);

// The accounts of a ledger (record 1 first) as posting reads them: their names and the
// postings their lines hold.
class LedgerIndex {
 public:
  explicit LedgerIndex(const std::vector<records::LedgerRecord>& accounts);

  std::int32_t accountCount() const noexcept { return static_cast<std::int32_t>(nameKeys_.size()); }
  // The accounts whose name is `name` by the rule above, in record order.
  const std::vector<std::int32_t>& accountsNamed(std::string_view name) const;
  // The one account of that name; 0 when there is none or more than one.
  std::int32_t proposedAccount(std::string_view name) const;

  // For each line, the account that holds its posting, 0 when none does. Each ledger line
  // answers for one journal line: two equal journal lines are both posted only when the
  // ledger holds the posting twice. A journal line looks first in the accounts of its own
  // name, then (posted to another account on purpose) in any; lines are served in order.
  std::vector<std::int32_t> postedAccounts(const std::vector<PostingLine>& lines) const;

 private:
  // A posting as the index looks it up: the description's bytes as the record holds them,
  // the amount and its column. No allocation per line looked up.
  struct Key {
    std::array<char, 30> description;
    std::int64_t amount;
    bool charge;
    friend bool operator==(const Key&, const Key&) = default;
  };
  static Key KeyOf(const Posting& posting);
  static std::uint64_t HashOf(const Key& key) noexcept;
  struct Holder {
    std::int32_t account;
    int count;          // how many of the account's lines carry the posting
    std::int32_t next;  // the next holder of the same posting; -1 after the last
  };
  // The postings held: an open-addressed table (a power of two long) of each posting's
  // hash and its first holder; the postings themselves by holder.
  struct Slot {
    std::uint32_t tag = 0;
    std::int32_t first = -1;  // -1: empty
  };
  std::int32_t find(const Key& key, std::uint64_t hash) const;
  Slot& slotFor(const Key& key, std::uint64_t hash);

  std::vector<std::string> nameKeys_;  // by account - 1
  std::unordered_map<std::string, std::vector<std::int32_t>> byName_;
  std::vector<Holder> holders_;
  std::vector<Key> postings_;  // by holder
  std::vector<Slot> table_;
  std::size_t mask_ = 0;
};

}  // namespace ledger
