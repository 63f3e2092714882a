// The aged list laid out on paper (paper.h): the title, the company and the as-of date,
// then the columns of the grid with their headings repeated on every page, the totals
// under a rule, and "Page n of m" at the foot of each page.
#pragma once

#include <QRectF>
#include <QString>

#include "money/money_text.h"
#include "reports/aged_list.h"
#include "reports/paper.h"

namespace reports {

Paper LayOutAgedList(const AgedList& list, const QString& companyName, const QString& asOfText,
                     const money::MoneyLocale& locale, QPaintDevice& device, const QRectF& content);

}  // namespace reports
