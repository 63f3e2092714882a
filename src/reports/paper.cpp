/*
 * Places texts and rules on pages held in memory, then replays them onto a painter. A PaperFlow
 * keeps one position, y_, which moves down with each line, gap or rule and returns to the top on a
 * new page. FitTable settles a table's font and columns, CellsOf pairs those columns with texts,
 * and the flow's line method places the cells. PaintPaper runs last, on the finished pages.
 */
#include "reports/paper.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <algorithm>

namespace reports {

QRectF ContentRect(const QPageLayout& layout, int dpi) {
  const QRectF full = layout.fullRectPixels(dpi);
  const QRectF printable = layout.paintRectPixels(dpi);  // in the full page's coordinates
  const double least = LeastMarginMm / 25.4 * dpi;
  const QRectF wanted = full.adjusted(least, least, -least, -least);
  // The intersection keeps the larger of the two margins on each side. The shift is needed because
  // the painter's origin is the corner of the printable area, not of the sheet.
  return wanted.intersected(printable).translated(-printable.topLeft());
}

QFont ReportFont(double points, bool bold) {
  QFont font(QStringLiteral("Arial"));
  font.setPointSizeF(points);
  font.setBold(bold);
  return font;
}

// One page exists from the start, so the first text has somewhere to go. The page heading does not
// run for it, since that happens in newPage.
PaperFlow::PaperFlow(QPaintDevice& device, const QRectF& content)
    : device_(&device), content_(content), y_(content.top()), pages_(1) {}

// There are 72 points to an inch, so 6 points at 600 dpi are 50 pixels.
double PaperFlow::pixels(double points) const { return points * device_->logicalDpiY() / 72.0; }

double PaperFlow::lineHeight(const QFont& font) const { return QFontMetricsF(font, device_).lineSpacing(); }

double PaperFlow::widthOf(const QString& text, const QFont& font) const {
  return QFontMetricsF(font, device_).horizontalAdvance(text);
}

void PaperFlow::line(const QFont& font, const std::vector<Cell>& cells) {
  double height = lineHeight(font);
  double ascent = QFontMetricsF(font, device_).ascent();
  // The tallest font is found before anything is placed, so that all cells share one baseline and
  // the page break allows for the full height.
  for (const Cell& cell : cells) {
    if (!cell.font) continue;
    const QFontMetricsF metrics(*cell.font, device_);
    height = std::max(height, metrics.lineSpacing());
    ascent = std::max(ascent, metrics.ascent());
  }
  // A line already at the top of a page stays there even when it is too tall, as a new page would
  // give it no more room. Lines of a heading never break the page.
  if (y_ + height > content_.bottom() && y_ > content_.top() && !inHeading_) newPage();
  const double baseline = y_ + ascent;
  for (const Cell& cell : cells) {
    const QFont& cellFont = cell.font ? *cell.font : font;
    const QFontMetricsF metrics(cellFont, device_);
    const QString text = metrics.elidedText(cell.text, Qt::ElideRight, cell.column.width);
    if (text.isEmpty()) continue;
    // Measured after cutting, so alignment follows the text as drawn. In a column at 100 that is
    // 80 wide, a text of 50 starts at 130 when right-aligned and at 115 when centred.
    const double width = metrics.horizontalAdvance(text);
    double x = cell.column.left;
    if (cell.column.align & Qt::AlignRight) x += cell.column.width - width;
    else if (cell.column.align & Qt::AlignHCenter) x += (cell.column.width - width) / 2;
    pages_.back().texts.push_back({QPointF(x, baseline), cellFont, text});
  }
  y_ += height;
}

void PaperFlow::gap(double points) { y_ += pixels(points); }

double PaperFlow::ruleHeight() const { return pixels(6); }

void PaperFlow::rule(bool dashed) {
  if (y_ + ruleHeight() > content_.bottom() && !inHeading_) newPage();
  const double y = y_ + ruleHeight() / 2;
  pages_.back().rules.push_back({QLineF(content_.left(), y, content_.right(), y), dashed});
  y_ += ruleHeight();
}

void PaperFlow::toFoot(double height) {
  const double target = content_.bottom() - height;
  if (y_ > target) newPage();
  // With the bottom at 1000 and a height of 100, a position of 400 moves down to 900, while 950
  // goes to a new page first. The maximum keeps a tall heading there from being overwritten.
  y_ = std::max(y_, target);
}

void PaperFlow::newPage() {
  pages_.emplace_back();
  y_ = content_.top();
  if (heading_ && !inHeading_) {
    // The flag stops the heading's own lines from breaking the page and running the heading again
    // without end.
    inHeading_ = true;
    heading_(*this);
    inHeading_ = false;
  }
}

FittedTable FitTable(const PaperFlow& flow, QFont font, double left, double width, double gap,
                     const std::vector<ColumnSpec>& specs, const ColumnTexts& texts) {
  const std::size_t n = specs.size();
  for (;;) {
    QFont bold = font;
    bold.setBold(true);
    const QFontMetricsF plainMetrics(font, &flow.device());
    const QFontMetricsF boldMetrics(bold, &flow.device());
    std::vector<double> least(n, 0);
    const auto widest = [&least](std::size_t c, const auto& columns, const QFontMetricsF& metrics) {
      if (c >= columns.size()) return;
      for (const QString& text : columns[c]) least[c] = std::max(least[c], metrics.horizontalAdvance(text));
    };
    // The test for no columns is needed because n is unsigned and n - 1 would wrap.
    double fixed = gap * static_cast<double>(n > 0 ? n - 1 : 0);
    int stretching = 0;
    for (std::size_t c = 0; c < n; ++c) {
      widest(c, texts.plain, plainMetrics);
      widest(c, texts.bold, boldMetrics);
      if (specs[c].mayCut && specs[c].most > 0) least[c] = std::min(least[c], specs[c].most);
      if (specs[c].stretches) ++stretching;
      else fixed += least[c];
    }
    // With a width of 500, gaps of 10 and three columns, two of them 60 and 80 wide, fixed is 160
    // and the stretching one gets 340.
    const double share = stretching ? (width - fixed) / stretching : 0;
    bool fits = fixed <= width;
    for (std::size_t c = 0; c < n; ++c)
      if (specs[c].stretches && !specs[c].mayCut && least[c] > share) fits = false;
    // At 5 points or less the table is accepted even if it does not fit, which is what ends the
    // loop.
    if (fits || font.pointSizeF() <= 5) {
      FittedTable table{font, {}};
      double x = left;
      for (std::size_t c = 0; c < n; ++c) {
        // The share is negative when the fixed columns alone exceed the width, so it is held at
        // zero.
        const double w = specs[c].stretches ? std::max(share, 0.0) : least[c];
        table.columns.push_back({x, w, specs[c].align});
        x += w + gap;
      }
      return table;
    }
    font.setPointSizeF(font.pointSizeF() - 0.5);
  }
}

std::vector<Cell> CellsOf(const std::vector<Column>& columns, const std::vector<QString>& texts) {
  std::vector<Cell> cells;
  for (std::size_t c = 0; c < columns.size() && c < texts.size(); ++c) cells.push_back({columns[c], texts[c], {}});
  return cells;
}

bool PaintPaper(const Paper& paper, QPainter& painter, QPagedPaintDevice& device, bool firstOnNewPage) {
  const double penWidth = device.logicalDpiY() * 0.5 / 72.0;  // half a point
  const QPen solid(Qt::black, penWidth);
  QPen dashed(Qt::black, penWidth, Qt::DashLine);
  for (std::size_t page = 0; page < paper.size(); ++page) {
    // Stops at the first page the device cannot start; the pages before it have been painted by
    // then.
    if ((page > 0 || firstOnNewPage) && !device.newPage()) return false;
    for (const PaperRule& rule : paper[page].rules) {
      painter.setPen(rule.dashed ? dashed : solid);
      painter.drawLine(rule.line);
    }
    // Text is drawn with the current pen, which the last rule may have left dashed.
    painter.setPen(solid);
    for (const PaperText& text : paper[page].texts) {
      painter.setFont(text.font);
      painter.drawText(text.at, text.text);
    }
  }
  return true;
}

}  // namespace reports
