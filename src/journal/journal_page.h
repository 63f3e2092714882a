// The "Sales Journal" tab: every invoice as one journal line with a totals line, and the
// posting of a chosen line's amount into a ledger account as a charge.
//
// The controls are built in journal_page_layout.cpp; the fill and the handler that
// chooses a line live in journal_fill.cpp (the rows as a pure function in journal_rows.h),
// the posting in journal_posting.cpp (what it shares with the receipts in
// ledger/journal_poster.h).
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <memory>
#include <vector>

#include "kit/grid.h"
#include "kit/page.h"
#include "ledger/posted_lines.h"
#include "money/currency.h"

namespace ledger {
class JournalPoster;
class LedgerPage;
}

namespace journal {

class JournalLines;

class JournalPage : public kit::Page {
  Q_OBJECT
 public:
  // A posting goes into `ledger`, the page of the AR Ledger tab.
  JournalPage(kit::Shell& window, ledger::LedgerPage& ledger);

  void SetColWidth();
  void FillCells();
  // Chooses the grid's current row (a click, Enter, Space or a move of the current row):
  // its account and amount go into the posting fields; a row without an invoice chooses
  // nothing.
  void grdTable_Click();
  void cmdPost_Click();
  // The journal line of a listed row (1 to the number of invoices listed), as posted.
  ledger::PostingLine lineAt(int row) const;
  std::vector<ledger::PostingLine> allLines() const;

  ledger::JournalPoster& poster() { return *poster_; }

  kit::Grid* grdTable;
  QLineEdit* txtAccountToPost;
  QLineEdit* txtAmountToPost;
  QPushButton* cmdPost;

 private:
  void buildControls();
  void wireHandlers();

  // Rows 1 to listedInvoices_ of grdTable hold invoices; the row after them is the
  // totals line. Set by FillCells.
  int listedInvoices_ = 0;
  std::shared_ptr<const JournalLines> shown_;  // the lines listed, row 1 first
  ledger::LedgerPage& ledger_;
  ledger::JournalPoster* poster_ = nullptr;
};

}  // namespace journal
