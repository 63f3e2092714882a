/*
 * Lays the aged list out in stages that depend on each other. All cells are first turned into
 * text, the columns and the font are fitted to those texts, and the lines then flow onto pages.
 * The page numbers come last, because the number of pages is known only when the flow has ended.
 */
#include "reports/aged_list_paper.h"

#include <QCoreApplication>

namespace reports {

Paper LayOutAgedList(const AgedList& list, const QString& companyName, const QString& asOfText,
                     const money::MoneyLocale& locale, QPaintDevice& device, const QRectF& content) {
  const QFont title = ReportFont(14, true);
  const QFont body = ReportFont(9);
  const QFont bold = ReportFont(9, true);
  const QFont small = ReportFont(8);

  // The foot of each page keeps a line for its number.
  const double footHeight = PaperFlow(device, content).lineHeight(small);
  QRectF above = content;
  // The flow ends 6 pixels above the foot, so no row can run into the page number.
  above.setBottom(content.bottom() - footHeight - PaperFlow(device, content).pixels(6));
  PaperFlow flow(device, above);

  std::vector<QString> headings, totals;
  // The plain texts start with one empty list per column because rows add to them by column index;
  // the bold ones are pushed in column order.
  ColumnTexts texts{std::vector<std::vector<QString>>(AgedColumnCount), {}};
  for (int c = 0; c < AgedColumnCount; ++c) {
    headings.push_back(AgedHeading(c));
    totals.push_back(AgedTotalCell(list, c, locale));
    texts.bold.push_back({headings.back(), totals.back()});
  }
  std::vector<std::vector<QString>> rows;
  rows.reserve(list.rows.size());
  for (const AgedRow& row : list.rows) {
    std::vector<QString> cells;
    for (int c = 0; c < AgedColumnCount; ++c) {
      cells.push_back(AgedCell(row, c, locale));
      if (c != 1) texts.plain[c].push_back(cells.back());  // the name column stretches and cuts
    }
    rows.push_back(std::move(cells));
  }
  std::vector<ColumnSpec> specs(AgedColumnCount, ColumnSpec{Qt::AlignRight, false, false, 0});
  specs[0] = {Qt::AlignLeft, false, false, 0};
  specs[1] = {Qt::AlignLeft, true, true, 0};
  const FittedTable table = FitTable(flow, body, above.left(), above.width(), flow.pixels(8), specs, texts);
  // Headings and totals take the size the fit arrived at, since their bold texts were measured for
  // the same columns as the rows.
  QFont headingFont = bold;
  headingFont.setPointSizeF(table.font.pointSizeF());

  const Column left{above.left(), above.width() * 0.5, Qt::AlignLeft};
  const Column right{above.left() + above.width() * 0.5, above.width() * 0.5, Qt::AlignRight};
  const QString titleText = QCoreApplication::translate("reports", "Aged Receivables");
  const QString asOf = QCoreApplication::translate("reports", "as of %1").arg(asOfText);
  flow.line(title, {{left, titleText, {}}, {right, companyName, bold}});
  flow.line(body, {{left, asOf, {}}});
  flow.gap(12);
  const auto headingRow = [&](PaperFlow& f) {
    f.line(headingFont, CellsOf(table.columns, headings));
    f.rule();
  };
  // The first page has the large title above, so its column headings are written directly. The
  // page heading set next gives the following pages a shorter title line with the same headings.
  headingRow(flow);
  flow.setPageHeading([&](PaperFlow& f) {
    f.line(bold, {{left, titleText + QLatin1Char(' ') + asOf, {}}, {right, companyName, {}}});
    f.gap(6);
    headingRow(f);
  });
  for (const std::vector<QString>& row : rows) flow.line(table.font, CellsOf(table.columns, row));
  flow.rule();
  // The totals go through the flow like any row; with no accounts listed they stand right below
  // the headings.
  flow.line(headingFont, CellsOf(table.columns, totals));

  Paper paper = flow.take();
  const int pages = static_cast<int>(paper.size());
  for (int n = 0; n < pages; ++n) {
    // Each page's number at its foot, below the flow's area.
    PaperFlow foot(device, QRectF(content.left(), content.bottom() - footHeight, content.width(), footHeight));
    foot.line(small, {{{content.left(), content.width(), Qt::AlignHCenter},
                       QCoreApplication::translate("reports", "Page %1 of %2").arg(n + 1).arg(pages),
                       {}}});
    // Each foot is a small flow of its own with a single line, whose one text is moved onto page
    // n. Of 3 pages, n = 0 gets "Page 1 of 3".
    Paper number = foot.take();
    paper[n].texts.push_back(number.front().texts.front());
  }
  return paper;
}

}  // namespace reports
