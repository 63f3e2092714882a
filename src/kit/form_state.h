// FormState: the window-level variables that every handler shares.
//
// The window owns one FormState for its whole life and hands it to every page by
// reference. Texts are UTF-8; numbers are signed; all start empty or 0. The record
// buffers are plain values: handlers copy between buffer, file and text fields and keep
// no record elsewhere.
#pragma once

#include <cstdint>
#include <string>

#include "money/currency.h"
#include "money/exact_sum.h"
#include "money/money_text.h"
#include "records/file_table.h"
#include "records/layouts.h"

namespace kit {

struct FormState {
  // `sys` carries every system call of the record files (tests inject faults through it).
  explicit FormState(money::MoneyLocale locale, records::SysCalls& sys = records::RealSysCalls())
      : Money(std::move(locale)), Files(sys) {}

  // The locale of every money text the window shows or reads.
  money::MoneyLocale Money;
  // The open record files by number; FileNumber is the one all record reads and writes
  // go through (the file opened last).
  records::FileTable Files;
  std::int16_t FileNumber = 0;

  // Sales invoices.
  std::string InvoiceFileName;  // chosen with the Files menu; never cleared
  std::string FileName;         // working path of the invoice file
  std::int32_t InvoiceRecordLength = 0;
  std::int32_t InvoiceCurrentRecord = 0;
  std::int32_t InvoiceLastRecord = 0;
  records::InvoiceRecord InvoiceBuffer;

  // Company file.
  std::string CompanyFileName;
  std::string CompanyName;
  std::string CompanyAddress;
  std::string CompanyCity;
  std::string CompanyState;
  std::string CompanyZip;

  // Ledger.
  std::string LedgerFileName;
  std::int32_t LedgerRecordLength = 0;
  std::int32_t LedgerCurrentRecord = 0;
  std::int32_t LedgerLastRecord = 0;
  records::LedgerRecord LedgerBuffer;
  std::int16_t PostingRecord = 0;
  std::int32_t LoopCounter = 0;

  // Cash receipts.
  std::string ReceiptFileName;
  std::int32_t ReceiptRecordLength = 0;
  std::int32_t ReceiptCurrentRecord = 0;
  std::int32_t ReceiptLastRecord = 0;
  records::CashReceiptRecord ReceiptBuffer;
  // The receipts journal's totals in ten-thousandths, exact sums.
  money::ExactSum TotalCashDebit = 0;
  money::ExactSum TotalARCredit = 0;

  // Journals.
  std::int32_t SelectedGridRow = 0;

  // The error caught by the invoice tab's file-error handler.
  int ErrorValue = 0;
};

}  // namespace kit
