/*
 * Pins the byte layouts of the invoice, ledger and cash receipt records, which are 566, 500 and
 * 111 bytes long. For each layout, a list of FieldCases sets one field at a time in a default
 * record and encodes it; the parameterised test lays that field's expected bytes over a separately
 * built blank record and compares the whole. Other tests cover number encoding, padding, cutting
 * and the code page of text, and decoding. Offsets are written out as numbers instead of being
 * taken from the record types, so a shifted field fails here.
 */
#include "records/layouts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace {

using money::Currency;
using records::CashReceiptRecord;
using records::InvoiceRecord;
using records::LedgerRecord;
using testing_support::Hex;
using Bytes = std::vector<unsigned char>;

// Records of different lengths encode to different array types; as vectors they share one type
// that can be sliced and compared with Hex.
template <std::size_t L>
Bytes ToVector(const std::array<std::byte, L>& bytes) {
  Bytes out(L);
  std::transform(bytes.begin(), bytes.end(), out.begin(), [](std::byte b) { return std::to_integer<unsigned char>(b); });
  return out;
}

// The vector must have exactly the record's length, 111 for a cash receipt, because the copy runs
// over the length of the input.
template <class Record>
typename Record::Bytes FromVector(const Bytes& bytes) {
  typename Record::Bytes out{};
  EXPECT_EQ(bytes.size(), out.size());
  std::transform(bytes.begin(), bytes.end(), out.begin(), [](unsigned char b) { return std::byte{b}; });
  return out;
}

// Offsets count from 0, so Slice(bytes, 95, 8) gives bytes 95 to 102. The range must lie within
// the record.
Bytes Slice(const Bytes& bytes, std::size_t offset, std::size_t size) {
  return Bytes(bytes.begin() + static_cast<long>(offset), bytes.begin() + static_cast<long>(offset + size));
}

// Takes the characters as they stand, with no conversion to the code page, so it suits plain ASCII
// text. Other letters are given with Hex.
Bytes FieldBytes(const std::string& s) { return Bytes(s.begin(), s.end()); }

// A distinct value for every kind of field, so that a field written at the wrong place
// or with the wrong width shows.
const std::string kFullText = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
// All eight bytes differ, so a wrong byte order or a shift by one shows. The lowest byte, 08,
// comes first in the record.
const Currency kMoney = Currency::fromRaw(0x0102030405060708);
const Bytes kMoneyBytes = Hex("08 07 06 05 04 03 02 01");
const std::int16_t kUnits = 0x0102;
const Bytes kUnitsBytes = Hex("02 01");

// One field's check: after encodeWithField, the bytes in expected must stand at offset. The
// encoding is held as a function, so it runs inside the test, under the trace that names the
// field.
struct FieldCase {
  std::string name;
  std::function<Bytes()> encodeWithField;  // the blank record with this one field set
  std::size_t offset;
  Bytes expected;
};

// N is deduced from the member pointer, so the expected width follows the record type while the
// offset is given by hand. State has N = 2 and so expects "01" at byte 140. The 62 characters of
// kFullText are more than any of these fields holds, so each is filled to its last byte and the
// cut is checked too.
template <class Record, std::size_t N>
FieldCase TextField(std::string name, records::FixedText<N> Record::*field, std::size_t offset) {
  return {name, [field] {
            Record r;
            (r.*field).assign(kFullText);
            return ToVector(r.encode());
          },
          offset, FieldBytes(kFullText.substr(0, N))};
}

// An amount takes eight bytes in the record, whichever layout it belongs to.
template <class Record>
FieldCase MoneyField(std::string name, Currency Record::*field, std::size_t offset) {
  return {name, [field] {
            Record r;
            r.*field = kMoney;
            return ToVector(r.encode());
          },
          offset, kMoneyBytes};
}

// The heading fields fill bytes 0 to 151, five lines of 78 bytes follow up to 541, and the three
// totals end the record at 565.
std::vector<FieldCase> InvoiceFields() {
  using R = InvoiceRecord;
  std::vector<FieldCase> cases = {
      TextField("InvoiceNumber", &R::InvoiceNumber, 0), TextField("InvoiceDate", &R::InvoiceDate, 20),
      TextField("CustomerName", &R::CustomerName, 40),  TextField("Address", &R::Address, 70),
      TextField("City", &R::City, 110),                 TextField("State", &R::State, 140),
      TextField("Zip", &R::Zip, 142),                   MoneyField("Subtotal", &R::Subtotal, 542),
      MoneyField("SalesTax", &R::SalesTax, 550),        MoneyField("InvoiceTotal", &R::InvoiceTotal, 558),
  };
  for (int n = 1; n <= 5; ++n) {
    const std::size_t line = 152 + 78 * (n - 1);
    const std::string tag = "Line" + std::to_string(n);
    // Turns a setter for one line into an encoder of a whole record, since a pointer to a member
    // of the record cannot name a field inside an array element. Both n and set are captured by
    // value because the result is called after this loop has ended.
    auto with = [n](std::function<void(records::InvoiceLine&)> set) {
      return [n, set] {
        R r;
        set(r.Lines[n - 1]);
        return ToVector(r.encode());
      };
    };
    cases.push_back({tag + "Date", with([](auto& l) { l.LineDate.assign(kFullText); }), line, FieldBytes(kFullText.substr(0, 20))});
    cases.push_back({tag + "Description", with([](auto& l) { l.Description.assign(kFullText); }), line + 20,
                     FieldBytes(kFullText.substr(0, 40))});
    // Units takes two bytes and Price follows directly at 62; nothing is padded to an eight-byte
    // boundary.
    cases.push_back({tag + "Units", with([](auto& l) { l.Units = kUnits; }), line + 60, kUnitsBytes});
    cases.push_back({tag + "Price", with([](auto& l) { l.Price = kMoney; }), line + 62, kMoneyBytes});
    cases.push_back({tag + "LineTotal", with([](auto& l) { l.LineTotal = kMoney; }), line + 70, kMoneyBytes});
  }
  return cases;
}

// Unlike the invoice, this record begins with an amount. Its heading fills bytes 0 to 129, and
// five entries of 74 bytes reach from 130 to the end at 499.
std::vector<FieldCase> LedgerFields() {
  using R = LedgerRecord;
  std::vector<FieldCase> cases = {
      MoneyField("BalanceForward", &R::BalanceForward, 0), TextField("AccountName", &R::AccountName, 8),
      TextField("Address", &R::Address, 48),               TextField("City", &R::City, 88),
      TextField("State", &R::State, 118),                  TextField("Zip", &R::Zip, 120),
  };
  for (int n = 1; n <= 5; ++n) {
    // Entry 1 starts at 130 and entry 5 at 130 + 74 * 4 = 426.
    const std::size_t entry = 130 + 74 * (n - 1);
    const std::string tag = "Entry" + std::to_string(n);
    auto with = [n](std::function<void(records::LedgerEntry&)> set) {
      return [n, set] {
        R r;
        set(r.Entries[n - 1]);
        return ToVector(r.encode());
      };
    };
    cases.push_back({tag + "Date", with([](auto& e) { e.EntryDate.assign(kFullText); }), entry, FieldBytes(kFullText.substr(0, 20))});
    cases.push_back({tag + "Description", with([](auto& e) { e.Description.assign(kFullText); }), entry + 20,
                     FieldBytes(kFullText.substr(0, 30))});
    // Three amounts close the entry, at 50, 58 and 66; the last one ends at 74, where the next
    // entry begins.
    cases.push_back({tag + "Debit", with([](auto& e) { e.Debit = kMoney; }), entry + 50, kMoneyBytes});
    cases.push_back({tag + "Credit", with([](auto& e) { e.Credit = kMoney; }), entry + 58, kMoneyBytes});
    cases.push_back({tag + "Balance", with([](auto& e) { e.Balance = kMoney; }), entry + 66, kMoneyBytes});
  }
  return cases;
}

// The invoice number takes 15 bytes, from 80 to 94, so the amounts start at the odd offset 95 and
// run to the last byte, 110.
std::vector<FieldCase> CashReceiptFields() {
  using R = CashReceiptRecord;
  return {
      TextField("ReceiptDate", &R::ReceiptDate, 0),
      TextField("AccountCredited", &R::AccountCredited, 30),
      TextField("ReceiptInvoiceNumber", &R::ReceiptInvoiceNumber, 80),
      MoneyField("ARCredit", &R::ARCredit, 95),
      MoneyField("CashDebit", &R::CashDebit, 103),
  };
}

// The blank record of a layout: blanks, with zeros over the given number fields.
Bytes BlankWithZerosAt(std::size_t length, const std::vector<std::pair<std::size_t, std::size_t>>& numbers) {
  Bytes bytes(length, ' ');
  // Each pair is an offset and a size. The fill is the byte value 0, as in a binary number, not
  // the digit "0".
  for (auto [offset, size] : numbers) std::fill_n(bytes.begin() + static_cast<long>(offset), size, 0);
  return bytes;
}

// Written from offsets alone, without the record's own encoder, so that it can serve as an
// independent expectation. The 24 bytes at 542 are the three totals.
Bytes InvoiceBlank() {
  std::vector<std::pair<std::size_t, std::size_t>> numbers = {{542, 24}};
  // Units, Price and LineTotal lie side by side, 2 + 8 + 8 = 18 bytes, so one run covers them. For
  // the first line that is 212 to 229.
  for (std::size_t n = 0; n < 5; ++n) numbers.push_back({152 + 78 * n + 60, 18});
  return BlankWithZerosAt(566, numbers);
}
Bytes LedgerBlank() {
  std::vector<std::pair<std::size_t, std::size_t>> numbers = {{0, 8}};
  // Debit, Credit and Balance make up the last 24 bytes of an entry, 180 to 203 for the first one.
  for (std::size_t n = 0; n < 5; ++n) numbers.push_back({130 + 74 * n + 50, 24});
  return BlankWithZerosAt(500, numbers);
}
// The two amounts, 16 bytes from 95, end the record.
Bytes CashReceiptBlank() { return BlankWithZerosAt(111, {{95, 16}}); }

// Everything the shared tests need to know about one layout. A new layout gets both tests by
// adding a case with its fields, its blank bytes and its default encoding.
struct LayoutCase {
  const char* name;
  std::function<std::vector<FieldCase>()> fields;
  Bytes blank;
  std::function<Bytes()> encodeDefault;
  // GoogleTest uses this to show the parameter, which keeps failure messages to the layout's name.
  friend void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }
};

class LayoutField : public testing::TestWithParam<LayoutCase> {};

TEST_P(LayoutField, EachFieldSitsAtItsOffsetAndNowhereElse) {
  const LayoutCase& layout = GetParam();
  for (const FieldCase& field : layout.fields()) {
    SCOPED_TRACE(field.name);
    Bytes expected = layout.blank;
    // For SalesTax this replaces bytes 550 to 557. The other 558 bytes must still be those of the
    // blank record, so a field that spills over or lands elsewhere fails.
    std::copy(field.expected.begin(), field.expected.end(), expected.begin() + static_cast<long>(field.offset));
    EXPECT_EQ(field.encodeWithField(), expected);
  }
}

// The field test above rests on this: a field nobody set must encode as blanks or zeros.
TEST_P(LayoutField, DefaultRecordIsTheBlankRecord) { EXPECT_EQ(GetParam().encodeDefault(), GetParam().blank); }

// The last argument names each case. GoogleTest accepts only letters, digits and underscores
// there, and the names must differ.
INSTANTIATE_TEST_SUITE_P(Layouts, LayoutField,
                         testing::Values(LayoutCase{"Invoice", InvoiceFields, InvoiceBlank(),
                                                    [] { return ToVector(InvoiceRecord{}.encode()); }},
                                         LayoutCase{"Ledger", LedgerFields, LedgerBlank(),
                                                    [] { return ToVector(LedgerRecord{}.encode()); }},
                                         LayoutCase{"CashReceipt", CashReceiptFields, CashReceiptBlank(),
                                                    [] { return ToVector(CashReceiptRecord{}.encode()); }}),
                         [](const auto& info) { return std::string(info.param.name); });

// An amount's raw count and the eight bytes it must have in a record. 125000 is 0x1E848, hence 48
// E8 01 and then zeros.
struct MoneyBytes {
  std::int64_t raw;
  const char* hex;
  friend void PrintTo(const MoneyBytes& m, std::ostream* os) { *os << m.raw; }
};

class CurrencyBytes : public testing::TestWithParam<MoneyBytes> {};

// The amount travels through a real record, as ARCredit at byte 95, and is decoded again so that
// writing and reading are held to the same order.
TEST_P(CurrencyBytes, AreLittleEndianTwosComplementBothWays) {
  const MoneyBytes c = GetParam();
  CashReceiptRecord r;
  r.ARCredit = Currency::fromRaw(c.raw);
  const Bytes bytes = ToVector(r.encode());
  EXPECT_EQ(Slice(bytes, 95, 8), Hex(c.hex));
  EXPECT_EQ(CashReceiptRecord::decode(r.encode()).ARCredit.raw(), c.raw);
}

// The extremes differ from the other values in where the sign shows: the last byte is 7F for the
// largest amount and 80 for the smallest.
INSTANTIATE_TEST_SUITE_P(Values, CurrencyBytes,
                         testing::Values(MoneyBytes{125000, "48 E8 01 00 00 00 00 00"},  // 12.5
                                         MoneyBytes{-100, "9C FF FF FF FF FF FF FF"},    // -0.01
                                         MoneyBytes{1, "01 00 00 00 00 00 00 00"},
                                         MoneyBytes{INT64_MAX, "FF FF FF FF FF FF FF 7F"},
                                         MoneyBytes{INT64_MIN, "00 00 00 00 00 00 00 80"}));

TEST(InvoiceLayout, UnitsOfLineOneAreBytes212And213AndPriceFollowsAt214) {
  struct Case {
    std::int16_t units;
    const char* hex;
  };
  // 258 is 0x0102 and so is stored as 02 01; -2 is 0xFFFE, stored as FE FF.
  for (const Case c : {Case{258, "02 01"}, Case{-2, "FE FF"}, Case{INT16_MIN, "00 80"}, Case{INT16_MAX, "FF 7F"}}) {
    SCOPED_TRACE(c.units);
    InvoiceRecord r;
    r.Lines[0].Units = c.units;
    // A price other than zero makes it visible if Units is written wider than two bytes or the two
    // fields overlap.
    r.Lines[0].Price = Currency::fromRaw(125000);
    const Bytes bytes = ToVector(r.encode());
    EXPECT_EQ(Slice(bytes, 212, 2), Hex(c.hex));
    EXPECT_EQ(Slice(bytes, 214, 8), Hex("48 E8 01 00 00 00 00 00"));
    EXPECT_EQ(InvoiceRecord::decode(r.encode()).Lines[0].Units, c.units);
  }
}

TEST(InvoiceLayout, ShortTextIsPaddedWithBlanks) {
  InvoiceRecord r;
  r.Zip.assign("AB");
  // Zip is ten bytes wide, so two letters are followed by eight blanks, not by zero bytes.
  EXPECT_EQ(Slice(ToVector(r.encode()), 142, 10), FieldBytes("AB        "));
}

TEST(InvoiceLayout, LongTextKeepsItsFirstCharacters) {
  const std::string address = "123456789 123456789 123456789 123456789 12345";  // 45
  InvoiceRecord r;
  r.Address.assign(address);
  // City starts at 110, right after Address. Setting it shows that the five characters cut from
  // the address do not run into it.
  r.City.assign("Springfield");
  const Bytes bytes = ToVector(r.encode());
  EXPECT_EQ(Slice(bytes, 70, 40), FieldBytes(address.substr(0, 40)));
  EXPECT_EQ(Slice(bytes, 110, 11), FieldBytes("Springfield"));
}

TEST(InvoiceLayout, TextIsStoredInTheCodePage) {
  InvoiceRecord r;
  r.CustomerName.assign("Caf\u00E9 \u20AC");
  // Each character takes one byte here: é is E9 and the euro sign is 80. The seventh byte is the
  // first blank of the padding.
  EXPECT_EQ(Slice(ToVector(r.encode()), 40, 7), Hex("43 61 66 E9 20 80 20"));

  // The other direction: code page bytes put at CustomerName's offset, 40, must come back as the
  // same letters, with the padding trimmed.
  Bytes bytes = InvoiceBlank();
  const Bytes name = Hex("4E 6F EB 6C");  // "Noël"
  std::copy(name.begin(), name.end(), bytes.begin() + 40);
  EXPECT_EQ(InvoiceRecord::decode(FromVector<InvoiceRecord>(bytes)).CustomerName.trimmed(), "No\u00EBl");
}

// Every byte of a record differs from its neighbours, so any misplaced, dropped or
// reordered byte breaks the round trip.
Bytes FullyFilled(std::size_t length) {
  Bytes bytes(length);
  // The values begin 11, 48, 85. Because 251 is prime the pattern repeats only after 251 bytes,
  // which is longer than any field, so two fields swapped within that distance differ.
  for (std::size_t i = 0; i < length; ++i) bytes[i] = static_cast<unsigned char>((i * 37 + 11) % 251);
  return bytes;
}

// Text fields receive arbitrary byte values here, not just letters, so decode must keep them as
// they are: trimming or replacing a byte would show.
TEST(Layouts, DecodeThenEncodeGivesTheSameBytes) {
  const Bytes invoice = FullyFilled(566);
  EXPECT_EQ(ToVector(InvoiceRecord::decode(FromVector<InvoiceRecord>(invoice)).encode()), invoice);
  const Bytes ledger = FullyFilled(500);
  EXPECT_EQ(ToVector(LedgerRecord::decode(FromVector<LedgerRecord>(ledger)).encode()), ledger);
  const Bytes receipt = FullyFilled(111);
  EXPECT_EQ(ToVector(CashReceiptRecord::decode(FromVector<CashReceiptRecord>(receipt)).encode()), receipt);
}

// A round trip alone would pass if decode and encode misplaced a field in the same way. Here the
// bytes are placed by hand, so decode is checked without encode.
TEST(Layouts, DecodeReadsFieldsFromTheirOffsets) {
  Bytes bytes = CashReceiptBlank();
  const Bytes date = FieldBytes("01/02/2024");
  std::copy(date.begin(), date.end(), bytes.begin());
  const Bytes invoice = FieldBytes("INV-7");
  std::copy(invoice.begin(), invoice.end(), bytes.begin() + 80);
  const Bytes credit = Hex("9C FF FF FF FF FF FF FF");
  std::copy(credit.begin(), credit.end(), bytes.begin() + 95);
  const Bytes debit = Hex("48 E8 01 00 00 00 00 00");
  std::copy(debit.begin(), debit.end(), bytes.begin() + 103);

  const CashReceiptRecord r = CashReceiptRecord::decode(FromVector<CashReceiptRecord>(bytes));
  EXPECT_EQ(r.ReceiptDate.trimmed(), "01/02/2024");
  // Nothing was written at 30 to 79, so a neighbouring field read from too wide a range would show
  // up here.
  EXPECT_TRUE(r.AccountCredited.isBlank());
  EXPECT_EQ(r.ReceiptInvoiceNumber.trimmed(), "INV-7");
  EXPECT_EQ(r.ARCredit, Currency::fromRaw(-100));
  EXPECT_EQ(r.CashDebit, Currency::fromRaw(125000));
}

}  // namespace
