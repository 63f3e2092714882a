// The "Sales Journal" tab: every invoice as one journal line with a totals line, and the
// posting of a chosen line's amount into a ledger account as a charge.
//
// The controls are built in journal_page_layout.cpp; the fill and the click handler live
// in journal_fill.cpp (the rows as a pure function in journal_rows.h), the posting in
// journal_posting.cpp (the steps it shares with the receipts in ledger_posting.cpp).
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "kit/grid.h"
#include "kit/page.h"

namespace ledger {
class LedgerPage;
}

namespace journal {

class JournalPage : public kit::Page {
  Q_OBJECT
 public:
  // A posting goes into `ledger`, the page of the AR Ledger tab.
  JournalPage(kit::Shell& window, ledger::LedgerPage& ledger);

  void SetColWidth();
  void FillCells();
  void grdTable_Click();
  void cmdPost_Click();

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
  ledger::LedgerPage& ledger_;
};

}  // namespace journal
