/*
 * Shows an aged list in a grid and prints it. The constructor builds the empty window; showList
 * fills it and can be called again to replace the list. The window and its grid share the same
 * lines, which read names from the ledger on demand, so closing must release both holders.
 * Printing reads the complete list first and only then lays it out for the chosen device.
 */
#include "reports/aged_list_window.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QPagedPaintDevice>
#include <QShortcut>
#include <QVBoxLayout>

#include "kit/file_errors.h"
#include "kit/grid_export.h"
#include "kit/widgets.h"
#include "reports/aged_list_paper.h"
#include "reports/paper.h"

namespace reports {

AgedListWindow::AgedListWindow(kit::Shell& window) : kit::Page(window) {
  // Qt::Window keeps this a separate window although it has a parent, and the parent deletes it
  // along with its other children.
  setParent(&window.widget(), Qt::Window);
  setObjectName(QStringLiteral("frmAgedList"));
  auto* layout = new QVBoxLayout(this);
  // Two rows are the least the grid has: the headings and the totals, with no lines between them.
  grdAgedList = new kit::Grid(2, AgedColumnCount, this);
  grdAgedList->setObjectName(QStringLiteral("grdAgedList"));
  grdAgedList->setAccessibleName(tr("Aged receivables"));
  std::vector<int> amounts;
  for (int c = FirstAmountColumn; c < AgedColumnCount; ++c) amounts.push_back(c);
  grdAgedList->setAmountColumns(amounts);
  new kit::GridExport(*grdAgedList, *this, tr("Aged Receivables"));
  reportUnreadableLines(*grdAgedList);
  lblAsOf = kit::MakeLabel(this, "lblAsOf", QString(), grdAgedList);
  layout->addWidget(lblAsOf);
  layout->addWidget(grdAgedList);

  auto* buttons = new QHBoxLayout;
  cmdAgedPrint = kit::MakeButton(this, "cmdAgedPrint", tr("&Print…"));
  cmdAgedClose = kit::MakeButton(this, "cmdAgedClose", tr("&Close"));
  buttons->addStretch();
  buttons->addWidget(cmdAgedPrint);
  buttons->addWidget(cmdAgedClose);
  layout->addLayout(buttons);
  kit::SetTabOrder({grdAgedList, cmdAgedPrint, cmdAgedClose});

  onClick(cmdAgedPrint, [this] { cmdAgedPrint_Click(); });
  // The button and the Escape key both go through close(), so closeEvent runs either way.
  connect(cmdAgedClose, &QPushButton::clicked, this, &QWidget::close);
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(escape, &QShortcut::activated, this, &QWidget::close);
  resize(960, 540);
}

// Needs lines that are not null, since their summary and count are read at once.
void AgedListWindow::showList(std::shared_ptr<const AgedLines> lines, const QString& asOfText,
                              const QString& companyName) {
  lines_ = std::move(lines);
  asOfText_ = asOfText;
  companyName_ = companyName;
  const QString title = tr("Aged Receivables as of %1").arg(asOfText_);
  setWindowTitle(title);
  lblAsOf->setText(title);

  const money::MoneyLocale& locale = state().Money;
  const AgedSummary& summary = lines_->summary();
  const int rows = lines_->count();
  grdAgedList->clear();
  // Two rows more than the lines: with 3 lines, row 0 holds the headings, rows 1 to 3 the lines
  // and row 4 the totals.
  grdAgedList->setRowCount(rows + 2);
  grdAgedList->setLines(1, lines_);
  for (int c = 0; c < AgedColumnCount; ++c) {
    grdAgedList->setText(0, c, AgedHeading(c));
    grdAgedList->setText(rows + 1, c, AgedTotalCell(summary.bucketTotals, summary.total, c, locale));
  }
  // Comes after the headings and totals are set, so that their texts count towards the widths too.
  grdAgedList->fitColumnsToContents();

  show();
  // The window may already be open behind another one, where show() alone would not bring it
  // forward.
  raise();
  activateWindow();
  grdAgedList->setFocus(Qt::OtherFocusReason);
}

void AgedListWindow::closeEvent(QCloseEvent* event) {
  kit::Page::closeEvent(event);
  // The base class may refuse the close; the window then stays open and must keep its list.
  if (!event->isAccepted()) return;
  // The grid holds the lines as well, so resetting lines_ alone would not let go of them.
  grdAgedList->clear();
  lines_.reset();
}

void AgedListWindow::cmdAgedPrint_Click() {
  const std::unique_ptr<kit::PagePrinter> printer = ui().printPagesDialog(tr("Aged Receivables"));
  if (!printer) return;  // cancelled: nothing printed, nothing said
  AgedList list;
  try {
    // The names are read before printing starts, so a ledger that cannot be read is reported with
    // no page begun. After a close there are no lines, and the list is empty.
    list = lines_ ? lines_->list() : AgedList{};
  } catch (const records::FileError& e) {
    ui().messageBox(kit::FileErrorMessage(e), kit::MsgStyle::Critical);
    return;
  }
  // The layout is made inside the callback because the page size and resolution come from the
  // device it receives.
  const bool printed = printer->print([&](QPainter& painter, QPagedPaintDevice& device) {
    const QRectF content = ContentRect(device.pageLayout(), device.logicalDpiX());
    const Paper paper = LayOutAgedList(list, companyName_, asOfText_, state().Money, device, content);
    return PaintPaper(paper, painter, device, /*firstOnNewPage=*/false);
  });
  if (!printed) {
    ui().messageBox(tr("Printer Error: the aged list was not printed, and no part of it was sent or saved."),
                    kit::MsgStyle::Critical);
  }
}

}  // namespace reports
