/*
 * Turns the headings, rows and totals of the aged list into text, one cell at a time. The
 * functions share one column scheme: 0 is the account number, 1 the name, 2 to 6 the buckets and 7
 * the total, so a heading, its cells and its sum stay in line wherever they are shown.
 */
#include "reports/aged_list.h"

#include <QCoreApplication>

#include "reports/report_money.h"

namespace reports {

QString BucketHeading(int bucket) {
  // Only marked for translation here; the lookup happens at each call, so it follows the
  // translator installed at that time. The order is that of the bucket index.
  static const char* const headings[BucketCount] = {
      QT_TRANSLATE_NOOP("reports", "Current"), QT_TRANSLATE_NOOP("reports", "31–60 Days"),
      QT_TRANSLATE_NOOP("reports", "61–90 Days"), QT_TRANSLATE_NOOP("reports", "Over 90 Days"),
      QT_TRANSLATE_NOOP("reports", "Undated")};
  return QCoreApplication::translate("reports", headings[bucket]);
}

QString AgedHeading(int column) {
  if (column == 0) return QCoreApplication::translate("reports", "Account");
  if (column == 1) return QCoreApplication::translate("reports", "Name");
  // Column 3, for example, is bucket 1, "31–60 Days".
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
  // The name column has nothing to sum, so its cell stays empty.
  if (column == 1) return {};
  if (column < FirstAmountColumn + BucketCount) return MoneyText(bucketTotals[column - FirstAmountColumn], locale);
  return MoneyText(total, locale);
}

}  // namespace reports
