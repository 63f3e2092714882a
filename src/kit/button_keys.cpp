#include "kit/button_keys.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QShortcutEvent>

namespace kit {
namespace {

class ButtonKeys : public QObject {
 public:
  explicit ButtonKeys(QWidget& window) : QObject(&window), window_(window) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* button = qobject_cast<QAbstractButton*>(watched);
    // Buttons of dialogs and message boxes (their own windows) keep their own keys.
    if (!button || button->window() != &window_ || !button->isEnabled()) return false;
    switch (event->type()) {
      case QEvent::KeyPress:
      case QEvent::KeyRelease: return enter(*button, *static_cast<QKeyEvent*>(event));
      case QEvent::Shortcut: return accessKey(*button, *static_cast<QShortcutEvent*>(event));
      default: return false;
    }
  }

 private:
  static bool enter(QAbstractButton& button, const QKeyEvent& key) {
    if (key.key() != Qt::Key_Return && key.key() != Qt::Key_Enter) return false;
    if ((key.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier || !button.hasFocus()) return false;
    // Once per press, as Space clicks once per release; the release is swallowed with it.
    if (key.type() == QEvent::KeyPress && !key.isAutoRepeat()) button.click();
    return true;
  }

  static bool accessKey(QAbstractButton& button, const QShortcutEvent& shortcut) {
    // A key two controls share only moves the focus between them (which the tabs avoid).
    if (shortcut.isAmbiguous() || button.focusPolicy() == Qt::NoFocus) return false;
    button.setFocus(Qt::ShortcutFocusReason);
    button.click();  // a press after a refusal does nothing (Page::onClick)
    return true;
  }

  QWidget& window_;
};

}  // namespace

void PressButtonsFromTheKeyboard(QWidget& window) { qApp->installEventFilter(new ButtonKeys(window)); }

}  // namespace kit
