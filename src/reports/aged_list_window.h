// The window of the aged list: the list in a Grid, its lines built from the ledger when
// drawn (aged_lines.h) (Copy and Export to CSV in its context menu, as the schedule's),
// Print… and Close. It shows the list as it was aged for its date; "Aged Receivables…"
// reads it anew.
#pragma once

#include <QLabel>
#include <QPushButton>
#include <QString>
#include <memory>

#include "kit/grid.h"
#include "kit/page.h"
#include "reports/aged_lines.h"

namespace reports {

class AgedListWindow : public kit::Page {
  Q_OBJECT
 public:
  // A window of its own above `window`, closed with it.
  explicit AgedListWindow(kit::Shell& window);

  // Shows `lines`, as of the date written `asOfText`, replacing what was shown; the
  // company's name heads the printed list.
  void showList(std::shared_ptr<const AgedLines> lines, const QString& asOfText, const QString& companyName);

  void cmdAgedPrint_Click();

  QLabel* lblAsOf;
  kit::Grid* grdAgedList;
  QPushButton* cmdAgedPrint;
  QPushButton* cmdAgedClose;

 protected:
  // Closed, it lets go of the ledger: the next list is read anew anyway.
  void closeEvent(QCloseEvent* event) override;

 private:
  std::shared_ptr<const AgedLines> lines_;  // shown by the grid too
  QString asOfText_;
  QString companyName_;
};

}  // namespace reports
