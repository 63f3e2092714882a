/*
 * Text is collected while it is printed and painted only at the end. Each print() call records a
 * PlacedText at the current pen position with the font of that moment, then moves the pen right;
 * tab() and newLine() only move the pen. end() replays the list in order through paintOn(), either
 * straight on the printer or, for PDF output, on the writer that WritePdfFile() sets up over a
 * memory buffer.
 */
#include "kit/print_document.h"

#include <QBuffer>
#include <QFile>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <string_view>
#include <vector>

#include "records/atomic_write.h"
#include "records/file_error.h"

namespace kit {
namespace {

// A text placed on a page: `at` is the left end of its baseline, in device pixels from the
// top left corner of the printable area.
struct PlacedText {
  int page;
  QPointF at;
  QFont font;
  QString text;
};

class PrinterDocument : public PrintDocument {
 public:
  PrinterDocument(std::unique_ptr<QPrinter> printer, records::SysCalls& sys)
      : printer_(std::move(printer)),
        sys_(sys),
        pageHeight_(printer_->pageLayout().paintRectPixels(printer_->resolution()).height()) {}

  void setFont(const QFont& font) override { font_ = font; }
  QFont font() const override { return font_; }

  void print(const QString& text) override {
    const QFontMetricsF metrics = currentMetrics();
    lineHeight_ = std::max(lineHeight_, metrics.lineSpacing());
    // A line that would run past the foot of the page goes to the top of the next one.
    if (y_ > 0 && y_ + lineHeight_ > pageHeight_) {
      ++page_;
      y_ = 0;
    }
    placed_.push_back({page_, QPointF(x_, y_ + metrics.ascent()), font_, text});
    x_ += metrics.horizontalAdvance(text);
  }

  void tab(int column) override {
    // Columns count from 1: with an average width of 8, column 11 is at 80, and column 1 or less
    // at 0. A pen already past the target drops to the next line first.
    const qreal target = std::max(column - 1, 0) * currentMetrics().averageCharWidth();
    if (x_ > target) newLine();
    x_ = target;
  }

  void newLine() override {
    // On an empty line lineHeight_ is 0, so the current font's spacing gives the height.
    y_ += std::max(lineHeight_, currentMetrics().lineSpacing());
    x_ = 0;
    lineHeight_ = 0;
  }

  bool end() override {
    if (printer_->outputFormat() == QPrinter::PdfFormat) return writePdfFile();
    return paintOn(*printer_) && printer_->printerState() != QPrinter::Error;
  }

 private:
  QFontMetricsF currentMetrics() const { return QFontMetricsF(font_, printer_.get()); }

  bool paintOn(QPagedPaintDevice& device) const {
    QPainter painter;
    if (!painter.begin(&device)) return false;
    painter.setPen(Qt::black);
    int page = 0;
    for (const PlacedText& placed : placed_) {
      // Page numbers in placed_ only grow, so one forward pass is enough.
      for (; page < placed.page; ++page) {
        if (!device.newPage()) return false;
      }
      painter.setFont(placed.font);
      painter.drawText(placed.at, placed.text);
    }
    return painter.end();
  }

  bool writePdfFile() const {
    return WritePdfFile(*printer_, sys_, [this](QPagedPaintDevice& device) { return paintOn(device); });
  }

  // Declared before pageHeight_, whose initialiser reads it.
  std::unique_ptr<QPrinter> printer_;
  records::SysCalls& sys_;
  qreal pageHeight_;
  QFont font_;
  std::vector<PlacedText> placed_;
  int page_ = 0;
  qreal x_ = 0;
  qreal y_ = 0;
  qreal lineHeight_ = 0;  // of the tallest text printed on the line so far
};

}  // namespace

std::unique_ptr<PrintDocument> MakePrinterDocument(std::unique_ptr<QPrinter> printer, records::SysCalls& sys) {
  return std::make_unique<PrinterDocument>(std::move(printer), sys);
}

bool WritePdfFile(const QPrinter& printer, records::SysCalls& sys,
                  const std::function<bool(QPagedPaintDevice&)>& paint) {
  const QString path = printer.outputFileName();
  if (path.isEmpty()) return false;
  QBuffer pdf;
  pdf.open(QIODevice::WriteOnly);
  {
    QPdfWriter writer(&pdf);
    writer.setPdfVersion(printer.pdfVersion());
    // Positions were computed in the printer's pixels, so the writer needs the same resolution for
    // them to land in place.
    writer.setResolution(printer.resolution());
    writer.setPageLayout(printer.pageLayout());
    writer.setTitle(printer.docName());
    writer.setCreator(printer.creator());
    if (!paint(writer)) return false;
  }
  const QByteArray& bytes = pdf.data();
  try {
    records::WriteFileAtomically(QFile::encodeName(path).toStdString(),
                                 std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), sys);
  } catch (const records::FileError&) {
    return false;
  }
  return true;
}

}  // namespace kit
