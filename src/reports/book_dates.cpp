/*
 * Compiles a Qt short-date format into a list of day, month, year and literal parts, then matches
 * typed text against such lists with a small scanner. The DateReader constructor builds forms_ in
 * order of preference and the reads leave it unchanged, so a reader can be built once and used for
 * many dates. Each read tries the forms in that order and returns the first one that yields a real
 * calendar date.
 */
#include "reports/book_dates.h"

#include <cctype>

namespace reports {
namespace {

using Part = DateReader::Part;
using Form = DateReader::Form;

// The date form of a Qt format string ("M/d/yy", "dd.MM.yy", "yyyy-MM-dd"); nothing for a
// form with names of days or months, or times, which the books never hold.
std::optional<Form> FormOf(const QString& format) {
  Form form;
  // Neighbouring literal characters are merged into one part, and blanks are dropped because the
  // scanner skips them around each literal character anyway.
  const auto literal = [&form](QChar c) {
    if (c.isSpace()) return;
    if (form.empty() || form.back().kind != Part::Literal) form.push_back({Part::Literal, {}});
    form.back().literal += QString(c).toStdString();
  };
  for (qsizetype i = 0; i < format.size();) {
    const QChar c = format[i];
    if (c == QLatin1Char('\'')) {  // quoted text; '' is a quote
      qsizetype end = i + 1;
      for (; end < format.size() && format[end] != QLatin1Char('\''); ++end) literal(format[end]);
      // An empty quoted run is the doubled quote and stands for one quote character; a quote
      // opened at the very end of the format adds nothing.
      if (end == i + 1 && end < format.size()) literal(c);
      i = end + 1;
      continue;
    }
    qsizetype run = 1;
    while (i + run < format.size() && format[i + run] == c) ++run;
    if (c == QLatin1Char('d') || c == QLatin1Char('M')) {
      // Three or more letters (ddd, MMM) ask for a name, so the whole form is refused rather than
      // misread.
      if (run > 2) return std::nullopt;
      form.push_back({c == QLatin1Char('d') ? Part::Day : Part::Month, {}});
    } else if (c == QLatin1Char('y')) {
      form.push_back({Part::Year, {}});
    } else if (c.isLetter()) {
      return std::nullopt;
    } else {
      for (qsizetype k = 0; k < run; ++k) literal(c);
    }
    i += run;
  }
  int fields = 0;
  // The comparison adds 1 for each part that is a field; a form without exactly three fields is
  // dropped.
  for (const Part& part : form) fields += part.kind != Part::Literal;
  if (fields != 3) return std::nullopt;
  return form;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

class Scanner {
 public:
  explicit Scanner(std::string_view text) : text_(text) {}
  void skipBlanks() {
    while (at_ < text_.size() && IsBlank(text_[at_])) ++at_;
  }
  bool atEnd() {
    skipBlanks();
    return at_ == text_.size();
  }
  // Up to `most` digits; the number and how many digits it had.
  int digits(int most, int& count) {
    int value = 0;
    count = 0;
    // The cast matters: isdigit is undefined for negative values, which the bytes of non-ASCII
    // UTF-8 text can be where char is signed.
    while (count < most && at_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[at_]))) {
      value = value * 10 + (text_[at_++] - '0');
      ++count;
    }
    return value;
  }
  // The literal's characters in order, blanks allowed around each.
  bool literal(std::string_view chars) {
    for (const char c : chars) {
      skipBlanks();
      if (at_ == text_.size() || text_[at_] != c) return false;
      ++at_;
    }
    return true;
  }

 private:
  std::string_view text_;
  std::size_t at_ = 0;
};

// The second modulo is needed because % keeps the sign of a negative left side. For reference year
// 2026, first is 1946: 46 gives 1946, while 45 gives -1901 % 100 = -1, then 99, so 2045.
int YearAround(int twoDigits, int referenceYear) {
  const int first = referenceYear - 80;
  return first + (((twoDigits - first) % 100) + 100) % 100;
}

std::optional<QDate> ReadByForm(std::string_view text, const Form& form, QDate reference) {
  Scanner scan(text);
  int day = 0, month = 0, year = 0;
  for (const Part& part : form) {
    int count = 0;
    switch (part.kind) {
      case Part::Literal:
        if (!scan.literal(part.literal)) return std::nullopt;
        continue;
      case Part::Day:
        scan.skipBlanks();
        day = scan.digits(2, count);
        if (count == 0) return std::nullopt;
        continue;
      case Part::Month:
        scan.skipBlanks();
        month = scan.digits(2, count);
        if (count == 0) return std::nullopt;
        continue;
      case Part::Year:
        scan.skipBlanks();
        // One or three digits are refused; four are taken as they stand.
        year = scan.digits(4, count);
        if (count == 2) year = YearAround(year, reference.year());
        else if (count != 4) return std::nullopt;
        continue;
    }
  }
  if (!scan.atEnd()) return std::nullopt;
  const QDate date(year, month, day);
  // This refuses days such as February 30. It also lets the next form have its turn: 03/15/2026
  // fails as day/month, since there is no month 15, and then reads as MM/dd/yyyy.
  if (!date.isValid()) return std::nullopt;
  return date;
}

}  // namespace

DateReader::DateReader(const QLocale& locale) {
  // Order decides ambiguous dates. If FormOf refuses the locale's format, the second form still
  // remains.
  for (const QString& format : {locale.dateFormat(QLocale::ShortFormat), QStringLiteral("MM/dd/yyyy")}) {
    std::optional<Form> form = FormOf(format);
    if (!form) continue;
    bool known = false;
    for (const Form& f : forms_) {
      // Lengths are compared first because this std::equal reads as many parts from the second
      // form as the first one has. M/d/yy and MM/dd/yyyy compile to the same parts, so just one is
      // kept.
      known = known || (f.size() == form->size() && std::equal(f.begin(), f.end(), form->begin(), [](auto& a, auto& b) {
                          return a.kind == b.kind && a.literal == b.literal;
                        }));
    }
    if (!known) forms_.push_back(std::move(*form));
  }
}

std::optional<QDate> DateReader::read(std::string_view text, QDate reference) const {
  for (const Form& form : forms_) {
    if (std::optional<QDate> date = ReadByForm(text, form, reference)) return date;
  }
  return std::nullopt;
}

std::optional<QDate> DateReader::read(const QString& text, QDate reference) const {
  const QByteArray utf8 = text.toUtf8();
  return read(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())), reference);
}

QLocale DateLocale(const money::MoneyLocale& locale) { return QLocale(QString::fromStdString(locale.id())); }

QString ShortDateText(QDate date, const QLocale& locale) { return locale.toString(date, QLocale::ShortFormat); }

}  // namespace reports
