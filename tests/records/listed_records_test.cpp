// The records a list on screen shows: read through a handle of their own, straight from
// the fields' bytes, and never past what the file held when the list was made.
#include "records/listed_records.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "fault_sys_calls.h"
#include "records/layouts.h"
#include "records/record_fields.h"
#include "support/temp_dir.h"

namespace {

using records::CashReceiptRecord;
using records::InvoiceRecord;
using records::LedgerRecord;
using records::ListedRecords;
using records::RecordFile;

// Record i carries "R" and i as its account and i as its raw debit, so a read from the wrong place
// shows which record it hit. Record i starts at byte (i - 1) * 111.
std::vector<unsigned char> Receipts(int count) {
  std::vector<unsigned char> bytes;
  for (int i = 1; i <= count; ++i) {
    CashReceiptRecord r;
    r.AccountCredited.assign("R" + std::to_string(i));
    r.CashDebit = money::Currency::fromRaw(i);
    for (std::byte b : r.encode()) bytes.push_back(static_cast<unsigned char>(b));
  }
  return bytes;
}

// The result is copied into a string before the local bytes go, since the field is read out of
// them.
template <class Record>
std::string Trimmed(const Record& record, records::fields::Text field) {
  const auto bytes = record.encode();
  return std::string(records::fields::TrimmedTextOf(bytes, field));
}

// Encodes the record and reads the amount from its bytes, so a field's position is checked against
// the layout without going through decode.
template <class Record>
std::int64_t Amount(const Record& record, records::fields::Money field) {
  return records::fields::MoneyOf(record.encode(), field).raw();
}

// A field's text without the blanks around it, whether the text is short in a long field,
// fills it, or holds blanks of its own across the field's words of eight bytes.
TEST(RecordFields, ATextIsReadWithoutTheBlanksAroundIt) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", ""},
      {"                              ", ""},
      {"A", "A"},
      {"  A", "A"},
      {"Customer Number 17", "Customer Number 17"},
      {"  Two        words         x  ", "Two        words         x"},
      {"123456789012345678901234567890", "123456789012345678901234567890"},
      {"                             Z", "Z"},
      {"Y                             ", "Y"},
  };
  for (const auto& [text, trimmed] : cases) {
    CashReceiptRecord receipt;
    receipt.ReceiptDate.assign(text);
    // The field that follows is filled, so reading beyond ReceiptDate's 30 bytes would bring in
    // its text instead of blanks.
    receipt.AccountCredited.assign("next field");
    EXPECT_EQ(Trimmed(receipt, records::fields::receipt::ReceiptDate), trimmed) << "[" << text << "]";
  }
}

// Each field read from the bytes is the field the layout wrote there.
TEST(RecordFields, AreWhereTheLayoutsPutThem) {
  namespace f = records::fields;
  InvoiceRecord invoice;
  invoice.InvoiceNumber.assign(" INV-7 ");
  invoice.CustomerName.assign("Acme Café");
  invoice.Lines[0].LineDate.assign("03/02/2026");
  invoice.Lines[1].LineDate.assign("not the first");
  invoice.SalesTax = money::Currency::fromRaw(-123456789);
  invoice.InvoiceTotal = money::Currency::fromRaw(INT64_MIN);
  // Not read below. It lies just before SalesTax, so an offset eight bytes too low would yield 5.
  invoice.Subtotal = money::Currency::fromRaw(5);
  EXPECT_EQ(Trimmed(invoice, f::invoice::InvoiceNumber), "INV-7");
  // The text comes back in the code page's bytes, é as the single byte E9, with no conversion.
  EXPECT_EQ(Trimmed(invoice, f::invoice::CustomerName), "Acme Caf\xE9");
  EXPECT_EQ(Trimmed(invoice, f::invoice::FirstLineDate), "03/02/2026");
  EXPECT_EQ(Amount(invoice, f::invoice::SalesTax), -123456789);
  EXPECT_EQ(Amount(invoice, f::invoice::InvoiceTotal), INT64_MIN);

  LedgerRecord account;
  account.AccountName.assign("Beta");
  account.BalanceForward = money::Currency::fromRaw(1);
  // The entries hold 100 to 104, so LastBalance must give 104, the balance of the fifth; any other
  // value tells which entry was read instead.
  for (int n = 0; n < LedgerRecord::EntryCount; ++n) account.Entries[n].Balance = money::Currency::fromRaw(100 + n);
  EXPECT_EQ(Trimmed(account, f::ledger::AccountName), "Beta");
  EXPECT_EQ(Amount(account, f::ledger::LastBalance), 104);

  CashReceiptRecord receipt;
  receipt.ReceiptDate.assign("04/01/2026");
  receipt.AccountCredited.assign("Gamma");
  receipt.ReceiptInvoiceNumber.assign("INV-9");
  receipt.ARCredit = money::Currency::fromRaw(INT64_MAX);
  receipt.CashDebit = money::Currency::fromRaw(-1);
  EXPECT_EQ(Trimmed(receipt, f::receipt::ReceiptDate), "04/01/2026");
  EXPECT_EQ(Trimmed(receipt, f::receipt::AccountCredited), "Gamma");
  EXPECT_EQ(Trimmed(receipt, f::receipt::ReceiptInvoiceNumber), "INV-9");
  EXPECT_EQ(Amount(receipt, f::receipt::ARCredit), INT64_MAX);
  EXPECT_EQ(Amount(receipt, f::receipt::CashDebit), -1);
  EXPECT_EQ(Trimmed(CashReceiptRecord{}, f::receipt::AccountCredited), "") << "a blank field trims to nothing";
}

// Only the path is set up here. Each test writes the book itself, because its size is what most of
// the checks turn on.
class Listed : public ::testing::Test {
 protected:
  std::string book() const { return dir.file("cash.cr"); }
  testing_support::TempDir dir;
};

// The list reads on after the page's handle is gone, from the file it was made from.
TEST_F(Listed, ReadsThroughAHandleOfItsOwn) {
  testing_support::WriteBytes(book(), Receipts(5));
  // Held in an optional so that the handle can be destroyed in the middle of the test.
  std::optional<RecordFile> page(std::in_place, book(), CashReceiptRecord::Length);
  // The list is given the page's handle, the number of records it shows and the size of the file
  // at that moment, here 5 * 111 = 555 bytes.
  const ListedRecords listed(*page, 5, page->size());
  page.reset();
  EXPECT_EQ(listed.read<CashReceiptRecord>(5).AccountCredited.trimmed(), "R5");
  std::vector<std::int64_t> debits;
  // The arguments are the first record and how many to visit, so 2 and 3 cover records 2, 3 and 4.
  listed.forEach<CashReceiptRecord>(2, 3, [&](std::int32_t, std::span<const std::byte> bytes) {
    debits.push_back(records::fields::MoneyOf(bytes, records::fields::receipt::CashDebit).raw());
  });
  EXPECT_EQ(debits, (std::vector<std::int64_t>{2, 3, 4}));
}

TEST_F(Listed, ARecordTheFileNoLongerHoldsIsInputPastEndAndNothingIsReadPastTheEnd) {
  testing_support::WriteBytes(book(), Receipts(5));
  const RecordFile page(book(), CashReceiptRecord::Length);
  const ListedRecords listed(page, 5, page.size());
  // Leaves 343 bytes: records 1 to 3 whole, ten bytes of record 4 and nothing of record 5.
  std::filesystem::resize_file(book(), 3 * CashReceiptRecord::Length + 10);

  EXPECT_EQ(listed.read<CashReceiptRecord>(3).AccountCredited.trimmed(), "R3");
  // Record 4 was whole when it was listed, so what is left of it is refused like the missing
  // record 5 and not filled up with blanks.
  for (const std::int32_t number : {4, 5}) {
    try {
      listed.read<CashReceiptRecord>(number);
      ADD_FAILURE() << number << " read";
    } catch (const records::FileError& e) {
      EXPECT_EQ(e.number(), records::FileErrorNumber::InputPastEnd);
    }
  }
  int visits = 0;
  const auto count = [&](std::int32_t, std::span<const std::byte>) { ++visits; };
  listed.forEach<CashReceiptRecord>(1, 3, count);
  EXPECT_EQ(visits, 3);
  // Asks for records 3 and 4. Record 3 is still whole, yet the callback must not run for it: a
  // range is either delivered in full or fails before the first visit.
  EXPECT_THROW(listed.forEach<CashReceiptRecord>(3, 2, count), records::FileError);
  EXPECT_EQ(visits, 3) << "nothing of a range cut short";
}

// A partial last record when the list was made reads its bytes and blanks, as before; an
// empty file listed as one blank record reads blank.
TEST_F(Listed, RecordsPartialOrMissingWhenListedReadAsTheyDid) {
  std::vector<unsigned char> bytes = Receipts(2);
  // Keeps 171 bytes, so record 2 has only its first 60. That includes the start of AccountCredited
  // at 30, where "R2" stands.
  bytes.resize(CashReceiptRecord::Length + 60);
  testing_support::WriteBytes(book(), bytes);
  const RecordFile page(book(), CashReceiptRecord::Length);
  const ListedRecords listed(page, 2, page.size());
  EXPECT_EQ(listed.read<CashReceiptRecord>(2).AccountCredited.trimmed(), "R2");
  // CashDebit lies at 103, wholly in the missing part. It must read as zero, as in a blank record,
  // and not as eight blank characters taken for a number.
  EXPECT_EQ(listed.read<CashReceiptRecord>(2).CashDebit.raw(), 0);

  testing_support::WriteBytes(dir.file("empty.cr"), {});
  const RecordFile empty(dir.file("empty.cr"), CashReceiptRecord::Length);
  // One record is listed although the size is 0. It lay past the end from the start, so it reads
  // as blank instead of failing as a lost record does.
  const ListedRecords blank(empty, 1, 0);
  EXPECT_EQ(blank.read<CashReceiptRecord>(1), CashReceiptRecord{});
}

TEST_F(Listed, AFailingReadIsAFileError) {
  testing_support::WriteBytes(book(), Receipts(5));
  records_test::FaultySysCalls sys;
  const RecordFile page(book(), CashReceiptRecord::Length, sys);
  const ListedRecords listed(page, 5, page.size());
  // Set after both handles are built, so that it strikes the read. The list is given no system
  // calls of its own; the fault can reach it only by way of page.
  sys.fail(records_test::Call::Pread, EIO);
  try {
    listed.read<CashReceiptRecord>(1);
    ADD_FAILURE() << "read";
  } catch (const records::FileError& e) {
    // EIO from the system must arrive as the error number for a device fault, not as the end of
    // the file.
    EXPECT_EQ(e.number(), records::FileErrorNumber::DeviceIOError);
  }
}

TEST_F(Listed, ABookReplacedSinceItWasOpenedIsNotReadAsIfItWereTheSame) {
  testing_support::WriteBytes(book(), Receipts(5));
  const RecordFile page(book(), CashReceiptRecord::Length);
  testing_support::WriteBytes(dir.file("other.cr"), Receipts(1));
  // The path now leads to a new file with one record, while page still holds the old one with
  // five.
  std::filesystem::rename(dir.file("other.cr"), book());
  // The constructor itself must fail: a list opened by path would otherwise show records from a
  // different file than the page does.
  EXPECT_THROW(ListedRecords(page, 5, page.size()), records::FileError);
}

}  // namespace
