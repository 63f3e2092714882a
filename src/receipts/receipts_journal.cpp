// The cash receipts journal: displaying every receipt with the totals, leaving the
// display, and choosing a receipt for posting with a click.
#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "kit/file_errors.h"
#include "kit/widgets.h"
#include "ledger/journal_poster.h"
#include "money/money_text.h"
#include "receipts/receipts_journal_lines.h"
#include "receipts/receipts_page.h"
#include "records/file_table.h"

namespace receipts {
namespace {

constexpr int NominalRows = 100;

}  // namespace

void ReceiptsPage::cmdDisplay_Click() {
  kit::FormState& s = state();
  kit::Grid* grid = MSFlexGrid1;
  // A receipt chosen in the earlier display is no longer chosen: its row may now hold
  // another receipt. No row is current until the user chooses one.
  listedReceipts_ = 0;
  shown_.reset();
  grid->clearCurrent();
  txtNametoPostCR->clear();
  txtAmountToPostCR->clear();
  setStepButtonsEnabled(false);
  s.TotalCashDebit = 0;
  s.TotalARCredit = 0;

  // The display only reads: the receipt on screen, its number and the buffer stay as they
  // are, so Quit stores the shown receipt in its own place.
  std::shared_ptr<ReceiptsJournalLines> lines;
  std::optional<records::FileError> failed;
  try {
    const records::RecordFile& file = book();
    const std::int64_t size = file.size();
    const std::int32_t count = records::RecordCountFromSize(size, file.recordLength(), records::CountRule::Exact);
    ReceiptsSummary summary = SummarizeReceipts(file, count, s.Money, grid->codePageMeasure());
    lines = std::make_shared<ReceiptsJournalLines>(records::ListedRecords(file, count, size), s.Money,
                                                   std::move(summary));
  } catch (const records::FileError& e) {
    failed = e;
  }
  const int listed = lines ? lines->count() : 0;

  grid->clear();
  // Room for the receipts, the blank row and the totals; a longer file displayed before
  // leaves no stale rows below them.
  grid->setRowCount(std::max(NominalRows, listed + 3));
  writeJournalHeadings();
  if (failed) {
    // Nothing is listed from a file that could not be read through: the grid keeps its
    // headings only.
    grid->fitColumnsToContents();
    ui().messageBox(kit::FileErrorMessage(*failed), kit::MsgStyle::Critical);
    return;
  }

  // The lines are built from the receipts as they are shown; row listed + 1 stays blank.
  grid->setLines(1, lines);
  shown_ = lines;
  const ReceiptsSummary& summary = lines->summary();
  const int totalsRow = listed + 2;
  grid->setText(totalsRow, 0, tr("Totals"));
  grid->setText(totalsRow, 5, QString::fromStdString(summary.arCreditTotal));
  grid->setText(totalsRow, 6, QString::fromStdString(summary.cashDebitTotal));
  s.TotalARCredit = summary.arCreditSum;
  s.TotalCashDebit = summary.cashDebitSum;
  listedReceipts_ = listed;
  // The receipts the ledger already holds.
  poster_->showMarks();
  grid->fitColumnsToContents();
}

void ReceiptsPage::cmdEnd_Click() { window().SelectFrontTab(); }

void ReceiptsPage::MSFlexGrid1_Click() {
  kit::FormState& s = state();
  s.SelectedGridRow = MSFlexGrid1->currentRow();
  const int row = s.SelectedGridRow;
  if (row < 1 || row > listedReceipts_) {
    // The blank row, the totals row and the rows below hold no receipt: nothing is chosen.
    // (The totals' amount would post every receipt into one account.)
    txtNametoPostCR->clear();
    txtAmountToPostCR->clear();
    return;
  }
  // The amount as shown, in plain text: "$1,234.50" gives 1234.5.
  txtNametoPostCR->setText(MSFlexGrid1->text(row, 2));
  kit::SetText(txtAmountToPostCR, money::TextFromCurrency(lineAt(row).posting.amount, s.Money));
}

}  // namespace receipts
