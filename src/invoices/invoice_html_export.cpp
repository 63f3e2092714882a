// The HTML button: the invoice on screen written as a web page (its text in
// invoice_html_page.h).
//
// The page takes every value from the fields as they stand; the invoice is neither stored
// nor read first, and the invoice file stays open as it was, so the tab goes on working
// whatever becomes of the page. The page replaces any earlier one of that name whole,
// through a new file beside it: a failure leaves no half-written page.
#include "invoices/invoice_html_page.h"
#include "invoices/invoice_page.h"
#include "kit/delimited_text.h"
#include "kit/export_target.h"
#include "kit/file_errors.h"
#include "records/atomic_write.h"
#include "records/file_error.h"

namespace invoices {

kit::FileDialogSpec InvoicePage::CommonDialog5() {
  // A name typed without an extension becomes a ".html" page, and the dialog asks before
  // it replaces one.
  return {tr("Save Invoice as HTML Page"), 4, QStringLiteral("All Files (*.*)|*.*|HTML (*.htm)|*.htm*"), 2, true,
          QStringLiteral("html")};
}

void InvoicePage::cmdHTML_Click() {
  const std::optional<QString> chosen = ui().fileDialog(CommonDialog5(), CommonDialog5FileName);
  if (!chosen || chosen->isEmpty()) return;  // cancelled: nothing is written
  CommonDialog5FileName = *chosen;
  OpenHTMLFile(*chosen);
}

void InvoicePage::OpenHTMLFile(const QString& HTMLFilename) {
  // The name as chosen: "inv.html" stays so. The dialog gives a bare name its ".html";
  // should one still come without, it gets it here.
  const QString path = QString::fromStdString(kit::WithDefaultExtension(HTMLFilename.toStdString(), "html"));
  if (const std::optional<QString> why = kit::BookInTheWay(state(), path.toStdString())) {
    ui().messageBox(tr("The invoice page was not written to %1: %2").arg(path, *why), kit::MsgStyle::Critical);
    return;
  }
  try {
    records::WriteFileAtomically(path.toStdString(), InvoiceHtmlPage(TextsOnScreen(*this)), state().Files.sys());
  } catch (const records::FileError& e) {
    ui().messageBox(tr("The invoice page was not written to %1: %2").arg(path, kit::FileErrorMessage(e)),
                    kit::MsgStyle::Critical);
  }
}

}  // namespace invoices
