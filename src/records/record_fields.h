// Single fields read straight from a record's bytes, where they lie in the layouts of
// layouts.h: for passes over a whole file that need a few fields of every record and
// would waste their time decoding the rest.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

#include "money/currency.h"

namespace records::fields {

struct Text {
  std::size_t offset;
  std::size_t size;
};
struct Money {
  std::size_t offset;
};

namespace invoice {
inline constexpr Text InvoiceNumber{0, 20};
inline constexpr Text CustomerName{40, 30};
inline constexpr Text FirstLineDate{152, 20};  // LineDate of item line 1
inline constexpr Money SalesTax{550};
inline constexpr Money InvoiceTotal{558};
}  // namespace invoice

namespace ledger {
inline constexpr Text AccountName{8, 40};
inline constexpr Money LastBalance{130 + 74 * 4 + 66};  // Balance of the fifth entry
// The fields of entry `n` (0 to 4).
constexpr Text EntryDate(int n) { return {130 + 74 * static_cast<std::size_t>(n), 20}; }
constexpr Money EntryDebit(int n) { return {130 + 74 * static_cast<std::size_t>(n) + 50}; }
constexpr Money EntryCredit(int n) { return {130 + 74 * static_cast<std::size_t>(n) + 58}; }
}  // namespace ledger

namespace receipt {
inline constexpr Text ReceiptDate{0, 30};
inline constexpr Text AccountCredited{30, 50};
inline constexpr Text ReceiptInvoiceNumber{80, 15};
inline constexpr Money ARCredit{95};
inline constexpr Money CashDebit{103};
}  // namespace receipt

// The field's code-page bytes, padding included.
inline std::string_view TextOf(std::span<const std::byte> record, Text field) noexcept {
  return {reinterpret_cast<const char*>(record.data()) + field.offset, field.size};
}

// The field's bytes without leading and trailing blanks.
inline std::string_view TrimmedTextOf(std::span<const std::byte> record, Text field) noexcept {
  const char* begin = reinterpret_cast<const char*>(record.data()) + field.offset;
  const char* end = begin + field.size;
  // Most of a field is often its padding: the blanks at the end go eight at a time.
  constexpr std::uint64_t Blanks = 0x2020202020202020;
  while (end - begin >= 8) {
    std::uint64_t word;
    std::memcpy(&word, end - 8, 8);
    if (word != Blanks) {
      // The blanks at the end of the last word's bytes are its highest bytes that match.
      if constexpr (std::endian::native == std::endian::little) end -= std::countl_zero(word ^ Blanks) / 8;
      break;
    }
    end -= 8;
  }
  while (end > begin && end[-1] == ' ') --end;
  while (begin < end && *begin == ' ') ++begin;
  return {begin, static_cast<std::size_t>(end - begin)};
}

inline money::Currency MoneyOf(std::span<const std::byte> record, Money field) noexcept {
  // Stored least significant byte first.
  std::uint64_t value = 0;
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(&value, record.data() + field.offset, 8);
  } else {
    for (std::size_t i = 0; i < 8; ++i)
      value |= std::uint64_t(std::to_integer<std::uint8_t>(record[field.offset + i])) << (8 * i);
  }
  return money::Currency::fromRaw(static_cast<std::int64_t>(value));
}

}  // namespace records::fields
