// Reading a record file whole, in runs of records.
#include "records/record_runs.h"

#include <gtest/gtest.h>

#include <atomic>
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
  const int held = 2 * records::RecordsPerRead + 3;
  testing_support::WriteBytes(dir.file("cash.cr"), ReceiptBook(held));
  const RecordFile file(dir.file("cash.cr"), CashReceiptRecord::Length);

  std::vector<std::int32_t> numbers;
  std::vector<std::string> accounts;
  ForEachRecord<CashReceiptRecord>(file, held + 2, [&](std::int32_t n, const CashReceiptRecord& r) {
    numbers.push_back(n);
    accounts.push_back(r.AccountCredited.trimmed());
    if (n > held) {
      EXPECT_EQ(r, CashReceiptRecord{}) << n;
    } else {
      EXPECT_EQ(r.ARCredit.raw(), n);
    }
  });

  ASSERT_EQ(numbers.size(), static_cast<std::size_t>(held + 2));
  for (int i = 0; i < held + 2; ++i) ASSERT_EQ(numbers[i], i + 1);
  EXPECT_EQ(accounts[held - 1], "R" + std::to_string(held));
  EXPECT_EQ(accounts[held], "");
}

TEST(ForEachRecord, NoRecordsVisitsNothing) {
  testing_support::TempDir dir;
  testing_support::WriteBytes(dir.file("cash.cr"), ReceiptBook(2));
  const RecordFile file(dir.file("cash.cr"), CashReceiptRecord::Length);
  int visits = 0;
  ForEachRecord<CashReceiptRecord>(file, 0, [&](std::int32_t, const CashReceiptRecord&) { ++visits; });
  EXPECT_EQ(visits, 0);
}

TEST(ForEachRecord, RefusesAFileOfAnotherRecordLength) {
  testing_support::TempDir dir;
  testing_support::WriteBytes(dir.file("sales.iv"), ReceiptBook(2));
  const RecordFile file(dir.file("sales.iv"), records::InvoiceRecord::Length);
  int visits = 0;
  try {
    ForEachRecord<CashReceiptRecord>(file, 1, [&](std::int32_t, const CashReceiptRecord&) { ++visits; });
    ADD_FAILURE() << "no error";
  } catch (const records::FileError& e) {
    EXPECT_EQ(e.number(), records::FileErrorNumber::BadRecordLength);
  }
  EXPECT_EQ(visits, 0);
}

TEST(ForEachRecord, AFailingReadIsAFileErrorAndVisitsNothingMore) {
  testing_support::TempDir dir;
  testing_support::WriteBytes(dir.file("cash.cr"), ReceiptBook(records::RecordsPerRead + 1));
  records_test::FaultySysCalls sys;
  const RecordFile file(dir.file("cash.cr"), CashReceiptRecord::Length, sys);
  sys.fail(records_test::Call::Pread, EIO, 1);  // the second run fails
  int visits = 0;
  try {
    ForEachRecord<CashReceiptRecord>(file, records::RecordsPerRead + 1,
                                     [&](std::int32_t, const CashReceiptRecord&) { ++visits; });
    ADD_FAILURE() << "no error";
  } catch (const records::FileError& e) {
    EXPECT_EQ(e.number(), records::FileErrorNumber::DeviceIOError);
  }
  EXPECT_EQ(visits, records::RecordsPerRead);
}

// A pass another thread has stopped reads no further run: the run being visited ends,
// and nothing after it is read.
TEST(ForEachRecordBytes, StopsAtTheNextRunOnceStopped) {
  testing_support::TempDir dir;
  testing_support::WriteBytes(dir.file("cash.cr"), ReceiptBook(3 * records::RecordsPerRead));
  records_test::FaultySysCalls sys;
  const RecordFile file(dir.file("cash.cr"), CashReceiptRecord::Length, sys);
  sys.fail(records_test::Call::Pread, EIO, 2);  // the third run, were it read
  std::atomic<bool> stop = false;
  std::vector<std::int32_t> numbers;
  records::ForEachRecordBytes<CashReceiptRecord>(
      file, 1, 3 * records::RecordsPerRead,
      [&](std::int32_t number, std::span<const std::byte>) {
        numbers.push_back(number);
        if (number == records::RecordsPerRead + 10) stop = true;
      },
      &stop);
  ASSERT_EQ(numbers.size(), static_cast<std::size_t>(2 * records::RecordsPerRead));
  EXPECT_EQ(numbers.back(), 2 * records::RecordsPerRead);
}

}  // namespace
