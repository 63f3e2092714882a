#include "reports/aged_list.h"

#include <QCoreApplication>
#include <algorithm>
#include <utility>

#include "records/record_runs.h"

namespace reports {
namespace {

QString MoneyText(money::Currency amount, const money::MoneyLocale& locale) {
  return QString::fromStdString(money::FormatText(amount, "Currency", locale));
}

QString MoneyText(money::ExactSum amount, const money::MoneyLocale& locale) {
  return QString::fromStdString(money::FormatText(money::ExactSumText(amount), "Currency", locale));
}

}  // namespace

AgedListBuilder::AgedListBuilder(QDate asOf, const DateReader& dates) : dates_(&dates) { list_.asOf = asOf; }

void AgedListBuilder::add(std::int32_t recordNumber, const records::LedgerRecord& account) {
  const money::Currency amount = AmountOf(account);
  if (amount.isZero()) return;
  AgedRow row{recordNumber, account.AccountName.trimmed(), AgeAccount(account, list_.asOf, *dates_), amount};
  for (int b = 0; b < BucketCount; ++b) list_.bucketTotals[b] += row.buckets[b].raw();
  list_.total += amount.raw();
  list_.rows.push_back(std::move(row));
}

AgedList AgedListBuilder::finish() {
  AgedList done = std::move(list_);
  list_ = AgedList{};
  list_.asOf = done.asOf;
  return done;
}

AgedList BuildAgedList(const std::vector<records::LedgerRecord>& accounts, QDate asOf, const DateReader& dates) {
  AgedListBuilder builder(asOf, dates);
  std::int32_t number = 0;
  for (const records::LedgerRecord& account : accounts) builder.add(++number, account);
  return builder.finish();
}

AgedList ReadAgedList(const records::RecordFile& file, std::int32_t count, QDate asOf, const DateReader& dates) {
  AgedListBuilder builder(asOf, dates);
  builder.reserve(static_cast<std::size_t>(std::max(count, 0)));
  records::ForEachRecord<records::LedgerRecord>(
      file, count, [&builder](std::int32_t number, const records::LedgerRecord& account) { builder.add(number, account); });
  return builder.finish();
}

QString BucketHeading(int bucket) {
  static const char* const headings[BucketCount] = {
      QT_TRANSLATE_NOOP("reports", "Current"), QT_TRANSLATE_NOOP("reports", "31–60 Days"),
      QT_TRANSLATE_NOOP("reports", "61–90 Days"), QT_TRANSLATE_NOOP("reports", "Over 90 Days"),
      QT_TRANSLATE_NOOP("reports", "Undated")};
  return QCoreApplication::translate("reports", headings[bucket]);
}

QString AgedHeading(int column) {
  if (column == 0) return QCoreApplication::translate("reports", "Account");
  if (column == 1) return QCoreApplication::translate("reports", "Name");
  if (column < FirstAmountColumn + BucketCount) return BucketHeading(column - FirstAmountColumn);
  return QCoreApplication::translate("reports", "Total");
}

QString AgedCell(const AgedRow& row, int column, const money::MoneyLocale& locale) {
  if (column == 0) return QString::number(row.recordNumber);
  if (column == 1) return QString::fromStdString(row.name);
  if (column < FirstAmountColumn + BucketCount) return MoneyText(row.buckets[column - FirstAmountColumn], locale);
  return MoneyText(row.total, locale);
}

QString AgedTotalCell(const AgedList& list, int column, const money::MoneyLocale& locale) {
  return AgedTotalCell(list.bucketTotals, list.total, column, locale);
}

QString AgedTotalCell(const std::array<money::ExactSum, BucketCount>& bucketTotals, money::ExactSum total, int column,
                      const money::MoneyLocale& locale) {
  if (column == 0) return QCoreApplication::translate("reports", "Total");
  if (column == 1) return {};
  if (column < FirstAmountColumn + BucketCount) return MoneyText(bucketTotals[column - FirstAmountColumn], locale);
  return MoneyText(total, locale);
}

}  // namespace reports
