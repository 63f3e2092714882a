/*
 * Turns ledger records into the schedule's texts in two ways that have to agree. A builder keeps a
 * line for every account, fed in order from a vector or a file; a summary pass keeps only the sum
 * and the widest-cell candidates of each column, and passes over parts of the file are joined
 * before the result is taken. Both add raw ten-thousandths in 128 bits and word the total through
 * TotalText. Both file readers also hand record `count` back through `last`.
 */
#include "schedule/schedule_rows.h"

#include <cstdint>
#include <cstring>
#include <limits>
#include <utility>

#include "kit/split_pass.h"
#include "records/record_fields.h"
#include "records/record_runs.h"

namespace schedule {
namespace {

__extension__ typedef __int128 ExactSum;
__extension__ typedef unsigned __int128 Magnitude;

// Both bounds belong to the range. The test has to precede the narrowing cast in TotalText, which
// would otherwise lose the high bits.
bool FitsCurrency(ExactSum sum) {
  return sum >= std::numeric_limits<std::int64_t>::min() && sum <= std::numeric_limits<std::int64_t>::max();
}

// "-1844674407370955.1616": the plain decimal text of a sum of ten-thousandths, which
// FormatText reads without the Currency range limit.
std::string PlainDecimalText(ExactSum tenThousandths) {
  const bool negative = tenThousandths < 0;
  // Negated as unsigned, because negating the lowest signed value would overflow.
  Magnitude magnitude = negative ? Magnitude(0) - Magnitude(tenThousandths) : Magnitude(tenThousandths);
  std::string digits;
  // At least five digits, so one always stands before the point: 50 gives "00050", then "0.0050",
  // and zero gives "0.0000".
  for (; magnitude != 0 || digits.size() < 5; magnitude /= 10)
    digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(magnitude % 10)));
  digits.insert(digits.end() - 4, '.');
  if (negative) digits.insert(digits.begin(), '-');
  return digits;
}

// The total's text, also beyond the Currency range.
std::string TotalText(ExactSum sum, const money::MoneyLocale& locale) {
  return FitsCurrency(sum) ? money::FormatText(money::Currency::fromRaw(static_cast<std::int64_t>(sum)), "Currency", locale)
                           : money::FormatText(PlainDecimalText(sum), "Currency", locale);
}

money::Currency AmountOf(const records::LedgerRecord& account) {
  return account.Entries[records::LedgerRecord::EntryCount - 1].Balance;
}

}  // namespace

ScheduleLine LineOf(std::int32_t recordNumber, const records::LedgerRecord& account, const money::MoneyLocale& locale) {
  return {recordNumber, account.AccountName.trimmed(), money::FormatText(AmountOf(account), "Currency", locale)};
}

void ScheduleBuilder::add(std::int32_t recordNumber, const records::LedgerRecord& account) {
  lines_.push_back(LineOf(recordNumber, account, *locale_));
  // Sums the raw amount, not the line's text, so fractions of a cent still count: two balances of
  // raw 50 add 100, one whole cent.
  sum_ += AmountOf(account).raw();
}

Schedule ScheduleBuilder::finish() {
  Schedule schedule;
  // Exchanged rather than just moved from, so the builder is certain to be empty and its next
  // total starts at zero.
  schedule.lines = std::exchange(lines_, {});
  const ExactSum sum = std::exchange(sum_, 0);
  schedule.totalBeyondRange = !FitsCurrency(sum);
  schedule.total = TotalText(sum, *locale_);
  return schedule;
}

namespace {

// The pass over records `from` onwards; line i is record i + 1 in any pass.
class SchedulePass {
 public:
  // `last` receives record `count` when this pass reads it; one pass of a ledger does.
  SchedulePass(std::int32_t count, kit::CodePageMeasure& measure, const money::MoneyLocale& locale,
               records::LedgerRecord& last)
      : count_(count),
        last_(&last),
        numbers_(measure),
        names_(measure),
        amounts_(measure, "Currency", locale) {}  // as the account lines write them

  // Takes the amount and name straight from the record's bytes; only record `count` is decoded
  // whole. With a `count` of 0 no number matches and `last` stays untouched.
  void visit(std::int32_t number, std::span<const std::byte> bytes) {
    namespace ledger = records::fields::ledger;
    const std::int64_t amount = records::fields::MoneyOf(bytes, ledger::LastBalance).raw();
    const std::int32_t line = number - 1;
    sum_ += amount;
    numbers_.addNumber(line, number);
    names_.add(line, records::fields::TrimmedTextOf(bytes, ledger::AccountName));
    amounts_.addAmount(line, amount);
    if (number == count_) {
      records::LedgerRecord::Bytes record;
      std::memcpy(record.data(), bytes.data(), record.size());
      *last_ = records::LedgerRecord::decode(record);
      last_->AccountName.assign(last_->AccountName.trimmed());
    }
  }

  // Takes in the pass over the records after this one's.
  void append(SchedulePass&& later) {
    // Lines are numbered from the start of the file in both passes, so the later one's need no
    // shift.
    sum_ += later.sum_;
    numbers_.append(later.numbers_, 0);
    names_.append(std::move(later.names_), 0);
    amounts_.append(later.amounts_, 0);
  }

  ScheduleSummary summary(const money::MoneyLocale& locale) {
    ScheduleSummary summary;
    summary.totalBeyondRange = !FitsCurrency(sum_);
    summary.total = TotalText(sum_, locale);
    // In the grid's column order: number, name, amount.
    summary.widest = {numbers_.lines(), names_.lines(), amounts_.lines()};
    return summary;
  }

 private:
  std::int32_t count_;
  // Written only by the pass that reads record count_, and read once the passes are joined.
  records::LedgerRecord* last_;
  // Cannot overflow: fewer than 2^31 records of at most 2^63 each stay below 2^94.
  ExactSum sum_ = 0;
  kit::WidestNumbers numbers_;
  kit::WidestTexts names_;
  kit::WidestNumbers amounts_;
};

}  // namespace

ScheduleSummary SummarizeSchedule(const records::RecordFile& file, std::int32_t count, const money::MoneyLocale& locale,
                                  kit::CodePageMeasure& measure, records::LedgerRecord& last, kit::PassSplit split) {
  // The factory ignores the range it is offered, since visit receives file-wide record numbers.
  // Each pass measures with the `texts` handed to it, not with the shared `measure`.
  SchedulePass pass = kit::RunSplitPass<records::LedgerRecord>(
      file, count, split, measure,
      [&](std::int32_t, std::int32_t, kit::CodePageMeasure& texts) { return SchedulePass(count, texts, locale, last); });
  return pass.summary(locale);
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
    // If reading throws before this record, `last` keeps its former contents.
    if (number == count) {
      last = account;
      last.AccountName.assign(account.AccountName.trimmed());
    }
  });
  return builder.finish();
}

}  // namespace schedule
