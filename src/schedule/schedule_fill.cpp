// Building the schedule grid from the ledger file.
#include <memory>

#include "kit/file_errors.h"
#include "records/file_table.h"
#include "records/listed_records.h"
#include "schedule/schedule_lines.h"
#include "schedule/schedule_page.h"
#include "schedule/schedule_rows.h"

namespace schedule {
namespace {

constexpr int NominalRows = 750;

}  // namespace

void SchedulePage::SetColWidth2() {
  grdTable2->setColWidthTwips(1, 3000);
  grdTable2->setColWidthTwips(2, 3000);
}

void SchedulePage::FillCells2() {
  kit::FormState& s = state();
  // A longer ledger listed before must leave no stale rows below this one's total.
  grdTable2->setRowCount(NominalRows);

  std::shared_ptr<ScheduleLines> lines;
  try {
    s.LedgerCurrentRecord = 1;
    const records::OpenedFile opened = records::OpenARLFile(s.Files, s.LedgerFileName);
    s.FileNumber = opened.number;
    s.LedgerRecordLength = opened.recordLength;
    const records::RecordFile& file = s.Files.get(s.FileNumber);
    const std::int64_t size = file.size();
    // An empty ledger holds one blank account, as on the ledger tab.
    s.LedgerLastRecord = records::RecordCountFromSize(size, s.LedgerRecordLength, records::CountRule::AtLeastOne);
    ScheduleSummary summary =
        SummarizeSchedule(file, s.LedgerLastRecord, s.Money, grdTable2->codePageMeasure(), s.LedgerBuffer);
    lines = std::make_shared<ScheduleLines>(records::ListedRecords(file, s.LedgerLastRecord, size), s.Money,
                                            std::move(summary));
    s.LedgerCurrentRecord = s.LedgerLastRecord + 1;
  } catch (const records::FileError& e) {
    // Nothing is listed from a ledger that could not be read through: the grid keeps its
    // headings only.
    grdTable2->fitColumnsToContents();
    ui().messageBox(kit::FileErrorMessage(e), kit::MsgStyle::Critical);
    return;
  }

  // The lines are built from the ledger as they are shown; the total is written.
  grdTable2->setLines(1, lines);
  const ScheduleSummary& summary = lines->summary();
  const int totalRow = lines->count() + 1;
  grdTable2->setText(totalRow, 0, tr("Total"));
  grdTable2->setText(totalRow, 2, QString::fromStdString(summary.total));
  grdTable2->fitColumnsToContents();

  if (summary.totalBeyondRange) {
    const std::string largest = money::FormatText(money::Currency::max(), "Currency", s.Money);
    ui().messageBox(tr("The total of all accounts, %1, is beyond the range of amounts the program can hold "
                       "(%2 either way). It is shown as it is; check the balances of the accounts.")
                        .arg(QString::fromStdString(summary.total), QString::fromStdString(largest)),
                    kit::MsgStyle::Exclamation);
  }
}

}  // namespace schedule
