// P&rint: the invoice on screen, as it stands in the fields, on one page of text lines.
#include <optional>

#include "invoices/invoice_page.h"
#include "invoices/invoice_print_lines.h"

namespace invoices {
namespace {

// Name, size, bold off and italic off, in that order; underline and strikethrough stay as
// they were.
QFont Restyled(QFont font, const QString& family, int points) {
  font.setFamily(family);
  font.setPointSize(points);
  font.setBold(false);
  font.setItalic(false);
  return font;
}

QFont FontFor(PrintFont font, const QFont& current, const QFont& dialogFont) {
  switch (font) {
    case PrintFont::Letterhead: return Restyled(current, QStringLiteral("Arial"), 16);
    case PrintFont::Body: return Restyled(current, QStringLiteral("Times New Roman"), 12);
    case PrintFont::Dialog: break;
  }
  return dialogFont;
}

// Gives the document each line's font when it changes, then the line's items.
void PrintLines(kit::PrintDocument& document, const QFont& dialogFont, const std::vector<PrintLine>& lines) {
  std::optional<PrintFont> current;
  for (const PrintLine& line : lines) {
    if (line.font != current) {
      document.setFont(FontFor(line.font, document.font(), dialogFont));
      current = line.font;
    }
    for (const PrintItem& item : line.items) {
      if (item.column > 0) document.tab(item.column);
      document.print(item.text);
    }
    document.newLine();
  }
}

}  // namespace

void InvoicePage::cmdPrint_Click() {
  // The job's name; the PDF file the print dialog proposes is named after it.
  QString number = txtsiInvoice->text().trimmed();
  number.replace(QLatin1Char('/'), QLatin1Char('-'));
  const QString documentName = number.isEmpty() ? tr("Invoice") : tr("Invoice %1").arg(number);

  QFont dialogFont;
  const std::unique_ptr<kit::PrintDocument> document = ui().printDialog(documentName, dialogFont);
  if (!document) return;  // cancelled: nothing printed, nothing said
  PrintLines(*document, dialogFont, InvoicePrintLines(TextsOnScreen(*this)));
  if (!document->end()) {
    ui().messageBox(tr("Printer Error: the invoice was not printed, and no part of it was sent or saved."),
                    kit::MsgStyle::Critical);
  }
}

}  // namespace invoices
