/*
 * Watches line edits through event filters and runs a handler when the focus leaves, when the left
 * button is released, or when the keyboard brings the focus in. Each filter is a child of its
 * field and so is destroyed with it. The lost-focus filters and the gate share one state: sending
 * the focus back records the field there, and later checks compare it with the window's focus
 * widget to decide whether a move may go on.
 */
#include "kit/lost_focus.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QMouseEvent>
#include <QObject>
#include <QWidget>

namespace kit {
namespace {

class LostFocusFilter : public QObject {
 public:
  LostFocusFilter(QLineEdit* field, std::shared_ptr<FocusShared> shared, std::function<void()> handler)
      : QObject(field), field_(field), shared_(std::move(shared)), handler_(std::move(handler)) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::FocusOut && watched == field_ && !delivering_) {
      const auto reason = static_cast<QFocusEvent*>(event)->reason();
      if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
        // The field finishes its own focus-out first (it drops its selection), so that a
        // handler that sends the focus back leaves the field as it put it.
        delivering_ = true;
        // sendEvent passes through the event filters again, this one included. With delivering_
        // set, that nested call falls through to the base class and the event reaches the field
        // instead of recursing.
        QCoreApplication::sendEvent(field_, event);
        delivering_ = false;
        leave();
        // The field has already had the event; returning true stops Qt from delivering it a second
        // time.
        return true;
      }
    }
    return QObject::eventFilter(watched, event);
  }

  // One departure from the field: an earlier refusal is over, and the handler may refuse
  // again.
  void leave() {
    if (!shared_->open) return;
    // Cleared before the handler runs, so a departure that is now accepted does not still look
    // refused to focusSentBack.
    if (shared_->sentBack == field_) shared_->sentBack = nullptr;
    handler_();
  }

 private:
  QLineEdit* field_;
  bool delivering_ = false;
  std::shared_ptr<FocusShared> shared_;
  std::function<void()> handler_;
};

class MouseClickFilter : public QObject {
 public:
  MouseClickFilter(QObject* parent, std::function<void()> handler) : QObject(parent), handler_(std::move(handler)) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
      handler_();
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<void()> handler_;
};

class KeyboardFocusFilter : public QObject {
 public:
  KeyboardFocusFilter(QObject* parent, std::function<void()> handler) : QObject(parent), handler_(std::move(handler)) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::FocusIn) {
      const auto reason = static_cast<QFocusEvent*>(event)->reason();
      if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason)
        handler_();
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<void()> handler_;
};

}  // namespace

void FocusGate::sendFocusBack(QLineEdit* field) const {
  shared_->sentBack = field;
  const Suspend quiet(*this);
  // The shut gate silences only lost-focus handlers. OtherFocusReason is not among the reasons
  // KeyboardFocusFilter accepts, so those handlers stay quiet too.
  field->setFocus(Qt::OtherFocusReason);
  field->selectAll();
}

bool FocusGate::focusSentBack(const QWidget& window) const {
  const QLineEdit* field = shared_->sentBack;
  // sentBack can outlast the refusal, so it counts only while the focus is still in that field.
  return field && window.focusWidget() == field;
}

bool FocusGate::leaveFocusedField(const QWidget& window) const {
  auto* field = qobject_cast<QLineEdit*>(window.focusWidget());
  if (!field) return true;
  for (QObject* child : field->children()) {
    // The filter class has no Q_OBJECT macro, so dynamic_cast is needed to tell it from the
    // field's other children.
    if (auto* filter = dynamic_cast<LostFocusFilter*>(child)) {
      filter->leave();
      return !focusSentBack(window);
    }
  }
  return true;  // a field without a handler can always be left
}

void OnLostFocus(QLineEdit* field, const FocusGate& gate, std::function<void()> handler) {
  field->installEventFilter(new LostFocusFilter(field, gate.shared(), std::move(handler)));
}

void OnMouseClick(QLineEdit* field, std::function<void()> handler) {
  field->installEventFilter(new MouseClickFilter(field, std::move(handler)));
}

void OnKeyboardFocus(QLineEdit* field, std::function<void()> handler) {
  field->installEventFilter(new KeyboardFocusFilter(field, std::move(handler)));
}

}  // namespace kit
