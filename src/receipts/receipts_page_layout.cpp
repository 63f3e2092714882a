// The controls of the "Cash Receipts" tab, their layout, Tab-key order and wiring.
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "kit/accessible.h"
#include "kit/grid_export.h"
#include "kit/widgets.h"
#include "ledger/journal_poster.h"
#include "receipts/receipts_page.h"

namespace receipts {

using kit::MakeButton;
using kit::MakeField;
using kit::MakeLabel;

// The controls come first: wireHandlers connects through the pointers that buildControls assigns.
ReceiptsPage::ReceiptsPage(kit::Shell& window, ledger::LedgerPage& ledger) : Page(window), ledger_(ledger) {
  buildControls();
  wireHandlers();
}

// Fills one vertical layout from top to bottom: entry grid, record buttons, separator, journal,
// posting row. The order of creation matters too: a field exists before the label that refers to
// it, and the grid before the exporter and poster that take it by reference.
void ReceiptsPage::buildControls() {
  auto* page = new QVBoxLayout(this);
  auto* entry = new QGridLayout;
  page->addLayout(entry);
  txtcrDate = MakeField(this, "txtcrDate", tr("Date"));
  txtcrAccountCredited = MakeField(this, "txtcrAccountCredited", tr("Account Name"));
  txtcrInvoiceNumber = MakeField(this, "txtcrInvoiceNumber", tr("Invoice Number"));
  txtcrArCredit = MakeField(this, "txtcrArCredit", tr("Amount Credited to Account"));
  txtcrCashDebit = MakeField(this, "txtcrCashDebit", tr("Amount Debited to Cash"));
  // Row i pairs captions[i] with fields[i] below, so both arrays keep the same order: i = 2 puts
  // "Invoice Number" beside txtcrInvoiceNumber. Another entry field needs a place in both, a
  // higher loop bound, and a place in the tab order and the record fields.
  const std::pair<const char*, QString> captions[] = {
      {"Label24", tr("Date")},
      {"Label25", tr("Account Name")},
      {"Label26", tr("Invoice Number")},
      {"Label27", tr("Amount Credited to Account")},
      {"Label28", tr("Amount Debited to Cash")},
  };
  QLineEdit* fields[] = {txtcrDate, txtcrAccountCredited, txtcrInvoiceNumber, txtcrArCredit, txtcrCashDebit};
  for (int i = 0; i < 5; ++i) {
    entry->addWidget(MakeLabel(this, captions[i].first, captions[i].second, fields[i]), i, 0);
    entry->addWidget(fields[i], i, 1);
  }
  // Spare width goes to the fields; the captions keep their own width.
  entry->setColumnStretch(1, 1);

  cmdPreciouscr = MakeButton(this, "cmdPreciouscr", tr("&Previous"));
  cmdNextAccount = MakeButton(this, "cmdNextAccount", tr("&Next Account"));
  // Each access key is pressed once per tab: New takes W (E is End Display's), Display
  // File I (D is Delete's), Post S (P is Previous's).
  cmdNewcr = MakeButton(this, "cmdNewcr", tr("Ne&w"));
  cmdDeletecr = MakeButton(this, "cmdDeletecr", tr("&Delete"));
  cmdQuitCR = MakeButton(this, "cmdQuitCR", tr("&Quit"));
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {cmdPreciouscr, cmdNextAccount, cmdNewcr, cmdDeletecr, cmdQuitCR}) buttons->addWidget(b);
  page->addLayout(buttons);

  Line1 = new kit::Separator(this);
  Line1->setObjectName(QStringLiteral("Line1"));
  page->addWidget(Line1);

  // The journal, with "Display File" beside its lower end.
  auto* journal = new QHBoxLayout;
  // The only part of the page with a stretch, so the journal takes the height left over when the
  // window grows.
  page->addLayout(journal, 1);
  cmdDisplay = MakeButton(this, "cmdDisplay", tr("D&isplay File"));
  auto* displayColumn = new QVBoxLayout;
  displayColumn->addStretch();
  displayColumn->addWidget(cmdDisplay);
  journal->addLayout(displayColumn);
  MSFlexGrid1 = new kit::Grid(100, 7, this);
  MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
  MSFlexGrid1->setAccessibleName(tr("Cash receipts journal"));
  journal->addWidget(MSFlexGrid1, 1);

  cmdEnd = MakeButton(this, "cmdEnd", tr("&End Display"));
  cmdPostCR = MakeButton(this, "cmdPostCR", tr("Po&st"));
  txtNametoPostCR = MakeField(this, "txtNametoPostCR", tr("Account Name to post"));
  txtAmountToPostCR = MakeField(this, "txtAmountToPostCR", tr("Amount"));
  auto* posting = new QHBoxLayout;
  posting->addWidget(cmdEnd);
  posting->addWidget(cmdPostCR);
  posting->addWidget(MakeLabel(this, "Label22", tr("Account Name"), txtNametoPostCR));
  posting->addWidget(txtNametoPostCR, 2);
  posting->addWidget(MakeLabel(this, "Label23", tr("Amount"), txtAmountToPostCR));
  posting->addWidget(txtAmountToPostCR, 1);
  page->addLayout(posting);

  kit::AlignAsNumbers({txtcrArCredit, txtcrCashDebit, txtAmountToPostCR});
  // Columns count from 0, so these are "AR/Credit" and "Cash/Debit" in writeJournalHeadings;
  // moving a heading means changing these numbers as well.
  MSFlexGrid1->setAmountColumns({5, 6});
  // They show the receipt chosen, which is what Post posts.
  txtNametoPostCR->setReadOnly(true);
  txtAmountToPostCR->setReadOnly(true);
  auto* exporter = new kit::GridExport(*MSFlexGrid1, *this, tr("Cash Receipts Journal"));
  // The poster gets functions rather than values, so each call reads the list as it stands then.
  // lineAt uses shown_ without a null check, so it needs a listed row, which cmdPostCR_Click makes
  // sure of before it posts; allLines returns an empty list when nothing is shown.
  poster_ = new ledger::JournalPoster(*this, *MSFlexGrid1, ledger_,
                                      {[this] { return listedReceipts_; }, [this](int row) { return lineAt(row); },
                                       [this] { return allLines(); }},
                                      *exporter->menu());
  reportUnreadableLines(*MSFlexGrid1);

  kit::SetTabOrder({txtcrDate, txtcrAccountCredited, txtcrInvoiceNumber, txtcrArCredit, txtcrCashDebit, cmdPreciouscr,
                    cmdNextAccount, cmdNewcr, cmdDeletecr, cmdQuitCR, cmdDisplay, MSFlexGrid1, cmdEnd, cmdPostCR,
                    txtNametoPostCR, txtAmountToPostCR});
  // The two posting fields stay out: they repeat a chosen receipt and are not part of the one
  // being entered.
  setRecordFields({txtcrDate, txtcrAccountCredited, txtcrInvoiceNumber, txtcrArCredit, txtcrCashDebit});
}

void ReceiptsPage::wireHandlers() {
  onClick(cmdPreciouscr, [this] { cmdPreciouscr_Click(); });
  onClick(cmdNextAccount, [this] { cmdNextAccount_Click(); });
  onClick(cmdNewcr, [this] { cmdNewcr_Click(); });
  onClick(cmdDeletecr, [this] { cmdDeletecr_Click(); });
  onClick(cmdQuitCR, [this] { cmdQuitCR_Click(); });
  // Display File and Post work from the book: the receipt on screen goes there first, so
  // the list shows it as typed. (End Display leaves the tab, which stores it too.)
  onClick(cmdDisplay, [this] {
    // When storing does not succeed, the journal stays as it was listed.
    if (storeBeforeLeaving()) cmdDisplay_Click();
  });
  onClick(cmdEnd, [this] { cmdEnd_Click(); });
  // The storing is inside the handler because it must ask holdsEdits before the store, to know
  // whether the journal has to be listed again.
  onClick(cmdPostCR, [this] { cmdPostCR_Click(); });  // stores the receipt on screen first
  connect(MSFlexGrid1, &kit::Grid::clicked, this, [this] { guarded([this] { MSFlexGrid1_Click(); }); });
}

void ReceiptsPage::writeJournalHeadings() {
  const QString headings[] = {tr("Trans. #"),  tr("Date"),      tr("Account Credited"), tr("Invoice #"),
                              tr("Post Ref."), tr("AR/Credit"), tr("Cash/Debit")};
  // The bound matches both the array and the grid's seven columns.
  for (int c = 0; c < 7; ++c) MSFlexGrid1->setText(0, c, headings[c]);
}

// Quit is left out, so disabling these four does not block it.
void ReceiptsPage::setStepButtonsEnabled(bool enabled) {
  for (QPushButton* b : {cmdPreciouscr, cmdNextAccount, cmdNewcr, cmdDeletecr}) b->setEnabled(enabled);
}

// Passing true also enables the four step buttons, whatever an earlier setStepButtonsEnabled call
// chose. Display File, End Display and Post are not touched.
void ReceiptsPage::setRecordActionsEnabled(bool enabled) {
  setStepButtonsEnabled(enabled);
  cmdQuitCR->setEnabled(enabled);
}

}  // namespace receipts
