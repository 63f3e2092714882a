// Amounts as the reports show them: the locale's "Currency" form ("$1,234.50",
// "($20.00)"), exact for sums beyond the range of one amount.
#pragma once

#include <QString>

#include "money/exact_sum.h"
#include "money/money_text.h"

namespace reports {

inline QString MoneyText(money::Currency amount, const money::MoneyLocale& locale) {
  return QString::fromStdString(money::FormatText(amount, "Currency", locale));
}

inline QString MoneyText(money::ExactSum amount, const money::MoneyLocale& locale) {
  return QString::fromStdString(money::FormatText(money::ExactSumText(amount), "Currency", locale));
}

}  // namespace reports
