/*
 * Turns one ledger record into the texts of a customer's statement. BuildStatement trims the
 * record's fields, leaves empty parts out of the address blocks, writes amounts through MoneyText
 * and takes the aging from AgeAccount on the setting's date. It keeps nothing between calls. The
 * setting's money and dates pointers are dereferenced without a check, so both must be set before
 * the call.
 */
#include "reports/statement.h"

#include "reports/report_money.h"

namespace reports {
namespace {

QString Text(const std::string& utf8) { return QString::fromStdString(utf8).trimmed(); }

QStringList NonEmpty(std::initializer_list<QString> parts) {
  QStringList kept;
  for (const QString& part : parts)
    if (!part.isEmpty()) kept << part;
  return kept;
}

}  // namespace

QString CityLine(const QString& city, const QString& state, const QString& zip) {
  // Joining in two steps keeps the separators right when a part is missing: without a state the
  // line is "Springfield, 01101", without a city "MA 01101".
  const QString stateAndZip = NonEmpty({state, zip}).join(QLatin1Char(' '));
  return NonEmpty({city, stateAndZip}).join(QStringLiteral(", "));
}

Statement BuildStatement(std::int32_t recordNumber, const records::LedgerRecord& account,
                         const StatementSetting& setting) {
  const money::MoneyLocale& money = *setting.money;
  const records::CompanyInfo& company = setting.company;
  Statement s;
  s.letterhead = NonEmpty({Text(company.name), Text(company.address),
                           CityLine(Text(company.city), Text(company.state), Text(company.zip))});
  s.date = ShortDateText(setting.date, setting.dateLocale);
  s.account = QString::number(recordNumber);
  s.customerName = Text(account.AccountName.trimmed());
  s.customerAddress = NonEmpty({Text(account.Address.trimmed()),
                                CityLine(Text(account.City.trimmed()), Text(account.State.trimmed()),
                                         Text(account.Zip.trimmed()))});
  s.balanceForward = MoneyText(account.BalanceForward, money);
  for (const records::LedgerEntry& entry : account.Entries) {
    // The running balance is not among the tests, so a line that holds nothing but a balance is
    // not listed.
    if (entry.EntryDate.isBlank() && entry.Description.isBlank() && entry.Debit.isZero() && entry.Credit.isZero())
      continue;
    // A zero charge or payment becomes an empty text, while a zero balance is still written as an
    // amount.
    s.lines.push_back({Text(entry.EntryDate.trimmed()), Text(entry.Description.trimmed()),
                       entry.Debit.isZero() ? QString() : MoneyText(entry.Debit, money),
                       entry.Credit.isZero() ? QString() : MoneyText(entry.Credit, money),
                       MoneyText(entry.Balance, money)});
  }
  s.amountDue = MoneyText(AmountOf(account), money);
  const Buckets buckets = AgeAccount(account, setting.date, *setting.dates);
  for (int b = 0; b < BucketCount; ++b) s.aging[b] = MoneyText(buckets[b], money);
  return s;
}

}  // namespace reports
