// The "Cash Receipts" tab: one cash receipt at a time above, the cash receipts journal
// grid below, and the posting of a receipt into a ledger account as a payment.
//
// The controls are built in receipts_page_layout.cpp; showing, storing and the record
// buttons live in receipts_navigation.cpp, the journal display and the click that chooses
// a receipt in receipts_journal.cpp (its rows as a pure function in
// receipts_journal_rows.h), the posting in receipts_posting.cpp (what it shares with the
// sales journal in ledger/journal_poster.h).
#pragma once

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cstdint>
#include <memory>
#include <vector>

#include "kit/grid.h"
#include "kit/page.h"
#include "ledger/posted_lines.h"
#include "money/currency.h"
#include "records/layouts.h"

namespace ledger {
class JournalPoster;
class LedgerPage;
}

namespace receipts {

class ReceiptsJournalLines;

class ReceiptsPage : public kit::Page {
  Q_OBJECT
 public:
  // A posting goes into `ledger`, the page of the AR Ledger tab.
  ReceiptsPage(kit::Shell& window, ledger::LedgerPage& ledger);

  void ShowCurrentRecordcr();
  void SaveCurrentRecordcr();
  void cmdNewcr_Click();
  void cmdNextAccount_Click();
  void cmdPreciouscr_Click();
  void cmdDeletecr_Click();
  void cmdQuitCR_Click();
  void cmdDisplay_Click();
  void cmdEnd_Click();
  // Chooses the journal grid's current row (a click, Enter, Space or a move of the current
  // row): its account and amount go into the posting fields; a row without a receipt
  // chooses nothing.
  void MSFlexGrid1_Click();
  // Stores the receipt on screen, then posts the chosen journal line (journal_poster.h).
  void cmdPostCR_Click();
  // The journal line of a listed row (1 to the number of receipts listed), as posted.
  ledger::PostingLine lineAt(int row) const;
  std::vector<ledger::PostingLine> allLines() const;

  ledger::JournalPoster& poster() { return *poster_; }

  // Row 0 of the journal grid: the column heads.
  void writeJournalHeadings();
  // Previous, Next Account, New and Delete: off while the journal is displayed.
  void setStepButtonsEnabled(bool enabled);
  // The step buttons and Quit: off while the fields may not show the receipt the counters
  // name (a show that failed after a delete), so nothing on screen can overwrite another.
  void setRecordActionsEnabled(bool enabled) override;

  QLineEdit* txtcrDate;
  QLineEdit* txtcrAccountCredited;
  QLineEdit* txtcrInvoiceNumber;
  QLineEdit* txtcrArCredit;
  QLineEdit* txtcrCashDebit;
  QPushButton* cmdPreciouscr;
  QPushButton* cmdNextAccount;
  QPushButton* cmdNewcr;
  QPushButton* cmdDeletecr;
  QPushButton* cmdQuitCR;
  QFrame* Line1;
  kit::Grid* MSFlexGrid1;
  QPushButton* cmdDisplay;
  QPushButton* cmdEnd;
  QPushButton* cmdPostCR;
  QLineEdit* txtNametoPostCR;
  QLineEdit* txtAmountToPostCR;

 private:
  void buildControls();
  void wireHandlers();

  void storeRecordOnScreen() override { SaveCurrentRecordcr(); }
  // Reads receipt `number` and shows it as ShowCurrentRecordcr does; the current receipt
  // changes only once the read has succeeded.
  void showReceipt(std::int32_t number);
  // The receipt on screen as a record: the receipt as shown, with each field the user
  // edited read from its text. Raises kit::FieldProblem for an amount that is no amount or
  // beyond the money range, before anything is changed.
  records::CashReceiptRecord receiptFromFields();
  money::Currency amountIn(QLineEdit* field);

  // The receipt as the book holds it, as last shown or stored.
  records::CashReceiptRecord shownReceipt_;

  // Rows 1 to listedReceipts_ of the journal grid hold receipts; set by a display.
  int listedReceipts_ = 0;
  std::shared_ptr<const ReceiptsJournalLines> shown_;  // the receipts listed, row 1 first
  ledger::LedgerPage& ledger_;
  ledger::JournalPoster* poster_ = nullptr;
};

}  // namespace receipts
