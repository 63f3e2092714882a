// The "Cash Receipts" tab: one cash receipt at a time above, the cash receipts journal
// grid below, and the posting of a receipt into a ledger account as a payment.
//
// The controls are built in receipts_page_layout.cpp; the handlers in
// receipts_handlers.cpp.
#pragma once

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/grid.h"
#include "app/page.h"

namespace receipts {

class ReceiptsPage : public app::Page {
  Q_OBJECT
 public:
  explicit ReceiptsPage(app::frmAR& window);

  void ShowCurrentRecordcr();
  void SaveCurrentRecordcr();
  void cmdNewcr_Click();
  void cmdNextAccount_Click();
  void cmdPreciouscr_Click();
  void cmdDeletecr_Click();
  void cmdQuitCR_Click();
  void cmdDisplay_Click();
  void cmdEnd_Click();
  void MSFlexGrid1_Click();
  void cmdPostCR_Click();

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
  app::Grid* MSFlexGrid1;
  QPushButton* cmdDisplay;
  QPushButton* cmdEnd;
  QPushButton* cmdPostCR;
  QLineEdit* txtNametoPostCR;
  QLineEdit* txtAmountToPostCR;

 private:
  void buildControls();
  void wireHandlers();
};

}  // namespace receipts
