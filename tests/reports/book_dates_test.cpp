// Reading the dates of the books: the locale's short form first, then MM/DD/YYYY and
// MM/DD/YY; two-digit years around a reference date.
#include <gtest/gtest.h>

#include <QLocale>

#include "reports/book_dates.h"

namespace {

using reports::DateReader;

struct DateCase {
  const char* locale;
  const char* text;
  QDate expected;  // null: no date
};

void PrintTo(const DateCase& c, std::ostream* out) { *out << c.locale << " \"" << c.text << '"'; }

class BookDates : public ::testing::TestWithParam<DateCase> {};

TEST_P(BookDates, ReadAsTheBooksAndTheLocaleWriteThem) {
  const DateCase& c = GetParam();
  const DateReader dates{QLocale(QString::fromLatin1(c.locale))};
  const std::optional<QDate> read = dates.read(std::string_view(c.text), QDate(2026, 3, 31));
  if (c.expected.isNull()) {
    EXPECT_FALSE(read.has_value()) << read.value_or(QDate()).toString(Qt::ISODate).toStdString();
  } else {
    EXPECT_EQ(read, c.expected);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, BookDates,
    ::testing::Values(
        // The books' forms, in every locale.
        DateCase{"en_US", "03/15/2026", QDate(2026, 3, 15)}, DateCase{"en_US", "3/5/2026", QDate(2026, 3, 5)},
        DateCase{"en_US", "03/15/26", QDate(2026, 3, 15)}, DateCase{"de_DE", "03/15/2026", QDate(2026, 3, 15)},
        DateCase{"de_DE", "12/31/99", QDate(1999, 12, 31)},
        DateCase{"en_US", "  02/20/2026          ", QDate(2026, 2, 20)},  // as a 20-character field holds it
        // The locale's short form.
        DateCase{"de_DE", "15.03.26", QDate(2026, 3, 15)}, DateCase{"de_DE", "5.3.2026", QDate(2026, 3, 5)},
        DateCase{"sv_SE", "2026-03-15", QDate(2026, 3, 15)},
        // Day first where the locale writes it so: its own form wins.
        DateCase{"en_GB", "05/03/2026", QDate(2026, 3, 5)}, DateCase{"en_GB", "31/01/2026", QDate(2026, 1, 31)},
        // Two-digit years: from 80 years before the reference to 19 after.
        DateCase{"en_US", "1/1/45", QDate(2045, 1, 1)}, DateCase{"en_US", "1/1/46", QDate(1946, 1, 1)},
        DateCase{"en_US", "1/1/00", QDate(2000, 1, 1)},
        // No date.
        DateCase{"en_US", "", QDate()}, DateCase{"en_US", "   ", QDate()}, DateCase{"en_US", "N/A", QDate()},
        DateCase{"en_US", "2/30/2026", QDate()}, DateCase{"en_US", "13/01/2026", QDate()},
        DateCase{"en_US", "03/15/2026x", QDate()}, DateCase{"en_US", "03/15", QDate()},
        DateCase{"en_US", "03/15/202", QDate()}, DateCase{"en_US", "03-15-2026", QDate()},
        DateCase{"en_US", "2026-03-15", QDate()}, DateCase{"de_DE", "15.03", QDate()}));

TEST(BookDates, TheProposedDateReadsBackAsProposedInEveryLocale) {
  const QDate day(2026, 3, 5);  // day and month that could swap
  for (const char* name : {"en_US", "en_GB", "de_DE", "fr_FR", "sv_SE", "nl_NL", "ja_JP", "ko_KR", "hu_HU", "cs_CZ"}) {
    const QLocale locale{QString::fromLatin1(name)};
    const QString proposed = reports::ShortDateText(day, locale);
    EXPECT_EQ(DateReader(locale).read(proposed, QDate(2026, 4, 1)), day) << name << " \"" << proposed.toStdString() << '"';
  }
}

TEST(BookDates, TheDateLocaleIsTheMoneyLocale) {
  EXPECT_EQ(reports::DateLocale(money::MoneyLocale("de_DE")).name(), "de_DE");
  EXPECT_EQ(reports::DateLocale(money::MoneyLocale("C")).name(), "en_US");
}

}  // namespace
