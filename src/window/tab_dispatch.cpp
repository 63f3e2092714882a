// SSTab1_Click: preparing the tab being entered.
#include <QTabBar>

#include "company/company_page.h"
#include "invoices/invoice_page.h"
#include "journal/journal_page.h"
#include "kit/file_errors.h"
#include "kit/widgets.h"
#include "ledger/ledger_page.h"
#include "money/currency.h"
#include "receipts/receipts_page.h"
#include "records/company_file.h"
#include "records/file_error.h"
#include "records/file_table.h"
#include "schedule/schedule_page.h"
#include "window/frm_ar.h"

namespace window {
namespace {

bool EndsWith(const std::string& text, std::string_view suffix) {
  return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

void frmAR::SSTab1_Click() {
  switch (currentTab()) {
    case kit::Tab::Ledger: return enterLedgerTab();
    case kit::Tab::Invoices: return enterInvoiceTab();
    case kit::Tab::Journal: return enterJournalTab();
    case kit::Tab::Receipts: return enterReceiptsTab();
    case kit::Tab::Company: return enterCompanyTab();
    case kit::Tab::Schedule: return enterScheduleTab();
    default: return;  // the title tab prepares nothing
  }
}

void frmAR::enterCompanyTab() {
  companyPage->cmdSave->setEnabled(false);
  companyPage->txtCompanyName->setFocus();
}

template <class Step>
bool frmAR::retryFileStep(Step&& step) {
  for (;;) {
    QString message;
    try {
      step();
      return true;
    } catch (const records::FileError& e) {
      state_.ErrorValue = e.number();
      message = kit::FileErrorMessage(e);
    } catch (const money::MoneyError& e) {
      state_.ErrorValue = e.errorNumber();
      message = kit::FileErrorMessage(e.errorNumber());
    }
    // The message has Retry and Cancel: Retry tries the step again (a disk inserted, a
    // file put back, the other window closed), Cancel gives up and leaves the tab as it is.
    if (ui_.messageBox(message, kit::MsgStyle::Critical | kit::MsgStyle::RetryCancel) != kit::Answer::Retry) return false;
  }
}

void frmAR::enterInvoiceTab() {
  kit::FormState& s = state_;
  if (s.InvoiceFileName.empty()) {
    ui_.messageBox(tr("Open invoices file before using this option"), kit::MsgStyle::OkOnly);
    SelectFrontTab();
  }

  s.CompanyFileName = records::CompanyFileName;
  records::CompanyInfo company;
  try {
    company = records::ReadCompanyFile(s.CompanyFileName, s.Files.sys());  // a missing file gives an empty letterhead
  } catch (const records::FileError& e) {
    ui_.messageBox(kit::FileErrorMessage(e), kit::MsgStyle::Critical);
  }
  s.CompanyName = company.name;
  s.CompanyAddress = company.address;
  s.CompanyCity = company.city;
  s.CompanyState = company.state;
  s.CompanyZip = company.zip;
  kit::SetText(invoicePage->txtCompany, s.CompanyName);
  kit::SetText(invoicePage->txtAddress, s.CompanyAddress);
  kit::SetText(invoicePage->txtCity, s.CompanyCity);
  kit::SetText(invoicePage->txtState, s.CompanyState);
  kit::SetText(invoicePage->txtZip, s.CompanyZip);

  s.FileName = s.InvoiceFileName;
  if (s.FileName.empty()) {
    ui_.messageBox(tr("File not Selected!"), kit::MsgStyle::Critical);
    return;
  }
  if (!EndsWith(s.FileName, ".iv")) {
    wrongFile(tr("Incorrect file.  This is not an invoice file!"));
    return;
  }
  invoicePage->txtsiInvoice->setFocus();

  const bool shown = retryFileStep([&] {
                       const records::OpenedFile opened = records::OpenFile(s.Files, s.FileName);
                       s.FileNumber = opened.number;
                       invoicePage->holdBook(opened.number);
                       s.InvoiceRecordLength = opened.recordLength;
                       s.InvoiceCurrentRecord = 1;
                     }) &&
                     retryFileStep([&] {
                       s.InvoiceLastRecord =
                           records::CountRecords(s.FileName, s.InvoiceRecordLength, records::CountRule::AtLeastOne);
                     }) &&
                     retryFileStep([&] { invoicePage->ShowCurrentRecord(); });
  // After giving up, the fields may still hold an invoice of an earlier visit: the
  // buttons that would store or print them stay off until the next successful entry.
  invoicePage->setRecordActionsEnabled(shown);
}

void frmAR::enterJournalTab() {
  if (state_.InvoiceFileName.empty()) {
    ui_.messageBox(tr("Open invoices file before using this option"), kit::MsgStyle::OkOnly);
    return;
  }
  kit::Grid* grid = journalPage->grdTable;
  grid->clear();
  const QString headings[] = {tr("Trans.#"),   tr("Date"),         tr("Account Debited"), tr("Invoice #"),
                              tr("Post Ref."), tr("AR/Debit"),     tr("Sales/Credit"),    tr("Sales Tax")};
  for (int c = 0; c < 8; ++c) grid->setText(0, c, headings[c]);
  journalPage->SetColWidth();
  journalPage->FillCells();
}

void frmAR::enterReceiptsTab() {
  kit::FormState& s = state_;
  if (!EndsWith(s.ReceiptFileName, ".cr")) {
    wrongFile(tr("Incorrect file.  This is not a cash receipts file!"));
    return;
  }
  // Until the receipt is shown the fields may hold one of an earlier visit: nothing may
  // store them. A file error here is shown by the guard of the tab change.
  receiptsPage->setRecordActionsEnabled(false);
  receiptsPage->releaseBook();
  const records::OpenedFile opened = records::OpenCRFile(s.Files, s.ReceiptFileName);
  s.FileNumber = opened.number;
  receiptsPage->holdBook(opened.number);
  s.ReceiptRecordLength = opened.recordLength;
  s.ReceiptCurrentRecord = 1;
  s.ReceiptLastRecord = records::CountRecords(s.ReceiptFileName, s.ReceiptRecordLength, records::CountRule::AtLeastOne);
  receiptsPage->ShowCurrentRecordcr();
  receiptsPage->txtcrDate->setFocus();
  receiptsPage->setRecordActionsEnabled(true);
  s.TotalCashDebit = 0;
  s.TotalARCredit = 0;
  receiptsPage->writeJournalHeadings();
}

void frmAR::enterLedgerTab() {
  kit::FormState& s = state_;
  s.FileNumber = s.Files.freeNumber();
  s.LedgerCurrentRecord = 1;
  if (!EndsWith(s.LedgerFileName, ".arl")) {
    wrongFile(tr("Incorrect file.  This is not an accounts receivable ledger file!"));
    return;
  }
  try {
    s.Files.open(s.FileNumber, s.LedgerFileName, s.LedgerRecordLength);
  } catch (const records::FileError& e) {
    // The fields may still hold an account of an earlier visit, which must not be stored
    // anywhere (a posting under way stops here too): the title tab is shown instead.
    ledgerPage->releaseBook();
    ledgerPage->setRecordActionsEnabled(false);
    ui_.messageBox(kit::FileErrorMessage(e), kit::MsgStyle::Critical);
    SelectFrontTab();
    return;
  }
  ledgerPage->holdBook(s.FileNumber);
  ledgerPage->setRecordActionsEnabled(true);
  s.LedgerLastRecord = records::CountRecords(s.LedgerFileName, s.LedgerRecordLength, records::CountRule::AtLeastOne);
  ledgerPage->ShowCurrentRecordAR();

  // Step to the account a posting chose, each step as a click on Next. Past the last
  // account the steps stop there, with the end-of-file message once.
  for (s.LoopCounter = 1; s.LoopCounter <= s.PostingRecord - 1; ++s.LoopCounter) {
    const std::int32_t before = s.LedgerCurrentRecord;
    const bool atLast = before >= s.LedgerLastRecord;
    ledgerPage->cmdarNext_Click();
    if (atLast || s.LedgerCurrentRecord == before) break;
  }
  ledgerPage->txtarlName->setFocus();
}

void frmAR::enterScheduleTab() {
  kit::Grid* grid = schedulePage->grdTable2;
  grid->clear();
  grid->setText(0, 1, tr("Name"));
  grid->setText(0, 2, tr("Amount"));
  schedulePage->SetColWidth2();
  schedulePage->FillCells2();
}

}  // namespace window
