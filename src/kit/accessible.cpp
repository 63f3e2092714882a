#include "kit/accessible.h"

#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QApplication>
#include <QKeySequence>
#include <QShortcutEvent>
#include <QWidget>

namespace kit {
namespace {

// The caption as it is read: "&Yes" is "Yes", "R&&D" is "R&D".
QString Spoken(const QString& caption) {
  QString out;
  for (qsizetype i = 0; i < caption.size(); ++i) {
    if (caption[i] == QLatin1Char('&') && i + 1 < caption.size()) ++i;
    out += caption[i];
  }
  return out;
}

class CommandOptionInterface : public QAccessibleWidget {
 public:
  explicit CommandOptionInterface(QRadioButton* option) : QAccessibleWidget(option, QAccessible::RadioButton) {}

  QString text(QAccessible::Text t) const override {
    const QString caption = option()->text();
    if (t == QAccessible::Name && option()->accessibleName().isEmpty()) return Spoken(caption);
    if (t == QAccessible::Accelerator) return QKeySequence::mnemonic(caption).toString(QKeySequence::NativeText);
    return QAccessibleWidget::text(t);
  }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.checkable = true;
    s.checked = option()->isChecked();
    return s;
  }
  QStringList actionNames() const override { return {pressAction()}; }
  void doAction(const QString& action) override {
    if (action == pressAction()) option()->click();
  }

 private:
  QRadioButton* option() const { return static_cast<QRadioButton*>(widget()); }
};

// The popup windows open now (a context menu, a list dropped down), in a steady order.
QWidgetList OpenPopups() {
  QWidgetList open;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->windowType() == Qt::Popup && w->isVisible()) open.push_back(w);
  return open;
}

// The program at the top of the tree. Qt lists only the windows as its children and leaves
// popups out, so a screen reader walking down from the program never met an open context
// menu; here each open popup follows the windows for as long as it is shown.
class ApplicationInterface : public QAccessibleApplication {
 public:
  int childCount() const override { return QAccessibleApplication::childCount() + OpenPopups().size(); }
  QAccessibleInterface* child(int index) const override {
    const int windows = QAccessibleApplication::childCount();
    if (index < windows) return QAccessibleApplication::child(index);
    const QWidgetList popups = OpenPopups();
    return index - windows < popups.size() ? QAccessible::queryAccessibleInterface(popups[index - windows]) : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    const int window = QAccessibleApplication::indexOfChild(child);
    if (window >= 0 || !child) return window;
    const int popup = OpenPopups().indexOf(qobject_cast<QWidget*>(child->object()));
    return popup < 0 ? -1 : QAccessibleApplication::childCount() + popup;
  }
};

// Tells the accessibility bus that the program gained a child when a popup opens and lost
// it when the popup closes, so that a screen reader holding the program's children learns
// of the menu.
class PopupWatcher : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const bool shown = event->type() == QEvent::Show;
    if ((shown || event->type() == QEvent::Hide) && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->windowType() == Qt::Popup) {
      QAccessibleEvent change(watched, shown ? QAccessible::ObjectCreated : QAccessible::ObjectDestroyed);
      QAccessible::updateAccessibility(&change);
    }
    return false;
  }
};

// Asked with the most derived class name first, before Qt's own interfaces are.
QAccessibleInterface* Interface(const QString& className, QObject* object) {
  if (className == QLatin1String(CommandOption::staticMetaObject.className()))
    return new CommandOptionInterface(static_cast<CommandOption*>(object));
  if (className == QLatin1String(Separator::staticMetaObject.className()))
    return new QAccessibleWidget(static_cast<Separator*>(object), QAccessible::Separator);
  if (className == QLatin1String(QApplication::staticMetaObject.className()) && object == qApp)
    return new ApplicationInterface;
  return nullptr;
}

}  // namespace

CommandOption::CommandOption(const QString& caption, QWidget* parent) : QRadioButton(caption, parent) {
  setAutoExclusive(false);
}

Separator::Separator(QWidget* parent) : QFrame(parent) {
  setFrameShape(QFrame::HLine);
  setFrameShadow(QFrame::Sunken);
}

bool OptionFrame::event(QEvent* event) {
  if (event->type() == QEvent::Shortcut &&
      static_cast<QShortcutEvent*>(event)->key() == QKeySequence::mnemonic(title())) {
    // In the Tab order, which is the order the options are read in.
    for (QWidget* w = nextInFocusChain(); w != this; w = w->nextInFocusChain()) {
      if (isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(this) && w->isEnabled()) {
        w->setFocus(Qt::ShortcutFocusReason);
        break;
      }
    }
    return true;
  }
  return QGroupBox::event(event);
}

void InstallAccessibleInterfaces() {
  static const bool installed = [] {
    QAccessible::installFactory(Interface);
    if (qApp) qApp->installEventFilter(new PopupWatcher(qApp));
    return true;
  }();
  (void)installed;
}

}  // namespace kit
