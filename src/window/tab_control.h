// TabControl: the window's tab control.
//
// Disabling it means the user cannot change tabs (neither by a click on the tab bar nor by
// Ctrl+Tab), while the pages stay usable and selecting a tab by program still works: only
// the tab bar is disabled, and the keyboard switch is refused here. A click on a tab moves
// the focus to the tab bar before the tab changes, so the lost-focus handler of the field
// being left runs before the tab change handler; when that field refuses to be left (it
// sends the focus back), the tab does not change.
#pragma once

#include <QTabWidget>

#include "kit/lost_focus.h"

namespace window {

class TabControl : public QTabWidget {
  Q_OBJECT
 public:
  explicit TabControl(QWidget* parent = nullptr);

  void setUserChangesEnabled(bool enabled);
  bool userChangesEnabled() const noexcept { return userChangesEnabled_; }
  // The window's focus gate, which tells whether leaving a field sent the focus back.
  void setFocusGate(const kit::FocusGate& gate) { gate_ = &gate; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Moves the focus to the tab bar, running the handler of the field being left; false
  // when that field refused and kept the focus.
  bool leaveFieldForTabBar(Qt::FocusReason reason);

  bool userChangesEnabled_ = true;
  const kit::FocusGate* gate_ = nullptr;
};

}  // namespace window
