#include "schedule/schedule_rows.h"

#include <cstdint>
#include <limits>
#include <utility>

#include "records/record_runs.h"

namespace schedule {
namespace {

__extension__ typedef __int128 ExactSum;
__extension__ typedef unsigned __int128 Magnitude;

bool FitsCurrency(ExactSum sum) {
  return sum >= std::numeric_limits<std::int64_t>::min() && sum <= std::numeric_limits<std::int64_t>::max();
}

// "-1844674407370955.1616": the plain decimal text of a sum of ten-thousandths, which
// FormatText reads without the Currency range limit.
std::string PlainDecimalText(ExactSum tenThousandths) {
  const bool negative = tenThousandths < 0;
  Magnitude magnitude = negative ? Magnitude(0) - Magnitude(tenThousandths) : Magnitude(tenThousandths);
  std::string digits;
  for (; magnitude != 0 || digits.size() < 5; magnitude /= 10)
    digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(magnitude % 10)));
  digits.insert(digits.end() - 4, '.');
  if (negative) digits.insert(digits.begin(), '-');
  return digits;
}

}  // namespace

void ScheduleBuilder::add(std::int32_t recordNumber, const records::LedgerRecord& account) {
  const money::Currency amount = account.Entries[records::LedgerRecord::EntryCount - 1].Balance;
  lines_.push_back({recordNumber, account.AccountName.trimmed(), money::FormatText(amount, "Currency", *locale_)});
  sum_ += amount.raw();
}

Schedule ScheduleBuilder::finish() {
  Schedule schedule;
  schedule.lines = std::exchange(lines_, {});
  const ExactSum sum = std::exchange(sum_, 0);
  schedule.totalBeyondRange = !FitsCurrency(sum);
  schedule.total = schedule.totalBeyondRange
                       ? money::FormatText(PlainDecimalText(sum), "Currency", *locale_)
                       : money::FormatText(money::Currency::fromRaw(static_cast<std::int64_t>(sum)), "Currency", *locale_);
  return schedule;
}

Schedule BuildSchedule(const std::vector<records::LedgerRecord>& accounts, const money::MoneyLocale& locale) {
  ScheduleBuilder builder(locale);
  std::int32_t number = 0;
  for (const records::LedgerRecord& account : accounts) builder.add(++number, account);
  return builder.finish();
}

Schedule ReadSchedule(const records::RecordFile& file, std::int32_t count, const money::MoneyLocale& locale,
                      records::LedgerRecord& last) {
  ScheduleBuilder builder(locale);
  records::ForEachRecord<records::LedgerRecord>(file, count, [&](std::int32_t number, const records::LedgerRecord& account) {
    builder.add(number, account);
    if (number == count) {
      last = account;
      last.AccountName.assign(account.AccountName.trimmed());
    }
  });
  return builder.finish();
}

}  // namespace schedule
