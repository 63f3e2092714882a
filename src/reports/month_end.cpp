/*
 * Asks the user for the date and account a report needs, and opens the ledger and company files
 * for it. Each helper returns nothing both on a cancel and after a failure it has already shown in
 * a message box, so a caller just returns without a message of its own. The two questions loop
 * until the answer is usable or cancelled.
 */
#include "reports/month_end.h"

#include <QPagedPaintDevice>
#include <vector>

#include "kit/file_errors.h"
#include "ledger/ledger_page.h"
#include "records/file_error.h"
#include "records/record_runs.h"
#include "reports/book_dates.h"
#include "reports/statement_print.h"

namespace reports {
namespace {

bool EndsWith(const std::string& text, std::string_view suffix) {
  // The length test must come first: for a shorter text the unsigned subtraction would wrap to a
  // huge position.
  return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// A whole number of digits only; nothing for any other text or one beyond 32 bits.
std::optional<std::int64_t> WholeNumber(const QString& text) {
  const QString digits = text.trimmed();
  // Ten digits always fit in 64 bits, so the conversion cannot overflow. A value such as
  // 9999999999 gets through here and is turned away by the range check in askAccount.
  if (digits.isEmpty() || digits.size() > 10) return std::nullopt;
  for (const QChar c : digits)
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
  return digits.toLongLong();
}

}  // namespace

// The window's widget is the Qt parent, so it deletes this object along with itself.
MonthEnd::MonthEnd(kit::Shell& window, std::function<const ledger::LedgerPage&()> ledgerPage)
    : QObject(&window.widget()), window_(window), ledgerPage_(std::move(ledgerPage)) {}

std::optional<QDate> MonthEnd::askDate(const QString& prompt) {
  const QLocale locale = DateLocale(window_.state().Money);
  const DateReader dates(locale);
  // Read once, so the example and the placing of two-digit years stay the same however long the
  // question is open.
  const QDate today = QDate::currentDate();
  const QString example = ShortDateText(today, locale);
  QString proposed = example;
  for (;;) {
    const std::optional<QString> answer = window_.ui().askText(prompt, proposed);
    if (!answer) return std::nullopt;
    if (std::optional<QDate> date = dates.read(*answer, today)) return date;
    const QString typed = answer->trimmed();
    window_.ui().messageBox(typed.isEmpty() ? tr("No date was typed. Type a date such as %1.").arg(example)
                                            : tr("\"%1\" is not a date. Type a date such as %2.").arg(typed, example),
                            kit::MsgStyle::Exclamation);
    // The rejected text is offered again so that the user can correct it instead of retyping it.
    proposed = *answer;
  }
}

std::optional<std::int32_t> MonthEnd::askAccount(std::int32_t count) {
  // The remembered number may come from a longer ledger: 12 is proposed as 1 when this ledger
  // holds 8 accounts.
  QString proposed = QString::number(lastAccount_ <= count ? lastAccount_ : 1);
  for (;;) {
    const std::optional<QString> answer =
        window_.ui().askText(tr("Statement of which account (1 to %1)?").arg(count), proposed);
    if (!answer) return std::nullopt;
    const std::optional<std::int64_t> number = WholeNumber(*answer);
    // Being at most count, the number fits 32 bits and the cast loses nothing.
    if (number && *number >= 1 && *number <= count) return static_cast<std::int32_t>(*number);
    window_.ui().messageBox(
        number ? tr("There is no account %1: the ledger's accounts are numbered 1 to %2.").arg(*number).arg(count)
               : tr("\"%1\" is not an account number. Type a number from 1 to %2.").arg(answer->trimmed()).arg(count),
        kit::MsgStyle::Exclamation);
    proposed = *answer;
  }
}

std::optional<LedgerReading> MonthEnd::openLedger() {
  const kit::FormState& s = window_.state();
  // The name is checked before anything is opened, so a file of another kind is never read as
  // ledger records.
  if (!EndsWith(s.LedgerFileName, ".arl")) {
    window_.ui().messageBox(tr("Incorrect file.  This is not an accounts receivable ledger file!"),
                            kit::MsgStyle::Critical);
    return std::nullopt;
  }
  try {
    return OpenLedgerForReading(s.LedgerFileName, s.Files.sys());
  } catch (const records::FileError& e) {
    window_.ui().messageBox(kit::FileErrorMessage(e), kit::MsgStyle::Critical);
    return std::nullopt;
  }
}

std::optional<records::CompanyInfo> MonthEnd::readCompany() {
  try {
    return records::ReadCompanyFile(records::CompanyFileName, window_.state().Files.sys());
  } catch (const records::FileError& e) {
    window_.ui().messageBox(kit::FileErrorMessage(e), kit::MsgStyle::Critical);
    return std::nullopt;
  }
}

}  // namespace reports
