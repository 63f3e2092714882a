// The controls of the "Sales Invoices" tab, their layout, Tab-key order and wiring.
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "invoices/invoice_fields.h"
#include "invoices/invoice_page.h"
#include "kit/accessible.h"
#include "kit/widgets.h"

namespace invoices {

using kit::MakeButton;
using kit::MakeField;
using kit::MakeLabel;

InvoicePage::InvoicePage(kit::Shell& window) : Page(window) {
  buildControls();
  wireHandlers();
}

void InvoicePage::buildControls() {
  auto* page = new QVBoxLayout(this);

  // Letterhead: the company's name and address, as the company file holds them.
  QFont letterheadFont(QStringLiteral("Courier"), 12, QFont::Bold);
  auto letterhead = [&](const char* name, const QString& accessible) {
    QLineEdit* field = MakeField(this, name, accessible);
    field->setFont(letterheadFont);
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Button));
    field->setPalette(palette);
    field->setFrame(false);
    page->addWidget(field);
    return field;
  };
  txtCompany = letterhead("txtCompany", tr("Company name"));
  txtAddress = letterhead("txtAddress", tr("Company address"));
  txtCity = letterhead("txtCity", tr("Company city"));
  txtState = letterhead("txtState", tr("Company state"));
  txtZip = letterhead("txtZip", tr("Company zip code"));

  auto* head = new QGridLayout;
  page->addLayout(head);
  txtsiInvoice = MakeField(this, "txtsiInvoice", tr("Invoice Number"), 20);
  txtsiDate = MakeField(this, "txtsiDate", tr("Invoice Date"), 20);
  txtsiName = MakeField(this, "txtsiName", tr("Customer Name"), 30);
  txtsiAddress = MakeField(this, "txtsiAddress", tr("Address"), 40);
  txtsiCity = MakeField(this, "txtsiCity", tr("City"), 30);
  txtsiState = MakeField(this, "txtsiState", tr("State"), 2);
  txtsiZip = MakeField(this, "txtsiZip", tr("Zip Code"), 10);
  head->addWidget(MakeLabel(this, "Label14", tr("Invoice Number"), txtsiInvoice), 0, 0);
  head->addWidget(txtsiInvoice, 0, 1);
  head->addWidget(MakeLabel(this, "Label15", tr("Invoice Date"), txtsiDate), 0, 2);
  head->addWidget(txtsiDate, 0, 3, 1, 2);
  head->addWidget(MakeLabel(this, "Label11", tr("Customer Name"), txtsiName), 1, 0);
  head->addWidget(txtsiName, 1, 1, 1, 4);
  head->addWidget(MakeLabel(this, "Label12", tr("Address"), txtsiAddress), 2, 0);
  head->addWidget(txtsiAddress, 2, 1, 1, 4);
  head->addWidget(MakeLabel(this, "Label13", tr("City, State, Zip Code"), txtsiCity), 3, 0);
  head->addWidget(txtsiCity, 3, 1, 1, 2);
  head->addWidget(txtsiState, 3, 3);
  head->addWidget(txtsiZip, 3, 4);
  txtsiState->setMaximumWidth(48);
  head->setColumnStretch(1, 3);
  head->setColumnStretch(2, 1);
  head->setColumnStretch(4, 1);

  // Item lines under their column headings, the totals under the line-total column.
  auto* lines = new QGridLayout;
  page->addLayout(lines);
  const QString headings[] = {tr("Date"), tr("Description"), tr("Units"), tr("Price"), tr("Total")};
  const char* labelNames[] = {"Label6", "Label7", "Label8", "Label9", "Label10"};
  for (int n = 0; n < LineCount; ++n) {
    const QString line = QString::number(n + 1);
    const auto name = [&](const char* stem) { return QByteArray(stem) + line.toLatin1(); };
    lineDate[n] = MakeField(this, name("txtsiDate").constData(), tr("Date, line %1").arg(line), 20);
    lineDesc[n] = MakeField(this, name("txtsiDesc").constData(), tr("Description, line %1").arg(line), 40);
    // Units and prices may be shown longer than they can be typed (-10000, 12345678901.00):
    // their limit holds for typing only, never cuts a shown amount.
    lineUnits[n] = MakeField(this, name("txtsiUnit").constData(), tr("Units, line %1").arg(line));
    LimitTyping(lineUnits[n], 5);
    linePrice[n] = MakeField(this, name("txtsiPrice").constData(), tr("Price, line %1").arg(line));
    LimitTyping(linePrice[n], 10);
    lineTotal[n] = MakeField(this, name("txtsiTotal").constData(), tr("Total, line %1").arg(line));
    QLineEdit* row[] = {lineDate[n], lineDesc[n], lineUnits[n], linePrice[n], lineTotal[n]};
    for (int c = 0; c < 5; ++c) lines->addWidget(row[c], n + 1, c + 1);
  }
  for (int c = 0; c < 5; ++c) {
    QWidget* buddy = std::array<QLineEdit*, 5>{lineDate[0], lineDesc[0], lineUnits[0], linePrice[0], lineTotal[0]}[c];
    lines->addWidget(MakeLabel(this, labelNames[c], headings[c], buddy), 0, c + 1);
  }
  lines->setColumnStretch(1, 2);
  lines->setColumnStretch(2, 5);
  lines->setColumnStretch(3, 1);
  lines->setColumnStretch(4, 2);
  lines->setColumnStretch(5, 2);

  txtsiSubtotal = MakeField(this, "txtsiSubtotal", tr("Subtotal"));
  txtsiTax = MakeField(this, "txtsiTax", tr("Sales Tax"));
  txtsiTotal = MakeField(this, "txtsiTotal", tr("Total"));
  txtsipercentTax = MakeField(this, "txtsipercentTax", tr("Sales Tax Percent"));
  lines->addWidget(MakeLabel(this, "Label16", tr("Subtotal"), txtsiSubtotal), 6, 4, Qt::AlignRight);
  lines->addWidget(txtsiSubtotal, 6, 5);
  lines->addWidget(MakeLabel(this, "Label17", tr("Sales Tax"), txtsiTax), 7, 4, Qt::AlignRight);
  lines->addWidget(txtsiTax, 7, 5);
  lines->addWidget(MakeLabel(this, "Label18", tr("Total"), txtsiTotal), 8, 4, Qt::AlignRight);
  lines->addWidget(txtsiTotal, 8, 5);
  // The mnemonic (Alt+T) lets a keyboard user reach the rate, and with it "Yes".
  lines->addWidget(MakeLabel(this, "Label19", tr("Sales &Tax Percent"), txtsipercentTax), 6, 1, Qt::AlignRight);
  lines->addWidget(txtsipercentTax, 6, 2);

  // "Yes" and "No" carry no access key of their own: on this tab N is New and O the Reports
  // menu, so "No" has no free letter, and a key for "Yes" alone would leave the pair
  // uneven. The frame's caption has one instead (Alt+S): it reaches "Yes" when a rate
  // makes it available, else "No"; the arrow keys move between the two, Space or Enter
  // chooses.
  Frame1 = new kit::OptionFrame(tr("&Sales Tax"), this);
  Frame1->setObjectName(QStringLiteral("Frame1"));
  // Neither option stays selected: each is a command that can be chosen again.
  optYes = new kit::CommandOption(tr("Yes"), Frame1);
  optYes->setObjectName(QStringLiteral("optYes"));
  optNo = new kit::CommandOption(tr("No"), Frame1);
  optNo->setObjectName(QStringLiteral("optNo"));
  optYes->setEnabled(false);
  kit::ExplainWhileDisabled(optYes, tr("Available once a rate is typed in Sales Tax Percent (Alt+T)."));
  auto* frameRow = new QHBoxLayout(Frame1);
  frameRow->addWidget(optYes);
  frameRow->addWidget(optNo);
  lines->addWidget(Frame1, 7, 1, 2, 2);

  cmdHTML = MakeButton(this, "cmdHTML", tr("&HTML"));
  auto* htmlRow = new QHBoxLayout;
  htmlRow->addWidget(cmdHTML);
  htmlRow->addStretch();
  page->addLayout(htmlRow);

  cmdPrevious = MakeButton(this, "cmdPrevious", tr("&Previous"));
  cmdNew = MakeButton(this, "cmdNew", tr("&New"));
  cmdNext = MakeButton(this, "cmdNext", tr("Ne&xt"));
  cmdPrint = MakeButton(this, "cmdPrint", tr("P&rint"));
  cmdDelete = MakeButton(this, "cmdDelete", tr("&Delete"));
  cmdClose = MakeButton(this, "cmdClose", tr("&Close"));
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {cmdPrevious, cmdNew, cmdNext, cmdPrint, cmdDelete, cmdClose}) buttons->addWidget(b);
  page->addLayout(buttons);
  page->addStretch();

  // Tab-key order: the invoice head, each line's date, description, units and price (so
  // leaving units for price, and price for the next line, recomputes the line), the tax
  // rate; then the tax choice and the buttons. The computed fields are no Tab stops.
  std::vector<QWidget*> order{txtsiInvoice, txtsiDate, txtsiName, txtsiAddress, txtsiCity, txtsiState, txtsiZip};
  for (int n = 0; n < LineCount; ++n) order.insert(order.end(), {lineDate[n], lineDesc[n], lineUnits[n], linePrice[n]});
  order.insert(order.end(), {txtsipercentTax, optYes, optNo, cmdHTML, cmdPrevious, cmdNew, cmdNext, cmdPrint, cmdDelete,
                             cmdClose, txtCompany, txtAddress, txtCity, txtState, txtZip});
  for (size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);

  // Line totals, subtotal, tax and total follow from the lines, the rate and Yes or No.
  for (int n = 0; n < LineCount; ++n) kit::ShowComputed({lineTotal[n]});
  kit::ShowComputed({txtsiSubtotal, txtsiTax, txtsiTotal});

  for (int n = 0; n < LineCount; ++n) kit::AlignAsNumbers({lineUnits[n], linePrice[n], lineTotal[n]});
  kit::AlignAsNumbers({txtsiSubtotal, txtsiTax, txtsiTotal, txtsipercentTax});

  // The fields of the invoice record, in the order of the record.
  std::vector<QLineEdit*> record{txtsiInvoice, txtsiDate, txtsiName, txtsiAddress, txtsiCity, txtsiState, txtsiZip};
  for (int n = 0; n < LineCount; ++n)
    record.insert(record.end(), {lineDate[n], lineDesc[n], lineUnits[n], linePrice[n], lineTotal[n]});
  record.insert(record.end(), {txtsiSubtotal, txtsiTax, txtsiTotal});
  setRecordFields(std::move(record));
}

void InvoicePage::wireHandlers() {
  for (int n = 0; n < LineCount; ++n) {
    onLostFocus(lineUnits[n], [this, n] { lineLostFocus(n + 1, lineUnits[n]); });
    onLostFocus(linePrice[n], [this, n] { lineLostFocus(n + 1, linePrice[n]); });
  }
  onMouseClick(txtsipercentTax, [this] { txtsipercentTax_Click(); });
  // Reaching the rate from the keyboard enables "Yes" as a click in it does.
  onKeyboardFocus(txtsipercentTax, [this] { txtsipercentTax_Click(); });
  onClick(optYes, [this] { optYes_Click(); });
  onClick(optNo, [this] { optNo_Click(); });
  onClick(cmdPrevious, [this] { cmdPrevious_Click(); });
  onClick(cmdNew, [this] { cmdNew_Click(); });
  onClick(cmdNext, [this] { cmdNext_Click(); });
  onClick(cmdDelete, [this] { cmdDelete_Click(); });
  onClick(cmdClose, [this] { cmdClose_Click(); });
  onClick(cmdPrint, [this] { cmdPrint_Click(); });
  onClick(cmdHTML, [this] { cmdHTML_Click(); });
}

void InvoicePage::setRecordActionsEnabled(bool enabled) {
  for (QPushButton* b : {cmdPrevious, cmdNew, cmdNext, cmdPrint, cmdDelete, cmdClose, cmdHTML}) b->setEnabled(enabled);
}

}  // namespace invoices
