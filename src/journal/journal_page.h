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

#include "app/grid.h"
#include "app/page.h"

namespace journal {

class JournalPage : public app::Page {
  Q_OBJECT
 public:
  explicit JournalPage(app::frmAR& window);

  void SetColWidth();
  void FillCells();
  void grdTable_Click();
  void cmdPost_Click();

  app::Grid* grdTable;
  QLineEdit* txtAccountToPost;
  QLineEdit* txtAmountToPost;
  QPushButton* cmdPost;

 private:
  void buildControls();
  void wireHandlers();

  // Rows 1 to listedInvoices_ of grdTable hold invoices; the row after them is the
  // totals line. Set by FillCells.
  int listedInvoices_ = 0;
};

}  // namespace journal
