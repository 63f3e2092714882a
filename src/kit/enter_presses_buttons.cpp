#include "kit/enter_presses_buttons.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>

namespace kit {
namespace {

class EnterPressesButtons : public QObject {
 public:
  explicit EnterPressesButtons(QWidget& window) : QObject(&window), window_(window) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
    auto* button = qobject_cast<QAbstractButton*>(watched);
    // Buttons of dialogs and message boxes (their own windows) keep their default button.
    if (!button || button->window() != &window_ || !button->hasFocus() || !button->isEnabled()) return false;
    // Once per press, as Space clicks once per release; the release is swallowed with it.
    if (event->type() == QEvent::KeyPress && !key->isAutoRepeat()) button->click();
    return true;
  }

 private:
  QWidget& window_;
};

}  // namespace

void PressFocusedButtonsWithEnter(QWidget& window) { qApp->installEventFilter(new EnterPressesButtons(window)); }

}  // namespace kit
