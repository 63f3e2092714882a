// Page: what every tab page shares: the window, its state and its Ui, and the two ways
// handlers are wired to controls. Wired handlers run guarded: an error they leave
// unhandled is shown and ends the handler, never the program.
#pragma once

#include <QWidget>
#include <functional>

#include "app/form_state.h"
#include "app/ui.h"

class QAbstractButton;
class QLineEdit;

namespace app {

class frmAR;

class Page : public QWidget {
  Q_OBJECT
 public:
  explicit Page(frmAR& window);

  frmAR& window() noexcept { return window_; }
  FormState& state() noexcept;
  Ui& ui() noexcept;

 protected:
  void onClick(QAbstractButton* button, std::function<void()> handler);
  void onLostFocus(QLineEdit* field, std::function<void()> handler);
  void onMouseClick(QLineEdit* field, std::function<void()> handler);
  // Runs a handler body guarded, for calls that do not come from a control.
  bool guarded(const std::function<void()>& body);
  // Runs a step that stores the record on screen. A field that cannot be stored is
  // reported (message, focus back into it) and the step returns false: the caller stays.
  bool tryStoring(const std::function<void()>& step);

 private:
  frmAR& window_;
};

}  // namespace app
