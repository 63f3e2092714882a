// Controls whose kind a screen reader would otherwise be told wrongly, each with the
// accessible interface that tells it right.
#pragma once

#include <QFrame>
#include <QGroupBox>
#include <QRadioButton>

namespace kit {

// An option button that is a command: chosen, it acts, and its choice is cleared again,
// so it is not exclusive with its neighbours (Tab reaches each). Qt would announce such a
// button as a check box; this one is heard as the option (radio) button it is.
class CommandOption : public QRadioButton {
  Q_OBJECT
 public:
  CommandOption(const QString& caption, QWidget* parent);
};

// A drawn line between two parts of a page: heard as a separator, not as an empty frame.
class Separator : public QFrame {
  Q_OBJECT
 public:
  explicit Separator(QWidget* parent);
};

// A titled frame around option buttons whose caption's access key reaches the first of
// them that is available. (Qt's own frame sends the focus to the first option even when it
// is unavailable, and the key then does nothing.)
class OptionFrame : public QGroupBox {
  Q_OBJECT
 public:
  OptionFrame(const QString& caption, QWidget* parent) : QGroupBox(caption, parent) {}

 protected:
  bool event(QEvent* event) override;
};

// Makes the interfaces above known, and the program's own at the top of the tree, which
// lists an open popup (a context menu) among its children. Once per program, after the
// QApplication is made; later calls do nothing.
void InstallAccessibleInterfaces();

}  // namespace kit
