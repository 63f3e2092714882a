// Reading the dates the books hold, as the month-end reports need them.
//
// A ledger line's date is a text the user typed (or a posting copied). It reads in the
// locale's short date form (en_US 3/15/26, de_DE 15.03.26, sv_SE 2026-03-15) or as
// MM/DD/YYYY or MM/DD/YY, the form the books are written in; the locale's form is tried
// first, so that a date the program proposes in it reads back as proposed (en_GB
// 05/03/2026 is the 5th of March). Day and month take one or two digits, the year two or
// four, whatever the form writes. A two-digit year is the one ending in those digits from
// 80 years before the reference year to 19 after it. Anything else is no date.
//
// Reading is a hand-made scanner over the form's fields: the aged list reads 50,000 dates
// for 10,000 accounts, and QDate::fromString costs microseconds each.
#pragma once

#include <QDate>
#include <QLocale>
#include <QString>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "money/money_text.h"

namespace reports {

class DateReader {
 public:
  explicit DateReader(const QLocale& locale);

  // The date `text` shows (blanks around it ignored), two-digit years placed around
  // `reference`; nothing for a text that is no date.
  std::optional<QDate> read(std::string_view text, QDate reference) const;
  std::optional<QDate> read(const QString& text, QDate reference) const;

  // A field of a date form, or a run of literal characters between fields.
  struct Part {
    enum Kind { Day, Month, Year, Literal } kind;
    std::string literal;  // UTF-8, blanks removed; for Literal
  };
  using Form = std::vector<Part>;

 private:
  std::vector<Form> forms_;
};

// The locale whose short date form the reports read and write: the window's money locale.
QLocale DateLocale(const money::MoneyLocale& locale);

// `date` in the locale's short form ("3/31/26"): what the reports propose and print.
QString ShortDateText(QDate date, const QLocale& locale);

}  // namespace reports
