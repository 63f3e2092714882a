// Building the schedule grid from the ledger file.
#include <vector>

#include "kit/file_errors.h"
#include "records/file_table.h"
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

  Schedule schedule;
  try {
    s.LedgerCurrentRecord = 1;
    const records::OpenedFile opened = records::OpenARLFile(s.Files, s.LedgerFileName);
    s.FileNumber = opened.number;
    s.LedgerRecordLength = opened.recordLength;
    const records::RecordFile& file = s.Files.get(s.FileNumber);
    // An empty ledger holds one blank account, as on the ledger tab.
    s.LedgerLastRecord = records::RecordCountFromSize(file.size(), s.LedgerRecordLength, records::CountRule::AtLeastOne);
    schedule = ReadSchedule(file, s.LedgerLastRecord, s.Money, s.LedgerBuffer);
    s.LedgerCurrentRecord = s.LedgerLastRecord + 1;
  } catch (const records::FileError& e) {
    // Nothing is listed from a ledger that could not be read through: the grid keeps its
    // headings only.
    grdTable2->fitColumnsToContents();
    ui().messageBox(kit::FileErrorMessage(e), kit::MsgStyle::Critical);
    return;
  }

  // Column by column, each column in one piece.
  std::vector<ScheduleLine>& lines = schedule.lines;
  const auto column = [&](int col, auto&& cellOf) {
    std::vector<QString> cells;
    cells.reserve(lines.size());
    for (ScheduleLine& line : lines) cells.push_back(cellOf(line));
    grdTable2->setColumn(col, 1, std::move(cells));
  };
  column(0, [](ScheduleLine& line) { return QString::number(line.recordNumber); });
  column(1, [](ScheduleLine& line) { return QString::fromStdString(line.name); });
  column(2, [](ScheduleLine& line) { return QString::fromStdString(line.amount); });

  const int totalRow = static_cast<int>(lines.size()) + 1;
  std::vector<ScheduleLine>().swap(lines);
  grdTable2->setText(totalRow, 0, tr("Total"));
  grdTable2->setText(totalRow, 2, QString::fromStdString(schedule.total));
  grdTable2->fitColumnsToContents();

  if (schedule.totalBeyondRange) {
    const std::string largest = money::FormatText(money::Currency::max(), "Currency", s.Money);
    ui().messageBox(tr("The total of all accounts, %1, is beyond the range of amounts the program can hold "
                       "(%2 either way). It is shown as it is; check the balances of the accounts.")
                        .arg(QString::fromStdString(schedule.total), QString::fromStdString(largest)),
                    kit::MsgStyle::Exclamation);
  }
}

}  // namespace schedule
