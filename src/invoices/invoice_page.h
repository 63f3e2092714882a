// The "Sales Invoices" tab: one invoice of the invoice file at a time, its line
// arithmetic, stepping, adding, deleting and closing.
//
// The controls are built in invoice_page_layout.cpp; the arithmetic handlers live in
// invoice_arithmetic_handlers.cpp (pure computations in invoice_arithmetic.h), the record
// handlers in invoice_navigation.cpp, the mapping between record and fields in
// invoice_fields.h, printing in invoice_print.cpp (the page's lines in
// invoice_print_lines.h).
#pragma once

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <array>
#include <cstdint>
#include <initializer_list>

#include "kit/page.h"
#include "records/layouts.h"

namespace invoices {

inline constexpr int LineCount = 5;

class InvoicePage : public kit::Page {
  Q_OBJECT
 public:
  explicit InvoicePage(kit::Shell& window);

  // Procedures called by the window and by the handlers below. SaveCurrentRecord raises
  // kit::FieldProblem, with nothing written, when a field's value cannot be stored.
  void ShowCurrentRecord();
  void SaveCurrentRecord();
  void subtotal();

  // Handlers. The ten Units and Price lost-focus handlers share lineLostFocus: `line` 1 to
  // 5, `left` the Units or Price field the focus left.
  void lineLostFocus(int line, QLineEdit* left);
  void txtsipercentTax_Click();
  void optYes_Click();
  void optNo_Click();
  void cmdPrevious_Click();
  void cmdNew_Click();
  void cmdNext_Click();
  void cmdDelete_Click();
  void cmdClose_Click();
  void cmdPrint_Click();
  void cmdHTML_Click();
  // Writes the invoice as it stands in the fields as an HTML page at HTMLFilename, with
  // ".html" added to a name without an extension.
  void OpenHTMLFile(const QString& HTMLFilename);

  // The record buttons work only while an invoice file is shown; the window switches
  // them off when its entry of the tab gave up on a file error.
  void setRecordActionsEnabled(bool enabled) override;

  // Letterhead, filled from the company file when the tab is entered.
  QLineEdit* txtCompany;
  QLineEdit* txtAddress;
  QLineEdit* txtCity;
  QLineEdit* txtState;
  QLineEdit* txtZip;

  QLineEdit* txtsiInvoice;
  QLineEdit* txtsiDate;
  QLineEdit* txtsiName;
  QLineEdit* txtsiAddress;
  QLineEdit* txtsiCity;
  QLineEdit* txtsiState;
  QLineEdit* txtsiZip;

  // Item lines, index 0 for line 1: txtsiDate1..5, txtsiDesc1..5, txtsiUnit1..5,
  // txtsiPrice1..5, txtsiTotal1..5.
  std::array<QLineEdit*, LineCount> lineDate;
  std::array<QLineEdit*, LineCount> lineDesc;
  std::array<QLineEdit*, LineCount> lineUnits;
  std::array<QLineEdit*, LineCount> linePrice;
  std::array<QLineEdit*, LineCount> lineTotal;

  QLineEdit* txtsiSubtotal;
  QLineEdit* txtsiTax;
  QLineEdit* txtsiTotal;
  QLineEdit* txtsipercentTax;
  QGroupBox* Frame1;
  QRadioButton* optYes;
  QRadioButton* optNo;

  QPushButton* cmdPrevious;
  QPushButton* cmdNew;
  QPushButton* cmdNext;
  QPushButton* cmdClose;
  QPushButton* cmdPrint;
  QPushButton* cmdDelete;
  QPushButton* cmdHTML;

  // The save dialog of the HTML page, and the name it returned last.
  static kit::FileDialogSpec CommonDialog5();
  QString CommonDialog5FileName;

 private:
  void buildControls();
  void wireHandlers();

  void storeRecordOnScreen() override { SaveCurrentRecord(); }
  // Shows record `number` as ShowCurrentRecord does, making it the current record only
  // once it has been read: a failed read leaves the fields and the counters as they were.
  void showRecord(std::int32_t number);
  // Refuses `field` with `reason`: one message, the focus back in it (field_problem.h).
  void refuse(QLineEdit* field, const QString& reason);

  // The invoice as the book holds it, as last shown or stored: what every field the user
  // did not edit is stored as.
  records::InvoiceRecord shownInvoice_;
  // Brings the fields to two decimals, in the order given.
  void rewriteTwoDecimals(std::initializer_list<QLineEdit*> fields);
};

}  // namespace invoices
