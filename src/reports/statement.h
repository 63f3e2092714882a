// A customer's statement as texts: what goes on its page, before any layout. A pure
// function of the account's record, the company file and the statement date.
//
// - The letterhead is the company file's name, address and "City, ST Zip" line; the
//   customer's block the same of the account. Empty parts are left out.
// - The balance forward is shown for information only: it enters no sum, as in the ledger.
// - Each line of the account that holds anything (a date, a description or an amount) is
//   listed with its date and description as the ledger holds them, its charge and payment
//   (left blank when zero) and its running balance, amounts in the locale's money form.
// - The amount due is the account's amount (the fifth running balance, as the schedule
//   lists it), and the aging row its five buckets on the statement date (aging.h).
#pragma once

#include <QDate>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <vector>

#include "money/money_text.h"
#include "records/company_file.h"
#include "records/layouts.h"
#include "reports/aging.h"
#include "reports/book_dates.h"

namespace reports {

struct StatementLine {
  QString date, description, charge, payment, balance;
  friend bool operator==(const StatementLine&, const StatementLine&) = default;
};

struct Statement {
  QStringList letterhead;  // company name, address, city line
  QString date;            // the statement date, short form
  QString account;         // the record number
  QString customerName;
  QStringList customerAddress;  // address, city line
  QString balanceForward;
  std::vector<StatementLine> lines;
  QString amountDue;
  std::array<QString, BucketCount> aging;
};

// What a statement needs besides the account: the same for every account of a batch.
struct StatementSetting {
  records::CompanyInfo company;
  QDate date;
  const DateReader* dates;
  QLocale dateLocale;
  const money::MoneyLocale* money;
};

Statement BuildStatement(std::int32_t recordNumber, const records::LedgerRecord& account,
                         const StatementSetting& setting);

// "Springfield, MA 01101", without the parts that are empty.
QString CityLine(const QString& city, const QString& state, const QString& zip);

}  // namespace reports
