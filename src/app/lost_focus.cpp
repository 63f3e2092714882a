/*
 * Watches text fields through event filters, so that plain QLineEdits need no subclass. Each
 * filter is a child of its field and is deleted with it. The handler runs before the field itself
 * sees the event, which is then passed on as usual.
 */
#include "app/lost_focus.h"

#include <QEvent>
#include <QFocusEvent>
#include <QMouseEvent>
#include <QObject>

namespace app {
namespace {

class LostFocusFilter : public QObject {
 public:
  LostFocusFilter(QObject* parent, std::shared_ptr<bool> gate, std::function<void()> handler)
      : QObject(parent), gate_(std::move(gate)), handler_(std::move(handler)) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    // The gate is read at each event, so closing it also silences filters installed earlier.
    if (event->type() == QEvent::FocusOut && *gate_) {
      const auto reason = static_cast<QFocusEvent*>(event)->reason();
      if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) handler_();
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  // Shared ownership keeps the flag readable even if the FocusGate is destroyed before the field.
  std::shared_ptr<bool> gate_;
  std::function<void()> handler_;
};

class MouseClickFilter : public QObject {
 public:
  MouseClickFilter(QObject* parent, std::function<void()> handler) : QObject(parent), handler_(std::move(handler)) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    // The handler runs on release, not on press.
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
      handler_();
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<void()> handler_;
};

}  // namespace

void OnLostFocus(QLineEdit* field, const FocusGate& gate, std::function<void()> handler) {
  field->installEventFilter(new LostFocusFilter(field, gate.flag(), std::move(handler)));
}

void OnMouseClick(QLineEdit* field, std::function<void()> handler) {
  field->installEventFilter(new MouseClickFilter(field, std::move(handler)));
}

}  // namespace app
