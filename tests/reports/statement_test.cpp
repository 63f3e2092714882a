// A statement's texts, from an account, the company file and the statement date.
#include <gtest/gtest.h>

#include "report_ledgers.h"
#include "reports/statement.h"

namespace {

using report_testing::Account;

// The same customer as in the window tests, but with an empty entry before the check. A gap like
// this must not end the list of lines or appear on the statement.
records::LedgerRecord ElmStreetCafe() {
  records::LedgerRecord account =
      Account("Elm Street Cafe", {{"01/10/2026", "Invoice 1031", 45000},
                                  {"02/20/2026", "Invoice 1040", 18900},
                                  {"", "", 0},  // an empty line in between
                                  {"03/05/2026", "Check 2291", 0, 30000}},
              /*forwardCents=*/15000);
  account.Address.assign("220 Elm Street");
  account.City.assign("Burlington");
  account.State.assign("VT");
  account.Zip.assign("05401");
  return account;
}

// Builds the statement of account number 2 as of March 31, 2026. The one locale name settles both
// forms: money directly, and dates through the locale derived from it.
reports::Statement Build(const records::LedgerRecord& account, const char* locale,
                         const records::CompanyInfo& company) {
  const money::MoneyLocale money(locale);
  const QLocale dateLocale = reports::DateLocale(money);
  const reports::DateReader dates(dateLocale);
  // The date reader and the money locale are passed by address; both are locals that outlive the
  // call, and the callers go on to use the returned statement after they are gone.
  return reports::BuildStatement(2, account, {company, QDate(2026, 3, 31), &dates, dateLocale, &money});
}

TEST(Statement, HoldsTheLetterheadTheCustomerItsLinesTheAmountDueAndItsAging) {
  const reports::Statement s = Build(ElmStreetCafe(), "en_US",
                                     {"Quillmere Provisions Co.", "41 Quarry Lane", "Montpelier", "VT", "05602"});
  // City, state and ZIP are joined into one line, so five company fields make three lines.
  EXPECT_EQ(s.letterhead, (QStringList{"Quillmere Provisions Co.", "41 Quarry Lane", "Montpelier, VT 05602"}));
  EXPECT_EQ(s.date, "3/31/26");
  EXPECT_EQ(s.account, "2");
  EXPECT_EQ(s.customerName, "Elm Street Cafe");
  EXPECT_EQ(s.customerAddress, (QStringList{"220 Elm Street", "Burlington, VT 05401"}));
  // Stated on its own and left out of the amount due, which would otherwise be $489.00.
  EXPECT_EQ(s.balanceForward, "$150.00");
  const std::vector<reports::StatementLine> lines = {
      {"01/10/2026", "Invoice 1031", "$450.00", "", "$450.00"},
      {"02/20/2026", "Invoice 1040", "$189.00", "", "$639.00"},
      {"03/05/2026", "Check 2291", "", "$300.00", "$339.00"},
  };
  // Four entries give three lines: the empty one is gone, and the check after it still carries the
  // right balance. A zero charge or payment is an empty text, not $0.00.
  EXPECT_EQ(s.lines, lines);
  EXPECT_EQ(s.amountDue, "$339.00");
  // The payment paid the January invoice off first; what is left of it is 80 days old.
  const std::array<QString, reports::BucketCount> aging = {"$0.00", "$189.00", "$150.00", "$0.00", "$0.00"};
  // The $300.00 check leaves $150.00 of the January invoice, and the February invoice of $189.00
  // is 39 days old. The buckets add up to the $339.00 due.
  EXPECT_EQ(s.aging, aging);
}

TEST(Statement, LeavesOutEmptyPartsAndWritesMoneyInTheLocaleForm) {
  // A charge of -12345 cents makes the balance negative, so the sign, the decimal comma and the
  // euro are all tested by one amount.
  records::LedgerRecord account = Account("Überpünktlich GmbH", {{"15.03.26", "Rechnung 7", -12345, 0}});
  account.City.assign("Köln");
  const reports::Statement s = Build(account, "de_DE", {"", "", "", "", ""});
  // A company with every field empty gives no lines at all, rather than blank ones.
  EXPECT_TRUE(s.letterhead.isEmpty());
  // The empty street is dropped, and the city stands without a comma or trailing blank.
  EXPECT_EQ(s.customerAddress, QStringList{"Köln"});
  EXPECT_EQ(s.date, "31.03.26");
  ASSERT_EQ(s.lines.size(), 1u);
  // German money has a no-break space before the euro sign; an ordinary space here would not
  // compare equal.
  EXPECT_EQ(s.lines[0].charge, "-123,45\u00a0€");
  EXPECT_EQ(s.amountDue, "-123,45\u00a0€");
  EXPECT_EQ(s.aging[0], "-123,45\u00a0€");  // a credit, in Current
}

// The comma appears when a city is followed by something, and a blank parts state from ZIP.
// Missing parts leave no separator behind, down to an empty text when all three are missing.
TEST(Statement, CityLinesJoinTheirPartsAsAnAddressDoes) {
  EXPECT_EQ(reports::CityLine("Portland", "ME", "04101"), "Portland, ME 04101");
  EXPECT_EQ(reports::CityLine("Portland", "", ""), "Portland");
  EXPECT_EQ(reports::CityLine("", "ME", "04101"), "ME 04101");
  EXPECT_EQ(reports::CityLine("", "", "04101"), "04101");
  EXPECT_EQ(reports::CityLine("", "", ""), "");
}

}  // namespace
