#include "window/tab_control.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTabBar>

namespace window {

TabControl::TabControl(QWidget* parent) : QTabWidget(parent) {
  tabBar()->installEventFilter(this);
  // Every tab's title shows whole, with larger text too: the window keeps room for the
  // whole bar rather than hiding titles behind scroll arrows or cutting their words.
  setUsesScrollButtons(false);
  setElideMode(Qt::ElideNone);
  // Connected before anyone else's handler of the change: the page entered is built
  // before it is prepared.
  connect(this, &QTabWidget::currentChanged, this, [this](int index) { widget(index); });
}

void TabControl::addPageTab(std::function<QWidget*()> build, const QString& title) {
  // Registered once added: the first tab added becomes current, and its stand-in stays
  // until the window shows a tab of its choosing.
  const int index = addTab(new QWidget, title);
  unbuilt_.resize(static_cast<std::size_t>(count()));
  unbuilt_[static_cast<std::size_t>(index)] = std::move(build);
}

bool TabControl::isPageBuilt(int index) const {
  return index >= 0 && index < count() &&
         (static_cast<std::size_t>(index) >= unbuilt_.size() || !unbuilt_[static_cast<std::size_t>(index)]);
}

QWidget* TabControl::widget(int index) {
  if (index >= 0 && index < count() && !isPageBuilt(index)) {
    // Taken first: building one page may ask for another (a journal posts to the ledger).
    const auto build = std::move(unbuilt_[static_cast<std::size_t>(index)]);
    unbuilt_[static_cast<std::size_t>(index)] = nullptr;
    placePage(index, build());
  }
  return QTabWidget::widget(index);
}

void TabControl::placePage(int index, QWidget* page) {
  auto* stack = findChild<QStackedWidget*>(QString(), Qt::FindDirectChildrenOnly);
  QWidget* standIn = QTabWidget::widget(index);
  // QTabWidget drops the tab of a page that leaves its stack: the stack says nothing of
  // the exchange, and the tab stays as it is.
  const QSignalBlocker quiet(stack);
  stack->insertWidget(index, page);
  if (stack->currentWidget() == standIn) stack->setCurrentWidget(page);
  stack->removeWidget(standIn);
  delete standIn;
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
