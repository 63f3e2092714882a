// TabControl: the window's tab control.
//
// Disabling it means the user cannot change tabs (neither by a click on the tab bar nor by
// Ctrl+Tab), while the pages stay usable and selecting a tab by program still works: only
// the tab bar is disabled, and the keyboard switch is refused here. A click on a tab moves
// the focus to the tab bar before the tab changes, so the lost-focus handler of the field
// being left runs before the tab change handler.
#pragma once

#include <QTabWidget>

namespace app {

class TabControl : public QTabWidget {
  Q_OBJECT
 public:
  explicit TabControl(QWidget* parent = nullptr);

  void setUserChangesEnabled(bool enabled);
  bool userChangesEnabled() const noexcept { return userChangesEnabled_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool userChangesEnabled_ = true;
};

}  // namespace app
