// A statement laid out on paper (paper.h), one account on one page, more when its lines
// need them:
//
//   the letterhead on the left, "Statement", its date and the account number on the right;
//   the customer's name and address; the balance forward, for information;
//   the lines under the headings Date, Description, Charges, Payments, Balance;
//   the amount due; the aging of the amount due in its five buckets;
//   at the foot of the last page, below a dashed line, the remittance slip: name, account
//   number, amount due and "Amount enclosed".
#pragma once

#include <QRectF>

#include "reports/aged_list.h"
#include "reports/paper.h"
#include "reports/statement.h"

namespace reports {

Paper LayOutStatement(const Statement& statement, QPaintDevice& device, const QRectF& content);

}  // namespace reports
