// The window of the aged list: the list in a Grid, its lines built when drawn (aged_lines.h) (Copy and Export to CSV in its context
// menu, as the schedule's), Print… and Close. It shows the list as it was read for its
// date; "Aged Receivables…" reads it anew.
#pragma once

#include <QLabel>
#include <QPushButton>
#include <QString>
#include <memory>

#include "kit/grid.h"
#include "kit/page.h"
#include "reports/aged_list.h"

namespace reports {

class AgedListWindow : public kit::Page {
  Q_OBJECT
 public:
  // A window of its own above `window`, closed with it.
  explicit AgedListWindow(kit::Shell& window);

  // Shows `list`, as of the date written `asOfText`, replacing what was shown; the
  // company's name heads the printed list.
  void showList(AgedList list, const QString& asOfText, const QString& companyName);
  const AgedList& list() const noexcept { return *list_; }

  void cmdAgedPrint_Click();

  QLabel* lblAsOf;
  kit::Grid* grdAgedList;
  QPushButton* cmdAgedPrint;
  QPushButton* cmdAgedClose;

 private:
  std::shared_ptr<const AgedList> list_ = std::make_shared<const AgedList>();  // shown by the grid too
  QString asOfText_;
  QString companyName_;
};

}  // namespace reports
