// Reading a record file whole, in runs of records.
#include "records/record_runs.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <span>
#include <string>
#include <vector>

#include "fault_sys_calls.h"
#include "records/layouts.h"
#include "support/temp_dir.h"

namespace {

using records::CashReceiptRecord;
using records::ForEachRecord;
using records::RecordFile;

// Record i carries its own number twice, as the account "R" plus i and as the raw credit i, so a
// test can tell from either field which record it was handed. A count of 0 gives an empty book.
std::vector<unsigned char> ReceiptBook(int count) {
  std::vector<unsigned char> bytes;
  for (int i = 1; i <= count; ++i) {
    CashReceiptRecord r;
    r.AccountCredited.assign("R" + std::to_string(i));
    r.ARCredit = money::Currency::fromRaw(i);
    for (std::byte b : r.encode()) bytes.push_back(static_cast<unsigned char>(b));
  }
  return bytes;
}

// Every record once, in order, numbered from 1, across several runs; the records asked
// for beyond the end read blank.
TEST(ForEachRecord, VisitsEveryRecordInOrderAcrossItsRunsAndBlanksBeyondTheEnd) {
  testing_support::TempDir dir;
  // Two full runs and a short third one of 3 records. Asking for held + 2 then goes two records
  // past the end of the file.
  const int held = 2 * records::RecordsPerRead + 3;
  testing_support::WriteBytes(dir.file("cash.cr"), ReceiptBook(held));
  const RecordFile file(dir.file("cash.cr"), CashReceiptRecord::Length);

  std::vector<std::int32_t> numbers;
  std::vector<std::string> accounts;
  ForEachRecord<CashReceiptRecord>(file, held + 2, [&](std::int32_t n, const CashReceiptRecord& r) {
    numbers.push_back(n);
    accounts.push_back(r.AccountCredited.trimmed());
    if (n > held) {
      // Compares the whole record with a default one, so a leftover in any compared field fails,
      // not just one in the account or the credit.
      EXPECT_EQ(r, CashReceiptRecord{}) << n;
    } else {
      EXPECT_EQ(r.ARCredit.raw(), n);
    }
  });

  // Has to stop the test on a mismatch, because the lines below index both vectors up to held + 1.
  ASSERT_EQ(numbers.size(), static_cast<std::size_t>(held + 2));
  for (int i = 0; i < held + 2; ++i) ASSERT_EQ(numbers[i], i + 1);
  EXPECT_EQ(accounts[held - 1], "R" + std::to_string(held));
  EXPECT_EQ(accounts[held], "");
}

// A file cut short within a record (a failing disk): that record is its bytes read and
// the blank record's for the rest, and the ones after it are blank, in the first run as
// in a later one.
TEST(ForEachRecordBytes, ARecordCutShortIsItsBytesThenBlank) {
  const CashReceiptRecord::Bytes blank = CashReceiptRecord{}.encode();
  // The cut falls in record whole + 1: record 6 of the first run, then record RecordsPerRead + 6,
  // which is the sixth of the second run.
  for (const int whole : {5, records::RecordsPerRead + 5}) {
    SCOPED_TRACE(whole);
    testing_support::TempDir dir;
    std::vector<unsigned char> bytes = ReceiptBook(whole + 1);
    const std::size_t kept = 11;  // of the last record
    // Takes off the last record and gives back its first 11 bytes, so the file ends inside record
    // whole + 1.
    bytes.resize(bytes.size() - CashReceiptRecord::Length + kept);
    testing_support::WriteBytes(dir.file("cash.cr"), bytes);
    const RecordFile file(dir.file("cash.cr"), CashReceiptRecord::Length);

    std::vector<std::vector<unsigned char>> seen;
    // Copies each record's bytes, so the checks after the pass don't depend on the memory the span
    // points into.
    const auto keep = [&](std::int32_t, std::span<const std::byte> record) {
      const auto* first = reinterpret_cast<const unsigned char*>(record.data());
      seen.emplace_back(first, first + record.size());
    };
    records::ForEachRecordBytes<CashReceiptRecord>(file, 1, whole + 2, keep);

    ASSERT_EQ(seen.size(), static_cast<std::size_t>(whole + 2));
    const auto at = [&](int record, std::size_t byte) { return bytes[record * CashReceiptRecord::Length + byte]; };
    for (std::size_t b = 0; b < CashReceiptRecord::Length; ++b) {
      ASSERT_EQ(seen[whole - 1][b], at(whole - 1, b)) << "the last whole record, byte " << b;
      // Indexes count from 0: with whole = 5, seen[4] is the last whole record, seen[5] the cut
      // one and seen[6] lies beyond the end. The test on b also keeps at() inside bytes, which
      // ends after kept bytes of this record.
      ASSERT_EQ(seen[whole][b], b < kept ? at(whole, b) : std::to_integer<unsigned char>(blank[b]))
          << "the record cut short, byte " << b;
      ASSERT_EQ(seen[whole + 1][b], std::to_integer<unsigned char>(blank[b])) << "beyond the end, byte " << b;
    }
  }
}

TEST(ForEachRecord, NoRecordsVisitsNothing) {
  testing_support::TempDir dir;
  testing_support::WriteBytes(dir.file("cash.cr"), ReceiptBook(2));
  const RecordFile file(dir.file("cash.cr"), CashReceiptRecord::Length);
  int visits = 0;
  // The file holds two records, so it is the count of 0 that keeps the callback from running, not
  // an empty file.
  ForEachRecord<CashReceiptRecord>(file, 0, [&](std::int32_t, const CashReceiptRecord&) { ++visits; });
  EXPECT_EQ(visits, 0);
}

TEST(ForEachRecord, RefusesAFileOfAnotherRecordLength) {
  testing_support::TempDir dir;
  testing_support::WriteBytes(dir.file("sales.iv"), ReceiptBook(2));
  // Opened outside the try: a length that doesn't match the bytes must not fail here, but only
  // when the records are asked for as receipts.
  const RecordFile file(dir.file("sales.iv"), records::InvoiceRecord::Length);
  int visits = 0;
  try {
    ForEachRecord<CashReceiptRecord>(file, 1, [&](std::int32_t, const CashReceiptRecord&) { ++visits; });
    ADD_FAILURE() << "no error";
  } catch (const records::FileError& e) {
    EXPECT_EQ(e.number(), records::FileErrorNumber::BadRecordLength);
  }
  // The refusal has to come before the first record is handed over, not after a misread one.
  EXPECT_EQ(visits, 0);
}

TEST(ForEachRecord, AFailingReadIsAFileErrorAndVisitsNothingMore) {
  testing_support::TempDir dir;
  testing_support::WriteBytes(dir.file("cash.cr"), ReceiptBook(records::RecordsPerRead + 1));
  records_test::FaultySysCalls sys;
  const RecordFile file(dir.file("cash.cr"), CashReceiptRecord::Length, sys);
  // Set only once the file is open, so the fault is counted from the reads of the pass itself.
  sys.fail(records_test::Call::Pread, EIO, 1);  // the second run fails
  int visits = 0;
  try {
    ForEachRecord<CashReceiptRecord>(file, records::RecordsPerRead + 1,
                                     [&](std::int32_t, const CashReceiptRecord&) { ++visits; });
    ADD_FAILURE() << "no error";
  } catch (const records::FileError& e) {
    EXPECT_EQ(e.number(), records::FileErrorNumber::DeviceIOError);
  }
  // The first run's records were handed over before the second read failed, so a caller keeps what
  // it did with them even though the pass ends in an error.
  EXPECT_EQ(visits, records::RecordsPerRead);
}

}  // namespace
