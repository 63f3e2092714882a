/*
 * Posts journal lines into the ledger file, singly or all together, and marks the posted ones in
 * the grid. Both ways read the whole ledger afresh and build an index over it, which tells what is
 * already posted and which account a name leads to. A single line is handed to the ledger page,
 * which stores it; the bulk run first works out a plan, asks once, and then writes whole account
 * records to the file itself. Reading the ledger also updates the page's form state with the file
 * number, record length and record count.
 */
#include "ledger/journal_poster.h"

#include <QAction>
#include <QMenu>
#include <string_view>

#include "kit/file_errors.h"
#include "kit/grid.h"
#include "kit/page.h"
#include "ledger/ledger_page.h"
#include "ledger/unposted_plan.h"
#include "records/file_table.h"
#include "records/record_runs.h"

namespace ledger {
namespace {

namespace MsgStyle = kit::MsgStyle;

constexpr int PostRefColumn = 4;
// The most refused lines one message lists; the rest are counted.
constexpr std::size_t ListedRefusals = 20;

bool IsLedgerFileName(std::string_view path) { return path.ends_with(".arl"); }

QString Q(const std::string& utf8) { return QString::fromStdString(utf8); }

QString MoneyText(money::ExactSum tenThousandths, const money::MoneyLocale& locale) {
  return Q(money::FormatText(money::ExactSumText(tenThousandths), "currency", locale));
}

// "Account 4 is Riverside Deli, not Pine Hill Market. Post to it anyway?"
QString OtherNameQuestion(std::int32_t number, const std::string& accountName, const std::string& lineName) {
  if (lineName.empty()) {
    return JournalPoster::tr("Account %1 is %2, and the line names no customer. Post to it anyway?")
        .arg(number)
        .arg(Q(accountName));
  }
  if (accountName.empty()) {
    return JournalPoster::tr("Account %1 has no name, not %2. Post to it anyway?").arg(number).arg(Q(lineName));
  }
  // Both names go in through one arg call, so a name that itself contains "%3" is not taken for a
  // place marker.
  return JournalPoster::tr("Account %1 is %2, not %3. Post to it anyway?").arg(number).arg(Q(accountName), Q(lineName));
}

}  // namespace

// The grid becomes the QObject parent, so the poster is deleted with it. Page, grid and ledger
// page are held by reference and must stay alive while the poster is in use.
JournalPoster::JournalPoster(kit::Page& page, kit::Grid& grid, LedgerPage& ledger, Lines lines, QMenu& menu)
    : QObject(&grid), page_(page), grid_(grid), ledger_(ledger), lines_(std::move(lines)) {
  menu.addSeparator();
  postUnposted_ = menu.addAction(tr("Post Unposted…"));
  postUnposted_->setObjectName(QStringLiteral("postUnposted"));
  connect(postUnposted_, &QAction::triggered, this, [this] { page_.guarded([this] { postUnposted(); }); });
}

std::optional<JournalPoster::Ledger> JournalPoster::readLedger() {
  kit::FormState& s = page_.state();
  // An empty name passes this check. showMarks() returns before calling with one; post() and
  // postUnposted() leave it to the file calls below.
  if (!s.LedgerFileName.empty() && !IsLedgerFileName(s.LedgerFileName)) {
    page_.ui().messageBox(tr("Incorrect file.  This is not an accounts receivable ledger file!"), MsgStyle::OkOnly);
    return std::nullopt;
  }
  try {
    // Measured by its name first: a ledger that is gone is not made anew by opening it.
    records::CountRecords(s.LedgerFileName, records::LedgerRecord::Length, records::CountRule::Exact, s.Files.sys());
    const records::OpenedFile opened = records::OpenARLFile(s.Files, s.LedgerFileName);
    // The form state is set along with the read, so it describes the same file the returned
    // accounts come from.
    s.FileNumber = opened.number;
    s.LedgerRecordLength = opened.recordLength;
    const records::RecordFile& file = s.Files.get(opened.number);
    // An empty ledger holds no account here: no minimum of one.
    s.LedgerLastRecord = records::RecordCountFromSize(file.size(), opened.recordLength, records::CountRule::Exact);
    // Record n must end up at index n - 1, because post() looks the account up that way; the
    // callback therefore may not skip a record.
    Ledger ledger{opened.number, {}};
    ledger.accounts.reserve(static_cast<std::size_t>(s.LedgerLastRecord));
    records::ForEachRecord<records::LedgerRecord>(
        file, s.LedgerLastRecord,
        [&ledger](std::int32_t, const records::LedgerRecord& account) { ledger.accounts.push_back(account); });
    return ledger;
  } catch (const records::FileError& e) {
    // The user has been told by the time nullopt is returned, here as above, so callers just
    // return without a message of their own.
    page_.ui().messageBox(kit::FileErrorMessage(e), MsgStyle::Critical);
    return std::nullopt;
  }
}

std::vector<PostingLine> JournalPoster::allLines() const { return lines_.all(); }

// Entry 0 belongs to grid row 1 and holds the account the line is posted to, or 0 for none: {0, 7}
// marks row 2. An empty list is used to clear the column.
void JournalPoster::showMarks(const std::vector<std::int32_t>& postedTo) {
  std::vector<bool> marked(postedTo.size());
  for (std::size_t line = 0; line < postedTo.size(); ++line) marked[line] = postedTo[line] != 0;
  grid_.setLineMarks(PostRefColumn, std::move(marked), QStringLiteral("X"));
}

void JournalPoster::showMarks() {
  const int listed = lines_.listed();
  // Cleared before the early returns below, so marks from an earlier ledger do not stay when this
  // one is missing, refused or unreadable.
  showMarks({});
  const kit::FormState& s = page_.state();
  // Before a ledger is chosen, or with a file the ledger tab refuses, nothing is posted.
  if (listed == 0 || s.LedgerFileName.empty() || !IsLedgerFileName(s.LedgerFileName)) return;
  const std::optional<Ledger> ledger = readLedger();
  if (!ledger) return;
  showMarks(LedgerIndex(ledger->accounts).postedAccounts(allLines()));
}

bool JournalPoster::amountCanBePosted(const Posting& posting) {
  const money::MoneyLocale& locale = page_.state().Money;
  const QString amount = MoneyText(posting.amount.raw(), locale);
  switch (AmountProblemOf(posting)) {
    case AmountProblem::None: return true;
    case AmountProblem::Zero:
      page_.ui().messageBox(tr("The line's amount is %1: there is nothing to post.").arg(amount), MsgStyle::Exclamation);
      return false;
    case AmountProblem::NegativePayment:
      page_.ui().messageBox(
          tr("The line's amount is %1: only an amount above zero can be posted as a payment.").arg(amount),
          MsgStyle::Exclamation);
      return false;
  }
  // Reached just for a value outside the cases above; such a line is refused, not posted.
  return false;
}

void JournalPoster::post(int row) {
  kit::FormState& s = page_.state();
  kit::Ui& ui = page_.ui();
  s.SelectedGridRow = row;
  const PostingLine line = lines_.at(row);
  // Checked before the ledger is read, so a line that cannot be posted costs no file access and no
  // further questions.
  if (!amountCanBePosted(line.posting)) return;
  const std::optional<Ledger> ledger = readLedger();
  if (!ledger) return;

  // The marks as the ledger holds them now, for this line and the others.
  const LedgerIndex index(ledger->accounts);
  const std::vector<std::int32_t> postedTo = index.postedAccounts(allLines());
  showMarks(postedTo);
  // Grid rows count from 1 and the list from 0: row 3 reads postedTo[2]. A row outside 1 to
  // listed() would read out of bounds.
  const std::int32_t earlier = postedTo[static_cast<std::size_t>(row - 1)];
  // The second button, No, is the default, so a hasty Enter does not post the line twice.
  if (earlier != 0 && ui.messageBox(tr("%1 is already posted to account %2. Post it again?")
                                        .arg(Q(line.posting.description))
                                        .arg(earlier),
                                    MsgStyle::YesNo | MsgStyle::SecondButtonDefault) != kit::Answer::Yes) {
    return;
  }

  // 0 means there is no account to propose, and the input box then opens empty.
  const std::int32_t proposed = index.proposedAccount(line.name);
  const QString answer =
      ui.inputBox(tr("Post to which record number"), proposed != 0 ? QString::number(proposed) : QString());
  const std::optional<std::int16_t> number = PostingRecordFromAnswer(answer.toStdString(), s.Money);
  // Remembered as soon as the answer can be read as a number, even if the range check below
  // refuses it.
  if (number) s.PostingRecord = *number;
  // Keeps the index into accounts below in range: with 12 accounts, 1 to 12 pass, while 0 and 13
  // are refused. A null answer is turned away by the same message.
  if (!number || *number < 1 || *number > index.accountCount()) {
    ui.messageBox(tr("Incorrect Record Number"), MsgStyle::OkOnly);
    return;
  }
  const std::string accountName = ledger->accounts[static_cast<std::size_t>(*number - 1)].AccountName.trimmed();
  if (!SameName(accountName, line.name) &&
      ui.messageBox(OtherNameQuestion(*number, accountName, line.name), MsgStyle::YesNo | MsgStyle::SecondButtonDefault) !=
          kit::Answer::Yes) {
    return;
  }

  // Entering the ledger tab opens the ledger and steps to the account; the fields then
  // show it as stored. The entry may have refused the file or stopped short of the
  // account, and said why: then nothing is posted.
  page_.window().selectTab(kit::Tab::Ledger);
  if (page_.window().currentTab() != kit::Tab::Ledger || !ledger_.showsAccount(*number)) return;
  // The mark is set directly, without reading the ledger again, and just when the ledger page
  // reports the posting as received.
  if (ledger_.receivePosting(line.posting)) grid_.setText(row, PostRefColumn, QStringLiteral("X"));
}

// `lines` must be the list the plan was made from, since each refused line is kept as an index
// into it.
QString JournalPoster::refusedList(const UnpostedPlan& plan, const std::vector<PostingLine>& lines) const {
  const money::MoneyLocale& locale = page_.state().Money;
  QStringList listed;
  for (const RefusedLine& refused : plan.refused) {
    if (static_cast<std::size_t>(listed.size()) == ListedRefusals) break;
    const PostingLine& line = lines[refused.line];
    QString why;
    switch (refused.why) {
      case Refusal::NoName: why = tr("the line names no customer"); break;
      case Refusal::NoAccount: why = tr("no account has this name"); break;
      case Refusal::SeveralAccounts: why = tr("%1 accounts have this name").arg(refused.count); break;
      case Refusal::NoFreeLine: why = tr("account %1 has no free line").arg(refused.account); break;
      case Refusal::BalanceTooLarge:
        why = tr("the balance of account %1 would go beyond the largest amount").arg(refused.account);
        break;
      case Refusal::ZeroAmount: why = tr("the amount is %1").arg(MoneyText(0, locale)); break;
      case Refusal::NegativePayment: why = tr("a payment must be above zero"); break;
    }
    const int row = static_cast<int>(refused.line) + 1;
    const QString name = line.name.empty() ? QString() : QStringLiteral(", ") + Q(line.name);
    listed << tr("%1. %2%3: %4.").arg(grid_.text(row, 0), Q(line.posting.description), name, why);
  }
  // With 23 refused lines, 20 are listed and the last entry reads "… and 3 more."
  if (plan.refused.size() > ListedRefusals) listed << tr("… and %1 more.").arg(plan.refused.size() - ListedRefusals);
  return tr("Not posted:") + QLatin1Char('\n') + listed.join(QLatin1Char('\n'));
}

void JournalPoster::postUnposted() {
  kit::FormState& s = page_.state();
  kit::Ui& ui = page_.ui();
  if (lines_.listed() == 0) {
    ui.messageBox(tr("The journal lists no line to post."), MsgStyle::OkOnly);
    return;
  }
  const std::optional<Ledger> ledger = readLedger();
  if (!ledger) return;
  const LedgerIndex index(ledger->accounts);
  const std::vector<PostingLine> lines = allLines();
  const std::vector<std::int32_t> postedTo = index.postedAccounts(lines);
  showMarks(postedTo);
  const UnpostedPlan plan = PlanUnposted(lines, postedTo, ledger->accounts, index);
  // No account to write means that either nothing was left to post or every remaining line was
  // refused; the refused list tells the two apart.
  if (plan.accounts.empty()) {
    ui.messageBox(plan.refused.empty() ? tr("Every line of this journal is posted.") : refusedList(plan, lines),
                  MsgStyle::Exclamation);
    return;
  }
  const QString count = plan.lineCount == 1 ? tr("1 unposted line") : tr("%1 unposted lines").arg(plan.lineCount);
  if (ui.messageBox(tr("Post %1, %2 in all, to their accounts?").arg(count, MoneyText(plan.total, s.Money)),
                    MsgStyle::YesNo) != kit::Answer::Yes) {
    return;
  }

  // Each account is written once, whole, with all its new lines; the user may stop the
  // posting between two accounts. A write that fails puts the account's old record back.
  // The book is flushed once at the end: the posting has reached the disk before the
  // program goes on, or nothing of it counts and every account is put back.
  const int accounts = static_cast<int>(plan.accounts.size());
  // Points into plan.accounts, which is const and outlives this list. An account enters after its
  // write succeeded, so the list is both what to undo and what to mark.
  std::vector<const PlannedAccount*> written;
  bool cancelled = false;
  QString failure;
  {
    // The block ends the progress dialog's life before the closing message is shown.
    const std::unique_ptr<kit::Progress> progress = ui.progress(tr("Posting to the ledger…"), accounts);
    records::RecordFile& file = s.Files.book(ledger->number, s.LedgerFileName);
    const auto putBack = [&file](const PlannedAccount& account) {
      try {
        file.write(account.number, account.before);
      } catch (const records::FileError&) {
        // The first error is the one to tell.
      }
    };
    for (const PlannedAccount& account : plan.accounts) {
      // Asked before the write, with the number of accounts finished so far, so a stop falls
      // between two accounts. Those already written stay posted.
      if (!progress->advance(static_cast<int>(written.size()))) {
        cancelled = true;
        break;
      }
      try {
        file.write(account.number, account.after);
      } catch (const records::FileError& e) {
        // The failed write may have changed part of the record. This account is not in `written`,
        // so it has to be restored here; the earlier accounts stay and are still flushed below.
        putBack(account);
        failure = tr("%1: account %2 and the accounts after it were not posted; they are as they were.")
                      .arg(kit::FileErrorMessage(e))
                      .arg(account.number);
        break;
      }
      written.push_back(&account);
    }
    try {
      file.flush();
    } catch (const records::FileError& e) {
      // Without a successful flush the earlier writes cannot be counted as stored, so the old
      // records are written back and flushed in turn.
      for (const PlannedAccount* account : written) putBack(*account);
      try {
        file.flush();
      } catch (const records::FileError&) {
      }
      // With the list empty, no line is marked or counted below. Dropping `cancelled` and
      // replacing any earlier failure leaves one account of what happened, not a stop message with
      // a count.
      written.clear();
      cancelled = false;
      failure = tr("%1: nothing was posted; the accounts are as they were.").arg(kit::FileErrorMessage(e));
    }
    if (!cancelled && failure.isEmpty()) progress->advance(accounts);
  }
  std::size_t linesPosted = 0;
  for (const PlannedAccount* account : written) {
    for (const std::size_t line : account->lines) grid_.setText(static_cast<int>(line) + 1, PostRefColumn, "X");
    linesPosted += account->lines.size();
  }

  QStringList told;
  if (!failure.isEmpty()) told << failure;
  if (cancelled) {
    told << tr("The posting was stopped: %1 of %2 lines were posted; the other accounts are as they were.")
                .arg(linesPosted)
                .arg(plan.lineCount);
  }
  if (!plan.refused.empty()) told << refusedList(plan, lines);
  // Complete success shows no message: the new marks are the sign of it. Otherwise failure, stop
  // and refused lines share one message, critical when a write or flush failed.
  if (!told.isEmpty())
    ui.messageBox(told.join(QStringLiteral("\n\n")), failure.isEmpty() ? MsgStyle::Exclamation : MsgStyle::Critical);
}

}  // namespace ledger
