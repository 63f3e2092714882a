// A PrintDocument that draws text lines on a QPrinter page.
#pragma once

#include <QPrinter>
#include <memory>

#include "app/ui.h"

namespace app {

// Starts painting on `printer`; the document owns it. nullptr when the printer cannot
// start (no printer, unwritable output file).
std::unique_ptr<PrintDocument> MakePrinterDocument(std::unique_ptr<QPrinter> printer);

}  // namespace app
