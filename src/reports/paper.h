// Laying a report out on paper: texts and rules placed page by page in the paint device's
// pixels, before anything is painted, so that the layout can be checked and the painting
// stays a loop.
//
// - A report writes inside margins of at least 15 mm on every side (more where the
//   printer cannot print so close to the edge).
// - Texts sit in columns: each is cut with an ellipsis where it is wider than its column,
//   never drawn over the next one, and aligned in its column (amounts to the right).
// - Amount columns are never cut: they are as wide as their widest text, and a table
//   whose amounts do not fit the page is set in a smaller font.
// - A line that does not fit the page starts the next one, under the page's heading.
#pragma once

#include <QFont>
#include <QLineF>
#include <QPageLayout>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

class QPagedPaintDevice;
class QPainter;
class QPaintDevice;

namespace reports {

inline constexpr double LeastMarginMm = 15;

// A text on a page: `at` is the left end of its baseline.
struct PaperText {
  QPointF at;
  QFont font;
  QString text;
};
struct PaperRule {
  QLineF line;
  bool dashed = false;
};
struct PaperPage {
  std::vector<PaperText> texts;
  std::vector<PaperRule> rules;
};
using Paper = std::vector<PaperPage>;

// Where a report writes on a page of `layout` at `dpi`, in the coordinates a painter on
// the page has (0,0 at the top left corner of the printable area).
QRectF ContentRect(const QPageLayout& layout, int dpi);

// The font of the reports: Arial (Liberation Sans on Linux) at `points`.
QFont ReportFont(double points, bool bold = false);

struct Column {
  double left = 0;
  double width = 0;
  Qt::Alignment align = Qt::AlignLeft;
};

struct Cell {
  Column column;
  QString text;
  std::optional<QFont> font;  // the line's font when not given
};

class PaperFlow {
 public:
  PaperFlow(QPaintDevice& device, const QRectF& content);

  QPaintDevice& device() const { return *device_; }
  const QRectF& content() const { return content_; }
  double pixels(double points) const;
  double lineHeight(const QFont& font) const;
  // The width `text` takes in `font`.
  double widthOf(const QString& text, const QFont& font) const;

  // Runs at the top of every page after the first (a heading, the columns' headings).
  void setPageHeading(std::function<void(PaperFlow&)> heading) { heading_ = std::move(heading); }
  // One line of cells, as high as its tallest font; on the next page when it does not fit.
  void line(const QFont& font, const std::vector<Cell>& cells);
  void gap(double points);
  void rule(bool dashed = false);
  // The height a rule takes.
  double ruleHeight() const;
  // Moves down so that `height` is left at the foot of the page (to the next page when the
  // page is already past that).
  void toFoot(double height);
  void newPage();

  Paper take() { return std::move(pages_); }

 private:
  QPaintDevice* device_;
  QRectF content_;
  double y_;
  Paper pages_;
  std::function<void(PaperFlow&)> heading_;
  bool inHeading_ = false;
};

// How a table's column is fitted.
struct ColumnSpec {
  Qt::Alignment align = Qt::AlignLeft;
  bool stretches = false;  // shares the width the other columns leave
  bool mayCut = true;      // texts may be cut; amounts may not
  double most = 0;         // at most this many pixels wide when it may cut (0: no limit)
};

struct FittedTable {
  QFont font;
  std::vector<Column> columns;
};

// The texts of a table's columns, by column: those set in the table's font, and those set
// in its bold (headings, totals).
struct ColumnTexts {
  std::vector<std::vector<QString>> plain;
  std::vector<std::vector<QString>> bold;
};

// Columns across `width` from `left`, `gap` pixels apart: each column as wide as its widest
// text in `font`, capped by `most`; the stretching columns share what is left, equally.
// When a column that may not cut would not fit, the font gets smaller, half a point at a
// time down to 5 points.
FittedTable FitTable(const PaperFlow& flow, QFont font, double left, double width, double gap,
                     const std::vector<ColumnSpec>& specs, const ColumnTexts& texts);

// Cells of one line, one text per column.
std::vector<Cell> CellsOf(const std::vector<Column>& columns, const std::vector<QString>& texts);

// Paints `paper`: its first page on the device's current page when `firstOnNewPage` is
// false, else on a new one. False when the device could not start a page.
bool PaintPaper(const Paper& paper, QPainter& painter, QPagedPaintDevice& device, bool firstOnNewPage);

}  // namespace reports
