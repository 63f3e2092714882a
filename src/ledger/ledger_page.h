// The "AR Ledger" tab: one customer account at a time with its balance forward, five
// transaction lines with running balances and the total due; stepping, adding, deleting,
// printing and closing.
//
// The controls are built in ledger_page_layout.cpp; the record handlers live in
// ledger_navigation.cpp, the balance handlers in ledger_balance_handlers.cpp, the moves
// between the record and the fields in ledger_account_fields.cpp (pure computations in
// ledger_balances.h), a journal line arriving in ledger_posting.cpp (its value rules in
// posting_rules.h and posted_lines.h; the journals' side in journal_poster.h).
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <array>
#include <cstdint>
#include <functional>

#include "kit/page.h"
#include "ledger/posted_lines.h"
#include "ledger/posting_rules.h"
#include "money/currency.h"
#include "records/layouts.h"

namespace ledger {

inline constexpr int LineCount = 5;

class LedgerPage : public kit::Page {
  Q_OBJECT
 public:
  explicit LedgerPage(kit::Shell& window);

  void ShowCurrentRecordAR();
  void SaveCurrentRecordAR();

  void cmdarNew_Click();
  void cmdarNext_Click();
  void cmdarPrevious_Click();
  void cmdarDelete_Click();
  void cmdarClose_Click();
  void cmdarPrint_Click();

  // Running balances. GetArlBalance(line) is GetArlBalance1..GetARLBalance5, run when the
  // charge or payment field of that line (1 to 5) loses the focus; `leaving` is that field
  // (the line's charge field when not given), named when a balance leaves the money range.
  void GetArlBalance(int line, QLineEdit* leaving = nullptr);
  void summarize();

  // Writes a journal line's posting (posted_lines.h) into the first free line of the
  // account shown, recomputes the running balances and stores the account at once, with
  // the focus in the amount's field. True when the account is stored with it; otherwise
  // (no free line, a balance beyond the money range, a file that fails) the account is as
  // it was, on screen and in the book, and the user was told why.
  bool receivePosting(const Posting& posting);
  // True when account `number` is the one shown and its show went through to the end (a
  // tab entry that failed on the way has told the user, and nothing may be posted).
  bool showsAccount(std::int32_t number) { return shownWhole_ && state().LedgerCurrentRecord == number; }

  // Previous, New, Next, Delete and Close (Print shows only the window).
  void setRecordActionsEnabled(bool enabled) override;

  QLineEdit* txtarlName;
  QLineEdit* txtarlAddress;
  QLineEdit* txtarlCity;
  QLineEdit* txtarlState;
  QLineEdit* txtarlZip;
  QLineEdit* txtarlBalanceForward;
  // Lines, index 0 for line 1: txtarlDate1..5, txtarlDesc1..5, txtarlDebit1..5 (charges),
  // txtarlCredit1..5 (payments), txtarlBalance1..5.
  std::array<QLineEdit*, LineCount> txtarlDate;
  std::array<QLineEdit*, LineCount> txtarlDesc;
  std::array<QLineEdit*, LineCount> txtarlDebit;
  std::array<QLineEdit*, LineCount> txtarlCredit;
  std::array<QLineEdit*, LineCount> txtarlBalance;
  QLineEdit* txtTotalDue;

  QPushButton* cmdarPrevious;
  QPushButton* cmdarNew;
  QPushButton* cmdarNext;
  QPushButton* cmdarPrint;
  QPushButton* cmdarDelete;
  QPushButton* cmdarClose;

 private:
  void buildControls();
  void wireHandlers();

  void storeRecordOnScreen() override { SaveCurrentRecordAR(); }
  // Between the fields and a record (ledger_account_fields.cpp). A money field the user
  // did not edit holds `shown`, its amount as the book holds it; an edited one is read
  // from its text. Reading raises kit::FieldProblem for a money field that does not hold
  // an amount, before anything is changed.
  money::Currency amountIn(QLineEdit* field, money::Currency shown);
  // The account as shown, with each field the user edited read from its text.
  records::LedgerRecord accountFromFields();
  void showAccount(const records::LedgerRecord& account);
  // Reads account `number` and shows it as ShowCurrentRecordAR does; the current account
  // changes only once the read has succeeded.
  void showAccountNumber(std::int32_t number);
  bool shownWhole_ = false;

  // The account as the book holds it, as last shown or stored.
  records::LedgerRecord shownAccount_;
};

}  // namespace ledger
