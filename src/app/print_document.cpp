/*
 * Paints text at a running position, x_ across and y_ down, as print(), tab() and newLine() are
 * called. begin() must succeed before any of them, which MakePrinterDocument ensures by returning
 * null otherwise.
 */
#include "app/print_document.h"

#include <QFontMetricsF>
#include <QPainter>

namespace app {
namespace {

class PrinterDocument : public PrintDocument {
 public:
  explicit PrinterDocument(std::unique_ptr<QPrinter> printer) : printer_(std::move(printer)) {}

  bool begin() {
    if (!painter_.begin(printer_.get())) return false;
    painter_.setPen(Qt::black);
    return true;
  }

  void setFont(const QFont& font) override { painter_.setFont(font); }
  QFont font() const override { return painter_.font(); }

  void print(const QString& text) override {
    const QFontMetricsF metrics(painter_.font(), printer_.get());
    // The tallest font used on a line decides how far newLine() moves down.
    lineHeight_ = std::max(lineHeight_, metrics.lineSpacing());
    painter_.drawText(QPointF(x_, y_ + metrics.ascent()), text);
    x_ += metrics.horizontalAdvance(text);
  }

  void tab(int column) override {
    const QFontMetricsF metrics(painter_.font(), printer_.get());
    // Columns count from 1. With an average width of 10, column 5 starts at 40; text already at 55
    // forces a new line first.
    const qreal target = (column - 1) * metrics.averageCharWidth();
    if (x_ > target) newLine();
    x_ = target;
  }

  void newLine() override {
    const QFontMetricsF metrics(painter_.font(), printer_.get());
    y_ += std::max(lineHeight_, metrics.lineSpacing());
    x_ = 0;
    lineHeight_ = 0;
  }

  bool end() override { return painter_.end(); }

 private:
  // Declared before painter_, so the painter is destroyed while its device still exists.
  std::unique_ptr<QPrinter> printer_;
  QPainter painter_;
  qreal x_ = 0;
  qreal y_ = 0;
  qreal lineHeight_ = 0;
};

}  // namespace

std::unique_ptr<PrintDocument> MakePrinterDocument(std::unique_ptr<QPrinter> printer) {
  auto document = std::make_unique<PrinterDocument>(std::move(printer));
  if (!document->begin()) return nullptr;
  return document;
}

}  // namespace app
