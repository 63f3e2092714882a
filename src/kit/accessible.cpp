#include "kit/accessible.h"

#include <QAccessibleWidget>
#include <QKeySequence>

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

// Asked with the most derived class name first, before Qt's own interfaces are.
QAccessibleInterface* Interface(const QString& className, QObject* object) {
  if (className == QLatin1String(CommandOption::staticMetaObject.className()))
    return new CommandOptionInterface(static_cast<CommandOption*>(object));
  if (className == QLatin1String(Separator::staticMetaObject.className()))
    return new QAccessibleWidget(static_cast<Separator*>(object), QAccessible::Separator);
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

void InstallAccessibleInterfaces() {
  static const bool installed = [] {
    QAccessible::installFactory(Interface);
    return true;
  }();
  (void)installed;
}

}  // namespace kit
