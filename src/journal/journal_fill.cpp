// Building the journal grid from the invoice file, and choosing a line with a click.
#include <memory>

#include "journal/journal_lines.h"
#include "journal/journal_page.h"
#include "journal/journal_rows.h"
#include "kit/file_errors.h"
#include "ledger/journal_poster.h"
#include "records/file_table.h"

namespace journal {
namespace {

constexpr int NominalRows = 750;

}  // namespace

void JournalPage::SetColWidth() {
  grdTable->setColWidthTwips(1, 1000);
  grdTable->setColWidthTwips(2, 2000);
}

void JournalPage::FillCells() {
  kit::FormState& s = state();
  // The grid is rebuilt: a line chosen in the earlier grid is no longer chosen, since the
  // invoice behind its row may have changed since. No row is current until the user
  // chooses one.
  listedInvoices_ = 0;
  shown_.reset();
  grdTable->clearCurrent();
  txtAccountToPost->clear();
  txtAmountToPost->clear();
  // A longer file listed before must leave no stale rows below this one's totals.
  grdTable->setRowCount(NominalRows);

  std::shared_ptr<JournalLines> lines;
  try {
    s.FileName = s.InvoiceFileName;
    const records::OpenedFile opened = records::OpenFile(s.Files, s.FileName);
    s.FileNumber = opened.number;
    s.InvoiceRecordLength = opened.recordLength;
    const records::RecordFile& file = s.Files.get(s.FileNumber);
    const std::int64_t size = file.size();
    const std::int32_t count = records::RecordCountFromSize(size, s.InvoiceRecordLength, records::CountRule::Exact);
    JournalSummary summary = SummarizeJournal(file, count, s.Money, grdTable->codePageMeasure(), s.InvoiceBuffer);
    lines = std::make_shared<JournalLines>(records::ListedRecords(file, count, size), s.Money, std::move(summary));
  } catch (const records::FileError& e) {
    // Nothing is listed from a file that could not be read through: the grid keeps its
    // headings only.
    grdTable->fitColumnsToContents();
    ui().messageBox(kit::FileErrorMessage(e), kit::MsgStyle::Critical);
    return;
  }

  // The lines are built from the invoices as they are shown; the totals are written.
  const int listed = lines->count();
  s.InvoiceLastRecord = listed;
  grdTable->setLines(1, lines);
  shown_ = lines;
  const JournalTotals& totals = lines->summary().totals;
  const int totalsRow = listed + 1;
  grdTable->setText(totalsRow, 0, tr("Totals"));
  grdTable->setText(totalsRow, 5, QString::fromStdString(totals.ar));
  grdTable->setText(totalsRow, 6, QString::fromStdString(totals.sales));
  grdTable->setText(totalsRow, 7, QString::fromStdString(totals.tax));
  listedInvoices_ = listed;
  // The lines the ledger already holds.
  poster_->showMarks();
  grdTable->fitColumnsToContents();
}

void JournalPage::grdTable_Click() {
  kit::FormState& s = state();
  s.SelectedGridRow = grdTable->currentRow();
  const int row = s.SelectedGridRow;
  if (row >= 1 && row <= listedInvoices_) {
    txtAccountToPost->setText(grdTable->text(row, 2));
    txtAmountToPost->setText(grdTable->text(row, 5));
  } else {
    // The totals line and the empty rows hold no invoice: nothing is chosen. (Their
    // amount would post the whole journal, or nothing, into one account.)
    txtAccountToPost->clear();
    txtAmountToPost->clear();
  }
}

}  // namespace journal
