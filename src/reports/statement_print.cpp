/*
 * Builds, lays out and paints one statement after the other, so the paper of only one account is
 * held at a time. The content rectangle is worked out once and serves every account.
 */
#include "reports/statement_print.h"

#include <QPagedPaintDevice>

#include "reports/paper.h"
#include "reports/statement_paper.h"

namespace reports {

Painted PaintStatements(QPainter& painter, QPagedPaintDevice& device, const std::vector<NumberedAccount>& accounts,
                     const StatementSetting& setting, kit::Progress* progress) {
  const QRectF content = ContentRect(device.pageLayout(), device.logicalDpiX());
  for (std::size_t i = 0; i < accounts.size(); ++i) {
    const Statement statement = BuildStatement(accounts[i].number, accounts[i].account, setting);
    if (!PaintPaper(LayOutStatement(statement, device, content), painter, device, /*firstOnNewPage=*/i > 0))
      return Painted::DeviceFailed;
    // Progress moves on after painting, so a cancelled job keeps the accounts painted so far.
    if (progress && !progress->advance(static_cast<int>(i + 1))) return Painted::Cancelled;
  }
  return Painted::All;
}

}  // namespace reports
