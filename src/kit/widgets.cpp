/*
 * Creates the line edits, labels and buttons of the pages and gives groups of existing controls a
 * shared behaviour. New controls go to the given parent, which deletes them under Qt's ownership
 * rules, so callers keep plain pointers. The explanation of a disabled control stays current
 * through an event filter attached to that control.
 */
#include "kit/widgets.h"

#include <QEvent>
#include <QString>

namespace kit {
namespace {

// The control is also the QObject parent, so the filter is deleted with it and control_ needs no
// check.
class DisabledExplanation : public QObject {
 public:
  DisabledExplanation(QWidget* control, QString why) : QObject(control), control_(control), why_(std::move(why)) {
    // The control may be disabled already, and no EnabledChange would arrive for that state.
    update();
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == control_ && event->type() == QEvent::EnabledChange) update();
    // False passes the event on, so the control still handles its own change.
    return false;
  }

 private:
  void update() {
    const QString said = control_->isEnabled() ? QString() : why_;
    control_->setAccessibleDescription(said);
    control_->setToolTip(said);
  }
  QWidget* control_;
  QString why_;
};

}  // namespace

QLineEdit* MakeField(QWidget* parent, const char* name, const QString& accessibleName, int maxLength) {
  auto* field = new QLineEdit(parent);
  field->setObjectName(QString::fromLatin1(name));
  field->setAccessibleName(accessibleName);
  // Zero or less keeps Qt's default limit.
  if (maxLength > 0) field->setMaxLength(maxLength);
  return field;
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& caption, QWidget* buddy) {
  auto* label = new QLabel(caption, parent);
  label->setObjectName(QString::fromLatin1(name));
  if (buddy) label->setBuddy(buddy);
  return label;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(QString::fromLatin1(name));
  // Buttons take the focus when pressed, so a field's lost-focus handler runs before the
  // button's own action.
  button->setFocusPolicy(Qt::StrongFocus);
  // In a dialog, an auto-default button could be pressed by Enter typed in a field.
  button->setAutoDefault(false);
  return button;
}

void ShowComputed(std::initializer_list<QLineEdit*> fields) {
  for (QLineEdit* field : fields) {
    field->setReadOnly(true);
    field->setFocusPolicy(Qt::ClickFocus);
  }
}

void ExplainWhileDisabled(QWidget* control, const QString& why) {
  // Meant for one call per control: a second call adds another filter, and both write the same
  // description and tooltip.
  control->installEventFilter(new DisabledExplanation(control, why));
}

void AlignAsNumbers(std::initializer_list<QLineEdit*> fields) {
  for (QLineEdit* field : fields) field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void SetTabOrder(std::initializer_list<QWidget*> widgets) {
  // Widgets a, b, c give the pairs a-b and b-c; a list of one or none changes nothing.
  QWidget* previous = nullptr;
  for (QWidget* w : widgets) {
    if (previous) QWidget::setTabOrder(previous, w);
    previous = w;
  }
}

std::string Text(const QLineEdit* field) { return field->text().toStdString(); }

void SetText(QLineEdit* field, const std::string& utf8) { field->setText(QString::fromStdString(utf8)); }

}  // namespace kit
