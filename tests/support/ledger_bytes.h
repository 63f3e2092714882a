// One ledger record's 500 bytes, put together from the layout's offsets: balance forward
// at 0, the account's texts from 8, and line n's date, description, charge, payment and
// balance from 130 + 74 * (n - 1), amounts 8 bytes little-endian in ten-thousandths.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

namespace testing_support {

class LedgerBytes {
 public:
  static constexpr std::size_t Length = 500;
  static constexpr std::size_t Entry(int line) { return 130 + 74 * static_cast<std::size_t>(line - 1); }

  // The blank account: texts all blanks, amounts zero.
  LedgerBytes() : bytes_(Length, ' ') {
    money(0, 0);  // balance forward
    for (int line = 1; line <= 5; ++line) {
      money(Entry(line) + 50, 0);  // charge
      money(Entry(line) + 58, 0);  // payment
      money(Entry(line) + 66, 0);  // balance
    }
  }
  void text(std::size_t offset, const std::string& ascii) {
    std::memcpy(bytes_.data() + offset, ascii.data(), ascii.size());
  }
  void money(std::size_t offset, std::int64_t raw) {
    for (int i = 0; i < 8; ++i) bytes_[offset + i] = static_cast<unsigned char>(static_cast<std::uint64_t>(raw) >> (8 * i));
  }
  const std::vector<unsigned char>& bytes() const { return bytes_; }

 private:
  std::vector<unsigned char> bytes_;
};

// One line of an account as LedgerBytes lays it down.
struct LineBytes {
  std::string date;
  std::string description;
  std::int64_t charge = 0;
  std::int64_t payment = 0;
  std::int64_t balance = 0;
};

// An account named `name` with `lines` from line 1; the lines after them are blank and
// repeat the last balance.
inline std::vector<unsigned char> AccountBytes(const std::string& name, std::initializer_list<LineBytes> lines) {
  LedgerBytes account;
  account.text(8, name);
  int line = 1;
  std::int64_t balance = 0;
  for (const LineBytes& l : lines) {
    account.text(LedgerBytes::Entry(line), l.date);
    account.text(LedgerBytes::Entry(line) + 20, l.description);
    account.money(LedgerBytes::Entry(line) + 50, l.charge);
    account.money(LedgerBytes::Entry(line) + 58, l.payment);
    account.money(LedgerBytes::Entry(line) + 66, l.balance);
    balance = l.balance;
    ++line;
  }
  for (; line <= 5; ++line) account.money(LedgerBytes::Entry(line) + 66, balance);
  return account.bytes();
}

// The bytes of a ledger file of these accounts, in order.
inline std::vector<unsigned char> LedgerFileBytes(std::initializer_list<std::vector<unsigned char>> accounts) {
  std::vector<unsigned char> bytes;
  for (const auto& account : accounts) bytes.insert(bytes.end(), account.begin(), account.end());
  return bytes;
}

}  // namespace testing_support
