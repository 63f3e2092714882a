// The schedule of receivables as a function of the ledger records: one line per account,
// in file order, and the total. No Qt: the page turns the texts into grid cells.
//
// - Every record is an account and gets its line, also one whose name is blank.
// - A line keeps its record number in the ledger file; the name is trimmed.
// - The amount of an account is the running balance of its fifth ledger row (the balance
//   forward enters no sum), written in the locale's "Currency" format.
// - The total is the exact sum of those amounts, summed in 128 bits so that no file can
//   make it wrap; a sum beyond the Currency range is still written exactly, and flagged.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "kit/pass_split.h"
#include "kit/widest_texts.h"
#include "money/money_text.h"
#include "records/layouts.h"
#include "records/record_file.h"
#include "records/record_runs.h"

namespace schedule {

struct ScheduleLine {
  std::int32_t recordNumber = 0;
  std::string name;    // AccountName, trimmed
  std::string amount;  // Balance of the fifth entry, "Currency" format

  friend bool operator==(const ScheduleLine&, const ScheduleLine&) = default;
};

struct Schedule {
  std::vector<ScheduleLine> lines;
  std::string total;              // the exact sum, "Currency" format
  bool totalBeyondRange = false;  // the sum is no Currency amount: below min() or above max()
};

// Builds the schedule one record at a time, so a large ledger is never held in memory as
// records.
class ScheduleBuilder {
 public:
  explicit ScheduleBuilder(const money::MoneyLocale& locale) : locale_(&locale) {}

  // Record `recordNumber` of the ledger file; records are added in file order.
  void add(std::int32_t recordNumber, const records::LedgerRecord& account);
  // The lines so far and their total; the builder is left empty.
  Schedule finish();

 private:
  const money::MoneyLocale* locale_;
  std::vector<ScheduleLine> lines_;
  __extension__ __int128 sum_ = 0;  // ten-thousandths
};

// The line of record `recordNumber`, `account`.
ScheduleLine LineOf(std::int32_t recordNumber, const records::LedgerRecord& account, const money::MoneyLocale& locale);

// What one pass through the ledger gives a schedule whose lines are built when they are
// shown (schedule_lines.h): the total, and for each column the lines among which is its
// widest (kit/widest_texts.h).
struct ScheduleSummary {
  std::string total;              // the exact sum, "Currency" format
  bool totalBeyondRange = false;  // the sum is no Currency amount
  std::array<kit::WidestLines, 3> widest;
};

// The summary of records 1 to `count` of an open ledger file, its texts measured with
// `measure`. `last` as for ReadSchedule. Raises records::FileError when the file cannot
// be read. Read in parts at once as `split` says (kit/split_pass.h).
ScheduleSummary SummarizeSchedule(const records::RecordFile& file, std::int32_t count, const money::MoneyLocale& locale,
                                  kit::CodePageMeasure& measure, records::LedgerRecord& last,
                                  kit::PassSplit split = kit::MachineSplit());

// The schedule of a whole file's records, record numbers from 1.
Schedule BuildSchedule(const std::vector<records::LedgerRecord>& accounts, const money::MoneyLocale& locale);

using records::RecordsPerRead;

// The schedule of records 1 to `count` of an open ledger file. `last` receives the last
// record read, its name trimmed (the ledger buffer after a pass through the file); it is
// left alone when `count` is 0. Raises records::FileError when the file cannot be read.
Schedule ReadSchedule(const records::RecordFile& file, std::int32_t count, const money::MoneyLocale& locale,
                      records::LedgerRecord& last);

}  // namespace schedule
