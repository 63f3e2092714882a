// A PagePrinter for a QPrinter: the caller paints straight on the printer, whose job is
// aborted when the painting gives up; a PDF file is painted in memory and replaced whole
// (WritePdfFile), as the invoice's is.
#pragma once

#include <QPrinter>
#include <memory>

#include "kit/ui.h"
#include "records/sys_calls.h"

namespace kit {

// The printer owns `printer`, set up as the print dialog left it; a PDF file is written
// through `sys`.
std::unique_ptr<PagePrinter> MakePagePrinter(std::unique_ptr<QPrinter> printer,
                                             records::SysCalls& sys = records::RealSysCalls());

}  // namespace kit
