// The controls of the "Sales Journal" tab, their layout and wiring.
#include <QGridLayout>
#include <QVBoxLayout>

#include "journal/journal_page.h"
#include "kit/grid_export.h"
#include "kit/widgets.h"
#include "ledger/journal_poster.h"

namespace journal {

using kit::MakeButton;
using kit::MakeField;
using kit::MakeLabel;

// The controls must exist before wireHandlers connects their signals.
JournalPage::JournalPage(kit::Shell& window, ledger::LedgerPage& ledger) : Page(window), ledger_(ledger) {
  buildControls();
  wireHandlers();
}

void JournalPage::buildControls() {
  auto* page = new QVBoxLayout(this);
  // FillCells sets the same 750 rows again at each fill, and the 8 columns match JournalColumns.
  grdTable = new kit::Grid(750, 8, this);
  grdTable->setObjectName(QStringLiteral("grdTable"));
  grdTable->setAccessibleName(tr("Sales journal"));
  // The grid alone has a stretch factor, so it takes the extra height and the posting fields keep
  // theirs.
  page->addWidget(grdTable, 1);

  auto* posting = new QGridLayout;
  page->addLayout(posting);
  txtAccountToPost = MakeField(this, "txtAccountToPost", tr("Account Name"));
  txtAmountToPost = MakeField(this, "txtAmountToPost", tr("Amount to be posted"));
  cmdPost = MakeButton(this, "cmdPost", tr("&Post"));
  // Each label is given the field it belongs to, so the fields are made first.
  posting->addWidget(MakeLabel(this, "Label20", tr("Account Name"), txtAccountToPost), 0, 0);
  posting->addWidget(txtAccountToPost, 0, 1);
  posting->addWidget(MakeLabel(this, "Label21", tr("Amount to be posted"), txtAmountToPost), 1, 0);
  posting->addWidget(txtAmountToPost, 1, 1);
  // The button spans both field rows.
  posting->addWidget(cmdPost, 0, 2, 2, 1);
  posting->setColumnStretch(1, 1);
  kit::SetTabOrder({grdTable, txtAccountToPost, txtAmountToPost, cmdPost});
  kit::AlignAsNumbers({txtAmountToPost});
  // They show the line chosen, which is what Post posts.
  txtAccountToPost->setReadOnly(true);
  txtAmountToPost->setReadOnly(true);
  // Columns count from 0: AR/Debit, Sales/Credit and tax.
  grdTable->setAmountColumns({5, 6, 7});
  // Made before the poster, which is handed the exporter's menu.
  auto* exporter = new kit::GridExport(*grdTable, *this, tr("Sales Journal"));
  // The poster asks for the row count and lines through these callbacks when it needs them, so it
  // sees the result of the latest FillCells rather than the 0 rows listed now.
  poster_ = new ledger::JournalPoster(*this, *grdTable, ledger_,
                                      {[this] { return listedInvoices_; }, [this](int row) { return lineAt(row); },
                                       [this] { return allLines(); }},
                                      *exporter->menu());
  reportUnreadableLines(*grdTable);
}

void JournalPage::wireHandlers() {
  connect(grdTable, &kit::Grid::clicked, this, [this] { guarded([this] { grdTable_Click(); }); });
  onClick(cmdPost, [this] { cmdPost_Click(); });
}

}  // namespace journal
