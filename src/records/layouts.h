// The three record layouts, byte for byte as the files hold them: no header, no padding,
// no alignment; int16 and Currency little-endian two's complement.
//
// A default-constructed record is the blank record: texts all blanks, numbers zero. It is
// also what a record beyond the end of a file reads as; a partial record reads its bytes
// and the blank record's bytes for the rest.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "money/currency.h"
#include "records/fixed_text.h"

namespace records {

using money::Currency;

struct InvoiceLine {
  static constexpr std::int32_t Length = 78;
  FixedText<20> LineDate;     // offset 0
  FixedText<40> Description;  // offset 20
  std::int16_t Units = 0;     // offset 60
  Currency Price;             // offset 62
  Currency LineTotal;         // offset 70

  friend bool operator==(const InvoiceLine&, const InvoiceLine&) = default;
};

struct InvoiceRecord {
  static constexpr std::int32_t Length = 566;
  static constexpr int LineCount = 5;
  using Bytes = std::array<std::byte, Length>;

  FixedText<20> InvoiceNumber;  // offset 0
  FixedText<20> InvoiceDate;    // offset 20
  FixedText<30> CustomerName;   // offset 40
  FixedText<40> Address;        // offset 70
  FixedText<30> City;           // offset 110
  FixedText<2> State;           // offset 140
  FixedText<10> Zip;            // offset 142
  std::array<InvoiceLine, LineCount> Lines;  // offset 152 + 78 * (n - 1)
  Currency Subtotal;            // offset 542
  Currency SalesTax;            // offset 550
  Currency InvoiceTotal;        // offset 558

  Bytes encode() const noexcept;
  static InvoiceRecord decode(const Bytes& bytes) noexcept;
  friend bool operator==(const InvoiceRecord&, const InvoiceRecord&) = default;
};

struct LedgerEntry {
  static constexpr std::int32_t Length = 74;
  FixedText<20> EntryDate;    // offset 0
  FixedText<30> Description;  // offset 20
  Currency Debit;             // offset 50
  Currency Credit;            // offset 58
  Currency Balance;           // offset 66

  friend bool operator==(const LedgerEntry&, const LedgerEntry&) = default;
};

struct LedgerRecord {
  static constexpr std::int32_t Length = 500;
  static constexpr int EntryCount = 5;
  using Bytes = std::array<std::byte, Length>;

  Currency BalanceForward;     // offset 0
  FixedText<40> AccountName;   // offset 8
  FixedText<40> Address;       // offset 48
  FixedText<30> City;          // offset 88
  FixedText<2> State;          // offset 118
  FixedText<10> Zip;           // offset 120
  std::array<LedgerEntry, EntryCount> Entries;  // offset 130 + 74 * (n - 1)

  Bytes encode() const noexcept;
  static LedgerRecord decode(const Bytes& bytes) noexcept;
  friend bool operator==(const LedgerRecord&, const LedgerRecord&) = default;
};

struct CashReceiptRecord {
  static constexpr std::int32_t Length = 111;
  using Bytes = std::array<std::byte, Length>;

  FixedText<30> ReceiptDate;           // offset 0
  FixedText<50> AccountCredited;       // offset 30
  FixedText<15> ReceiptInvoiceNumber;  // offset 80
  Currency ARCredit;                   // offset 95
  Currency CashDebit;                  // offset 103

  Bytes encode() const noexcept;
  static CashReceiptRecord decode(const Bytes& bytes) noexcept;
  friend bool operator==(const CashReceiptRecord&, const CashReceiptRecord&) = default;
};

}  // namespace records
