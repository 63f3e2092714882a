/*
 * Runs a caller's paint function on a printer and reports success only if both the painting and
 * the finishing worked. The output format picks the path: a PDF goes through WritePdfFile, which
 * supplies the device to paint on, and anything else is painted on the printer itself.
 */
#include "kit/page_printer.h"

#include <QPainter>

#include "kit/print_document.h"

namespace kit {
namespace {

class PrinterPages : public PagePrinter {
 public:
  PrinterPages(std::unique_ptr<QPrinter> printer, records::SysCalls& sys) : printer_(std::move(printer)), sys_(sys) {}

  bool print(const std::function<bool(QPainter&, QPagedPaintDevice&)>& paint) override {
    if (printer_->outputFormat() == QPrinter::PdfFormat) {
      return WritePdfFile(*printer_, sys_, [&paint](QPagedPaintDevice& device) {
        QPainter painter;
        if (!painter.begin(&device)) return false;
        const bool painted = paint(painter, device);
        // end() stands first so that the painter is finished even when the painting failed.
        return painter.end() && painted;
      });
    }
    QPainter painter;
    if (!painter.begin(printer_.get())) return false;
    if (!paint(painter, *printer_)) {
      // Before the painter ends, which would send the pages painted so far.
      printer_->abort();
      painter.end();
      return false;
    }
    // Ending the painter can succeed although the job failed, so the printer's state is checked as
    // well.
    return painter.end() && printer_->printerState() != QPrinter::Error;
  }

 private:
  std::unique_ptr<QPrinter> printer_;
  records::SysCalls& sys_;
};

}  // namespace

std::unique_ptr<PagePrinter> MakePagePrinter(std::unique_ptr<QPrinter> printer, records::SysCalls& sys) {
  return std::make_unique<PrinterPages>(std::move(printer), sys);
}

}  // namespace kit
