// A PrintDocument for a QPrinter: lines are laid out with the printer's font metrics as
// they are printed, and painted on the printer, or into the PDF file chosen, at end().
#pragma once

#include <QPagedPaintDevice>
#include <QPrinter>
#include <functional>
#include <memory>

#include "kit/ui.h"
#include "records/sys_calls.h"

namespace kit {

// The document owns `printer`, set up as the print dialog left it; a PDF file is written
// through `sys`.
std::unique_ptr<PrintDocument> MakePrinterDocument(std::unique_ptr<QPrinter> printer,
                                                   records::SysCalls& sys = records::RealSysCalls());

// Qt's PDF printer writes straight into the file and ignores failed writes. This paints
// the pages (`paint` returns false when painting failed) into a PDF in memory, laid out as
// `printer` is set up, and replaces the printer's output file with it whole through `sys`,
// flushed, only once every byte is written: a failure leaves any earlier file of that name
// as it was. False when anything failed.
bool WritePdfFile(const QPrinter& printer, records::SysCalls& sys,
                  const std::function<bool(QPagedPaintDevice&)>& paint);

}  // namespace kit
