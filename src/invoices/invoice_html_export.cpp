// The HTML button: the invoice on screen written as a web page (its text in
// invoice_html_page.h).
//
// The page takes every value from the fields as they stand; the invoice is neither stored
// nor read first, and the invoice file stays open as it was, so the tab goes on working
// whatever becomes of the page. The page replaces any earlier one of that name whole,
// through a new file beside it: a failure leaves no half-written page.
#include "app/file_errors.h"
#include "invoices/invoice_html_page.h"
#include "invoices/invoice_page.h"
#include "records/atomic_write.h"
#include "records/file_error.h"

namespace invoices {
namespace {

std::string TextOf(const QLineEdit* field) { return field->text().toStdString(); }

InvoiceHtmlFields FieldsOf(const InvoicePage& page) {
  InvoiceHtmlFields f;
  f.company = TextOf(page.txtCompany);
  f.companyAddress = TextOf(page.txtAddress);
  f.companyCity = TextOf(page.txtCity);
  f.companyState = TextOf(page.txtState);
  f.companyZip = TextOf(page.txtZip);
  f.invoiceNumber = TextOf(page.txtsiInvoice);
  f.invoiceDate = TextOf(page.txtsiDate);
  f.customerName = TextOf(page.txtsiName);
  f.customerAddress = TextOf(page.txtsiAddress);
  f.customerCity = TextOf(page.txtsiCity);
  f.customerState = TextOf(page.txtsiState);
  f.customerZip = TextOf(page.txtsiZip);
  for (std::size_t n = 0; n < f.lines.size(); ++n) {
    f.lines[n] = {TextOf(page.lineDate[n]), TextOf(page.lineDesc[n]), TextOf(page.lineUnits[n]),
                  TextOf(page.linePrice[n]), TextOf(page.lineTotal[n])};
  }
  f.subtotal = TextOf(page.txtsiSubtotal);
  f.tax = TextOf(page.txtsiTax);
  f.total = TextOf(page.txtsiTotal);
  return f;
}

}  // namespace

app::FileDialogSpec InvoicePage::CommonDialog5() {
  return {tr("Save Invoice as HTML Page"), 4, QStringLiteral("All Files (*.*)|*.*|HTML (*.htm)|*.htm*"), 2, true};
}

void InvoicePage::cmdHTML_Click() {
  const std::optional<QString> chosen = ui().fileDialog(CommonDialog5(), CommonDialog5FileName);
  if (!chosen || chosen->isEmpty()) return;  // cancelled: nothing is written
  CommonDialog5FileName = *chosen;
  OpenHTMLFile(*chosen);
}

void InvoicePage::OpenHTMLFile(const QString& HTMLFilename) {
  // Always appended, also to a name that ends in .html already.
  const QString path = HTMLFilename + QStringLiteral(".html");
  try {
    records::WriteFileAtomically(path.toStdString(), InvoiceHtmlPage(FieldsOf(*this)), state().Files.sys());
  } catch (const records::FileError& e) {
    ui().messageBox(tr("The invoice page was not written to %1: %2").arg(path, app::FileErrorMessage(e.number())),
                    app::MsgStyle::Critical);
  }
}

}  // namespace invoices
