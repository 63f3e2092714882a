#include "window/tab_control.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QTabBar>

namespace window {

TabControl::TabControl(QWidget* parent) : QTabWidget(parent) {
  tabBar()->installEventFilter(this);
  // Every tab's title shows whole, with larger text too: the window keeps room for the
  // whole bar rather than hiding titles behind scroll arrows or cutting their words.
  setUsesScrollButtons(false);
  setElideMode(Qt::ElideNone);
}

void TabControl::setUserChangesEnabled(bool enabled) {
  userChangesEnabled_ = enabled;
  tabBar()->setEnabled(enabled);
}

void TabControl::keyPressEvent(QKeyEvent* event) {
  const bool switchKey = (event->modifiers() & Qt::ControlModifier) &&
                         (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab ||
                          event->key() == Qt::Key_PageUp || event->key() == Qt::Key_PageDown);
  if (switchKey && !userChangesEnabled_) {
    event->ignore();
    return;
  }
  if (switchKey && !leaveFieldForTabBar(Qt::TabFocusReason)) {
    event->accept();  // the field stays, and so does the tab
    return;
  }
  QTabWidget::keyPressEvent(event);
}

bool TabControl::eventFilter(QObject* watched, QEvent* event) {
  if (watched == tabBar() && event->type() == QEvent::MouseButtonPress && userChangesEnabled_) {
    const auto* press = static_cast<QMouseEvent*>(event);
    const int index = tabBar()->tabAt(press->position().toPoint());
    if (index >= 0 && index != currentIndex() && !leaveFieldForTabBar(Qt::MouseFocusReason)) return true;
  }
  return QTabWidget::eventFilter(watched, event);
}

bool TabControl::leaveFieldForTabBar(Qt::FocusReason reason) {
  tabBar()->setFocus(reason);
  return !(gate_ && gate_->focusSentBack(*window()));
}

}  // namespace window
