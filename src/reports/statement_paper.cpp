/*
 * Lays a statement out from top to bottom on a PaperFlow, which LayOutStatement creates and whose
 * paper it takes at the end. Each helper adds its block where the one before it stopped, so the
 * order of the calls is the order on the page, and the slip comes last because it moves to the
 * foot. The account's lines and the aging go through FitTable, and their headings follow the font
 * size it settles on.
 */
#include "reports/statement_paper.h"

#include <QCoreApplication>
#include <algorithm>

namespace reports {
namespace {

// Free functions have no class whose tr() would supply a context, so it is named here;
// translations of these texts must be filed under "reports".
QString Tr(const char* text) { return QCoreApplication::translate("reports", text); }

constexpr double BodyPoints = 10;

struct Fonts {
  QFont body = ReportFont(BodyPoints);
  QFont bold = ReportFont(BodyPoints, true);
  QFont company = ReportFont(16, true);
  QFont title = ReportFont(20, true);
  QFont heading = ReportFont(9, true);
  QFont small = ReportFont(8);
};

// The letterhead beside "Statement", its date and the account number.
void Head(PaperFlow& flow, const Statement& s, const Fonts& fonts) {
  const QRectF& content = flow.content();
  const Column left{content.left(), content.width() * 0.6, Qt::AlignLeft};
  // The two widths add up to the whole content width, so the right-aligned texts end at the right
  // margin.
  const Column right{content.left() + content.width() * 0.6, content.width() * 0.4, Qt::AlignRight};
  const QStringList rightTexts = {Tr("Statement"), Tr("Statement date: %1").arg(s.date),
                                  Tr("Account number: %1").arg(s.account)};
  // Empty company fields can leave the letterhead with fewer than three rows. The loop runs to the
  // longer side, so the date and the account number are printed even without any letterhead.
  const qsizetype rows = std::max(s.letterhead.size(), rightTexts.size());
  for (qsizetype r = 0; r < rows; ++r) {
    std::vector<Cell> cells;
    // The large font goes to the first row present, not to the name as such: when the company name
    // is empty, the address moves up and takes it.
    if (r < s.letterhead.size()) cells.push_back({left, s.letterhead[r], r == 0 ? fonts.company : fonts.body});
    if (r < rightTexts.size()) cells.push_back({right, rightTexts[r], r == 0 ? fonts.title : fonts.body});
    flow.line(fonts.body, cells);
  }
}

void Customer(PaperFlow& flow, const Statement& s, const Fonts& fonts) {
  const Column whole{flow.content().left(), flow.content().width(), Qt::AlignLeft};
  flow.line(fonts.bold, {{whole, s.customerName, {}}});
  for (const QString& line : s.customerAddress) flow.line(fonts.body, {{whole, line, {}}});
}

// The lines, the amount due and the aging.
void Lines(PaperFlow& flow, const Statement& s, const Fonts& fonts) {
  const QRectF& content = flow.content();
  const std::vector<QString> headings = {Tr("Date"), Tr("Description"), Tr("Charges"), Tr("Payments"), Tr("Balance")};
  // There must be one entry for each heading, as the loop below writes by index. Entry 1 stays
  // empty: the descriptions are not handed to FitTable, so a long one has no influence on the fit.
  ColumnTexts texts{std::vector<std::vector<QString>>(headings.size()), {}};
  for (const StatementLine& line : s.lines) {
    texts.plain[0].push_back(line.date);
    texts.plain[2].push_back(line.charge);
    texts.plain[3].push_back(line.payment);
    texts.plain[4].push_back(line.balance);
  }
  for (const QString& heading : headings) texts.bold.push_back({heading});
  // The amount due is printed in bold under the balances, so it is handed over as a bold text of
  // that column; left out, it could turn out wider than the column.
  texts.bold[4].push_back(s.amountDue);
  const double gap = flow.pixels(12);
  // One spec for each heading, in the same order as the headings, the measured texts and the cells
  // of each line.
  const std::vector<ColumnSpec> specs = {{Qt::AlignLeft, false, true, flow.pixels(80)},
                                         {Qt::AlignLeft, true, true, 0},
                                         {Qt::AlignRight, false, false, 0},
                                         {Qt::AlignRight, false, false, 0},
                                         {Qt::AlignRight, false, false, 0}};
  const FittedTable table = FitTable(flow, fonts.body, content.left(), content.width(), gap, specs, texts);
  QFont heading = fonts.heading;
  // Headings may be smaller than the lines but not larger: with a table font of 10 points they
  // stay at 9, with one of 8 they go down to 8.
  heading.setPointSizeF(std::min(heading.pointSizeF(), table.font.pointSizeF()));

  const auto headingRow = [&](PaperFlow& f) {
    f.line(heading, CellsOf(table.columns, headings));
    f.rule();
  };
  // The function refers to locals of this one, among them the fonts and the fitted columns, so it
  // must not stay set after Lines returns.
  flow.setPageHeading([&](PaperFlow& f) {
    const Column whole{content.left(), content.width(), Qt::AlignLeft};
    f.line(fonts.bold, {{whole, Tr("Statement for %1, account number %2, continued").arg(s.customerName, s.account), {}}});
    f.gap(6);
    headingRow(f);
  });
  // The first page gets the column headings alone, without the "continued" line that the page
  // heading puts above them.
  headingRow(flow);
  for (const StatementLine& line : s.lines) {
    flow.line(table.font, CellsOf(table.columns, {line.date, line.description, line.charge, line.payment, line.balance}));
  }
  flow.rule();
  QFont due = fonts.bold;
  // The bold amount takes the size of the table font, so that it suits the column fitted for it.
  due.setPointSizeF(table.font.pointSizeF());
  // The label may use all the width up to the Balance column, across the columns that are empty in
  // this row.
  const Column label{content.left(), table.columns[4].left - content.left(), Qt::AlignLeft};
  flow.line(due, {{label, Tr("Amount due"), {}}, {table.columns[4], s.amountDue, {}}});
  // Removed before the locals it refers to go out of scope. It also keeps the headings of the
  // account's lines from appearing above an aging or a slip that falls on a new page.
  flow.setPageHeading({});
}

void Aging(PaperFlow& flow, const Statement& s, const Fonts& fonts) {
  const QRectF& content = flow.content();
  const Column whole{content.left(), content.width(), Qt::AlignLeft};
  flow.line(fonts.bold, {{whole, Tr("Aging of the amount due"), {}}});
  std::vector<QString> headings, amounts;
  ColumnTexts texts;
  for (int b = 0; b < BucketCount; ++b) {
    headings.push_back(BucketHeading(b));
    amounts.push_back(s.aging[b]);
    // Each bucket is a column of its own with one amount and one heading, so the outer vectors
    // grow by one entry for each bucket.
    texts.plain.push_back({amounts.back()});
    texts.bold.push_back({headings.back()});
  }
  const std::vector<ColumnSpec> specs(BucketCount, ColumnSpec{Qt::AlignRight, true, false, 0});
  const FittedTable table = FitTable(flow, fonts.body, content.left(), content.width(), flow.pixels(12), specs, texts);
  QFont heading = fonts.heading;
  heading.setPointSizeF(std::min(heading.pointSizeF(), table.font.pointSizeF()));
  flow.line(heading, CellsOf(table.columns, headings));
  flow.line(table.font, CellsOf(table.columns, amounts));
}

// The remittance slip, at the foot of the page.
void Slip(PaperFlow& flow, const Statement& s, const Fonts& fonts) {
  const QRectF& content = flow.content();
  const Column whole{content.left(), content.width(), Qt::AlignLeft};
  // The left part holds a name of 30 capitals whole.
  const Column left{content.left(), content.width() * 0.62, Qt::AlignLeft};
  const Column right{content.left() + content.width() * 0.62, content.width() * 0.38, Qt::AlignRight};
  // The sum of exactly what is written below: the dashed rule, the small line, the gap of 6, the
  // bold row and the body row. A row added to the slip must be added here as well, or the slip
  // starts too low to fit.
  const double height = flow.ruleHeight() + flow.lineHeight(fonts.small) + flow.pixels(6) +
                        flow.lineHeight(fonts.bold) + flow.lineHeight(fonts.body);
  flow.toFoot(height);
  flow.rule(/*dashed=*/true);
  flow.line(fonts.small, {{whole, Tr("Please return this part with your payment."), {}}});
  flow.gap(6);
  flow.line(fonts.bold, {{left, s.customerName, {}}, {right, Tr("Account number: %1").arg(s.account), fonts.body}});
  flow.line(fonts.body, {{left, Tr("Amount due: %1").arg(s.amountDue), {}},
                         {right, Tr("Amount enclosed: ________________"), {}}});
}

}  // namespace

Paper LayOutStatement(const Statement& statement, QPaintDevice& device, const QRectF& content) {
  const Fonts fonts;
  PaperFlow flow(device, content);
  Head(flow, statement, fonts);
  flow.gap(18);
  Customer(flow, statement, fonts);
  flow.gap(12);
  const Column whole{content.left(), content.width(), Qt::AlignLeft};
  flow.line(fonts.body, {{whole, Tr("Balance forward (for your information, not part of the amount due): %1")
                                     .arg(statement.balanceForward),
                          {}}});
  flow.gap(12);
  Lines(flow, statement, fonts);
  flow.gap(18);
  Aging(flow, statement, fonts);
  Slip(flow, statement, fonts);
  return flow.take();
}

}  // namespace reports
