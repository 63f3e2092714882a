// The controls of the "AR Ledger" tab, their layout, Tab-key order and wiring.
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "kit/widgets.h"
#include "ledger/ledger_page.h"

namespace ledger {

using kit::MakeButton;
using kit::MakeField;
using kit::MakeLabel;

// The order matters: wiring attaches handlers to controls that buildControls creates, and the
// member pointers hold nothing usable before it has run.
LedgerPage::LedgerPage(kit::Shell& window) : Page(window) {
  buildControls();
  wireHandlers();
}

void LedgerPage::buildControls() {
  auto* page = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  page->addLayout(grid);

  // Columns: 0 captions, 1 date, 2 description, 3 charges, 4 payments, 5 balance.
  txtarlName = MakeField(this, "txtarlName", tr("Name"));
  txtarlAddress = MakeField(this, "txtarlAddress", tr("Address"));
  txtarlCity = MakeField(this, "txtarlCity", tr("City"));
  txtarlState = MakeField(this, "txtarlState", tr("State"));
  txtarlZip = MakeField(this, "txtarlZip", tr("Zip"));
  txtarlBalanceForward = MakeField(this, "txtarlBalanceForward", tr("Balance forward"));
  // Each label is given the field it captions, so the fields are made first.
  grid->addWidget(MakeLabel(this, "Label29", tr("Name"), txtarlName), 0, 0);
  grid->addWidget(txtarlName, 0, 1, 1, 3);
  grid->addWidget(MakeLabel(this, "Label30", tr("Address"), txtarlAddress), 1, 0);
  grid->addWidget(txtarlAddress, 1, 1, 1, 3);
  grid->addWidget(MakeLabel(this, "Label31", tr("City,State,Zip"), txtarlCity), 2, 0);
  // City, state and zip share one cell spanning columns 1 to 3, in a row of their own, so their
  // 3:1:2 widths do not depend on the grid's columns.
  auto* cityRow = new QHBoxLayout;
  cityRow->addWidget(txtarlCity, 3);
  cityRow->addWidget(txtarlState, 1);
  cityRow->addWidget(txtarlZip, 2);
  grid->addLayout(cityRow, 2, 1, 1, 3);
  // The balance forward stands to the right of the city row, above the balance column,
  // with a caption that names it (and reaches it, Alt+B).
  grid->addWidget(MakeLabel(this, "LabelBalanceForward", tr("&Balance forward"), txtarlBalanceForward), 2, 4,
                  Qt::AlignRight);
  grid->addWidget(txtarlBalanceForward, 2, 5);

  for (int n = 0; n < LineCount; ++n) {
    const QString line = QString::number(n + 1);
    // Gives the object name, such as "txtarlDate1" for n = 0. The bytes are a temporary: the
    // pointer from constData() is good only until the statement with the MakeField call ends.
    const auto name = [&](const char* stem) { return (QByteArray(stem) + line.toLatin1()); };
    txtarlDate[n] = MakeField(this, name("txtarlDate").constData(), tr("Date, line %1").arg(line));
    txtarlDesc[n] = MakeField(this, name("txtarlDesc").constData(), tr("Description, line %1").arg(line));
    txtarlDebit[n] = MakeField(this, name("txtarlDebit").constData(), tr("Charges, line %1").arg(line));
    txtarlCredit[n] = MakeField(this, name("txtarlCredit").constData(), tr("Payments, line %1").arg(line));
    txtarlBalance[n] = MakeField(this, name("txtarlBalance").constData(), tr("Balance, line %1").arg(line));
    QLineEdit* row[] = {txtarlDate[n], txtarlDesc[n], txtarlDebit[n], txtarlCredit[n], txtarlBalance[n]};
    for (int c = 0; c < 5; ++c) grid->addWidget(row[c], n + 4, c + 1);
  }
  grid->addWidget(MakeLabel(this, "Label32", tr("Date"), txtarlDate[0]), 3, 1);
  grid->addWidget(MakeLabel(this, "Label33", tr("Description"), txtarlDesc[0]), 3, 2);
  grid->addWidget(MakeLabel(this, "Label34", tr("Charges"), txtarlDebit[0]), 3, 3);
  grid->addWidget(MakeLabel(this, "Label35", tr("Payments"), txtarlCredit[0]), 3, 4);
  grid->addWidget(MakeLabel(this, "Label36", tr("Balance"), txtarlBalance[0]), 3, 5);

  txtTotalDue = MakeField(this, "txtTotalDue", tr("Total Due"));
  grid->addWidget(MakeLabel(this, "Label37", tr("Total  Due"), txtTotalDue), 9, 4, Qt::AlignRight);
  grid->addWidget(txtTotalDue, 9, 5);
  // Column 0 gets no stretch. Of the stretch shared out, the description has 4 parts in 12 and the
  // other four columns 2 each.
  grid->setColumnStretch(1, 2);
  grid->setColumnStretch(2, 4);
  grid->setColumnStretch(3, 2);
  grid->setColumnStretch(4, 2);
  grid->setColumnStretch(5, 2);

  // The letter after & is the button's Alt key. P, N, x, r, D and C are taken here and B by the
  // balance forward, so a new caption needs another letter.
  cmdarPrevious = MakeButton(this, "cmdarPrevious", tr("&Previous"));
  cmdarNew = MakeButton(this, "cmdarNew", tr("&New"));
  cmdarNext = MakeButton(this, "cmdarNext", tr("Ne&xt"));
  cmdarPrint = MakeButton(this, "cmdarPrint", tr("P&rint"));
  cmdarDelete = MakeButton(this, "cmdarDelete", tr("&Delete"));
  cmdarClose = MakeButton(this, "cmdarClose", tr("&Close"));
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {cmdarPrevious, cmdarNew, cmdarNext, cmdarPrint, cmdarDelete, cmdarClose}) buttons->addWidget(b);
  page->addLayout(buttons);
  // Takes up spare height below the buttons, so the rows stay together at the top.
  page->addStretch();

  // Tab-key order: name, address, city, state, zip, balance forward, each line's date,
  // description, charge and payment, then the buttons. The running balances and the total
  // due follow from the charges and payments: shown, no Tab stops.
  std::vector<QWidget*> order{txtarlName, txtarlAddress, txtarlCity, txtarlState, txtarlZip, txtarlBalanceForward};
  for (int n = 0; n < LineCount; ++n) order.insert(order.end(), {txtarlDate[n], txtarlDesc[n], txtarlDebit[n], txtarlCredit[n]});
  order.insert(order.end(), {cmdarPrevious, cmdarNew, cmdarNext, cmdarPrint, cmdarDelete, cmdarClose});
  // Each call links one pair, and the next pair starts where the last one ended, which makes the
  // whole list a single chain.
  for (size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
  for (int n = 0; n < LineCount; ++n) kit::ShowComputed({txtarlBalance[n]});
  kit::ShowComputed({txtTotalDue});

  for (int n = 0; n < LineCount; ++n) kit::AlignAsNumbers({txtarlDebit[n], txtarlCredit[n], txtarlBalance[n]});
  kit::AlignAsNumbers({txtarlBalanceForward, txtTotalDue});

  // The fields of the account record, in the order of the record.
  std::vector<QLineEdit*> record{txtarlBalanceForward, txtarlName, txtarlAddress, txtarlCity, txtarlState, txtarlZip};
  // Unlike the Tab order, this list has the balances, since the record stores them; the total due
  // is worked out from the lines and is not part of it.
  for (int n = 0; n < LineCount; ++n)
    record.insert(record.end(), {txtarlDate[n], txtarlDesc[n], txtarlDebit[n], txtarlCredit[n], txtarlBalance[n]});
  setRecordFields(std::move(record));
}

void LedgerPage::wireHandlers() {
  for (int n = 0; n < LineCount; ++n) {
    onLostFocus(txtarlDebit[n], [this, n] { GetArlBalance(n + 1, txtarlDebit[n]); });
    onLostFocus(txtarlCredit[n], [this, n] { GetArlBalance(n + 1, txtarlCredit[n]); });
  }
  onClick(cmdarPrevious, [this] { cmdarPrevious_Click(); });
  onClick(cmdarNew, [this] { cmdarNew_Click(); });
  onClick(cmdarNext, [this] { cmdarNext_Click(); });
  onClick(cmdarPrint, [this] { cmdarPrint_Click(); });
  onClick(cmdarDelete, [this] { cmdarDelete_Click(); });
  onClick(cmdarClose, [this] { cmdarClose_Click(); });
}

}  // namespace ledger
