// A PrintDocument for a QPrinter: lines are laid out with the printer's font metrics as
// they are printed, and painted on the printer, or into the PDF file chosen, at end().
#pragma once

#include <QPrinter>
#include <memory>

#include "app/ui.h"

namespace app {

// The document owns `printer`, set up as the print dialog left it.
std::unique_ptr<PrintDocument> MakePrinterDocument(std::unique_ptr<QPrinter> printer);

}  // namespace app
