// Building the journal grid from the invoice file, and choosing a line with a click.
#include <vector>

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
  std::vector<money::Currency>().swap(charges_);
  grdTable->clearCurrent();
  txtAccountToPost->clear();
  txtAmountToPost->clear();
  // A longer file listed before must leave no stale rows below this one's totals.
  grdTable->setRowCount(NominalRows);

  Journal journal;
  try {
    s.FileName = s.InvoiceFileName;
    const records::OpenedFile opened = records::OpenFile(s.Files, s.FileName);
    s.FileNumber = opened.number;
    s.InvoiceRecordLength = opened.recordLength;
    const records::RecordFile& file = s.Files.get(s.FileNumber);
    const std::int32_t count =
        records::RecordCountFromSize(file.size(), s.InvoiceRecordLength, records::CountRule::Exact);
    journal = ReadJournal(file, count, s.Money, s.InvoiceBuffer);
  } catch (const records::FileError& e) {
    // Nothing is listed from a file that could not be read through: the grid keeps its
    // headings only.
    grdTable->fitColumnsToContents();
    ui().messageBox(kit::FileErrorMessage(e), kit::MsgStyle::Critical);
    return;
  }

  std::vector<JournalLine>& lines = journal.lines;
  const int listed = static_cast<int>(lines.size());
  s.InvoiceLastRecord = listed;
  charges_.reserve(lines.size());
  for (const JournalLine& line : lines) charges_.push_back(line.charge);

  // Column by column, each column in one piece.
  using kit::TakeCellText;
  grdTable->fillColumn(0, 1, lines, [](JournalLine& line) { return QString::number(line.recordNumber); });
  grdTable->fillColumn(1, 1, lines, [](JournalLine& line) { return TakeCellText(line.date); });
  grdTable->fillColumn(2, 1, lines, [](JournalLine& line) { return TakeCellText(line.account); });
  grdTable->fillColumn(3, 1, lines, [](JournalLine& line) { return TakeCellText(line.invoiceNumber); });
  // The AR/Debit and Sales/Credit cells of a line show the same amount: one text, shared.
  if (!lines.empty()) {
    std::vector<QString> amounts;
    amounts.reserve(lines.size());
    for (JournalLine& line : lines) amounts.push_back(TakeCellText(line.amount));
    grdTable->setColumn(6, 1, amounts);
    grdTable->setColumn(5, 1, std::move(amounts));
  }
  grdTable->fillColumn(7, 1, lines, [](JournalLine& line) { return TakeCellText(line.tax); });
  std::vector<JournalLine>().swap(lines);

  const int totalsRow = listed + 1;
  grdTable->setText(totalsRow, 0, tr("Totals"));
  grdTable->setText(totalsRow, 5, QString::fromStdString(journal.totals.ar));
  grdTable->setText(totalsRow, 6, QString::fromStdString(journal.totals.sales));
  grdTable->setText(totalsRow, 7, QString::fromStdString(journal.totals.tax));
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
