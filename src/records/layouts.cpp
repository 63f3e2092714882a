/*
 * Converts the three record types to and from fixed-length byte arrays. encode and decode pass a
 * field list to Encode or Decode, which run it with a Writer or a Reader; each call in the list
 * moves the cursor on by that field's size, so the order of calls is the file format. The lists
 * are templates, so the same one takes a const record when writing and a mutable one when reading.
 * Text goes through as stored bytes, numbers as little-endian integers.
 */
#include "records/layouts.h"

#include <cassert>
#include <cstdint>

namespace records {
namespace {

// Fields are packed one after another in declaration order, so a cursor that walks the
// record is enough; the byte order is spelled out with shifts so the files read the same
// on any host.
template <std::size_t L>
class Writer {
 public:
  explicit Writer(std::array<std::byte, L>& bytes) noexcept : bytes_(bytes) {}
  template <std::size_t N>
  void text(const FixedText<N>& field) noexcept {
    for (char c : field.bytes()) bytes_[pos_++] = static_cast<std::byte>(c);
  }
  // Going through the unsigned type keeps the bit pattern of negative values: -2 becomes 0xFFFE,
  // stored as FE FF.
  void int16(std::int16_t value) noexcept { unsignedLE(static_cast<std::uint16_t>(value), 2); }
  void currency(Currency value) noexcept { unsignedLE(static_cast<std::uint64_t>(value.raw()), 8); }
  std::size_t position() const noexcept { return pos_; }

 private:
  // The lowest byte goes first: 300 is 0x012C and is stored as 2C 01. The cursor is not checked
  // against L, so a field list must not add up to more than the record length.
  void unsignedLE(std::uint64_t value, int size) noexcept {
    for (int i = 0; i < size; ++i) bytes_[pos_++] = static_cast<std::byte>((value >> (8 * i)) & 0xFF);
  }
  std::array<std::byte, L>& bytes_;
  std::size_t pos_ = 0;
};

template <std::size_t L>
class Reader {
 public:
  explicit Reader(const std::array<std::byte, L>& bytes) noexcept : bytes_(bytes) {}
  template <std::size_t N>
  void text(FixedText<N>& field) noexcept {
    // Bytes as stored: the code page applies only when the text is shown or typed.
    char raw[N];
    for (std::size_t i = 0; i < N; ++i) raw[i] = static_cast<char>(bytes_[pos_++]);
    // raw holds exactly N bytes, so nothing is cut or padded and the field writes back the same
    // bytes.
    field.assignBytes(std::string_view(raw, N));
  }
  void int16(std::int16_t& value) noexcept { value = static_cast<std::int16_t>(unsignedLE(2)); }
  void currency(Currency& value) noexcept { value = Currency::fromRaw(static_cast<std::int64_t>(unsignedLE(8))); }
  std::size_t position() const noexcept { return pos_; }

 private:
  std::uint64_t unsignedLE(int size) noexcept {
    std::uint64_t value = 0;
    // Each byte is widened to 64 bits before the shift, which reaches 56 for the last byte of a
    // currency value, too far for an int.
    for (int i = 0; i < size; ++i) value |= std::uint64_t(std::to_integer<std::uint8_t>(bytes_[pos_++])) << (8 * i);
    return value;
  }
  const std::array<std::byte, L>& bytes_;
  std::size_t pos_ = 0;
};

// One field list per layout serves both directions, so reading and writing cannot drift
// apart.
template <class Io, class Line>
void InvoiceLineFields(Io& io, Line& line) {
  io.text(line.LineDate);
  io.text(line.Description);
  io.int16(line.Units);
  // Price and LineTotal have the same size, so swapping them would pass the length check and still
  // misread existing files.
  io.currency(line.Price);
  io.currency(line.LineTotal);
}

template <class Io, class Record>
void InvoiceFields(Io& io, Record& r) {
  io.text(r.InvoiceNumber);
  io.text(r.InvoiceDate);
  io.text(r.CustomerName);
  io.text(r.Address);
  io.text(r.City);
  io.text(r.State);
  io.text(r.Zip);
  for (auto& line : r.Lines) InvoiceLineFields(io, line);
  io.currency(r.Subtotal);
  io.currency(r.SalesTax);
  io.currency(r.InvoiceTotal);
}

template <class Io, class Record>
void LedgerFields(Io& io, Record& r) {
  io.currency(r.BalanceForward);
  io.text(r.AccountName);
  io.text(r.Address);
  io.text(r.City);
  io.text(r.State);
  io.text(r.Zip);
  for (auto& entry : r.Entries) {
    io.text(entry.EntryDate);
    io.text(entry.Description);
    io.currency(entry.Debit);
    io.currency(entry.Credit);
    io.currency(entry.Balance);
  }
}

template <class Io, class Record>
void CashReceiptFields(Io& io, Record& r) {
  io.text(r.ReceiptDate);
  io.text(r.AccountCredited);
  io.text(r.ReceiptInvoiceNumber);
  io.currency(r.ARCredit);
  io.currency(r.CashDebit);
}

template <class Record, class Fields>
typename Record::Bytes Encode(const Record& record, Fields fields) noexcept {
  typename Record::Bytes bytes{};
  Writer<Record::Length> writer(bytes);
  fields(writer, record);
  // A field list whose sizes fall short of the record length fails here, in builds with assertions
  // on.
  assert(writer.position() == Record::Length);
  return bytes;
}

template <class Record, class Fields>
Record Decode(const typename Record::Bytes& bytes, Fields fields) noexcept {
  Record record;
  Reader<Record::Length> reader(bytes);
  fields(reader, record);
  assert(reader.position() == Record::Length);
  return record;
}

// A function template cannot be passed on without fixing its types, so generic lambdas carry the
// field lists; the Writer or Reader and the record's constness are deduced when they are called.
constexpr auto Invoice = [](auto& io, auto& r) { InvoiceFields(io, r); };
constexpr auto Ledger = [](auto& io, auto& r) { LedgerFields(io, r); };
constexpr auto CashReceipt = [](auto& io, auto& r) { CashReceiptFields(io, r); };

}  // namespace

InvoiceRecord::Bytes InvoiceRecord::encode() const noexcept { return Encode(*this, Invoice); }
InvoiceRecord InvoiceRecord::decode(const Bytes& bytes) noexcept { return Decode<InvoiceRecord>(bytes, Invoice); }

LedgerRecord::Bytes LedgerRecord::encode() const noexcept { return Encode(*this, Ledger); }
LedgerRecord LedgerRecord::decode(const Bytes& bytes) noexcept { return Decode<LedgerRecord>(bytes, Ledger); }

CashReceiptRecord::Bytes CashReceiptRecord::encode() const noexcept { return Encode(*this, CashReceipt); }
CashReceiptRecord CashReceiptRecord::decode(const Bytes& bytes) noexcept {
  return Decode<CashReceiptRecord>(bytes, CashReceipt);
}

}  // namespace records
