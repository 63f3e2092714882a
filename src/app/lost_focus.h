// Lost-focus handlers for text fields.
//
// Every departure of the focus from a field runs its handler, changed or not (Qt's
// editingFinished fires only on a change). A message box or a menu opening is not the
// user leaving the field, so focus losses for those reasons are ignored. The gate lets the
// window switch every handler off while it closes: closing stores nothing.
#pragma once

#include <QLineEdit>
#include <functional>
#include <memory>

namespace app {

class FocusGate {
 public:
  bool open() const noexcept { return *open_; }
  void close() const noexcept { *open_ = false; }
  std::shared_ptr<bool> flag() const { return open_; }

  // Holds the gate shut while the program itself moves the focus (back to a field that
  // needs fixing, say), so that move runs no handler; restores it afterwards.
  class Suspend {
   public:
    explicit Suspend(const FocusGate& gate) : flag_(gate.open_), was_(*flag_) { *flag_ = false; }
    ~Suspend() { *flag_ = was_; }
    Suspend(const Suspend&) = delete;
    Suspend& operator=(const Suspend&) = delete;

   private:
    std::shared_ptr<bool> flag_;
    bool was_;
  };

 private:
  std::shared_ptr<bool> open_ = std::make_shared<bool>(true);
};

// Runs `handler` whenever `field` loses the focus to the user's move (Tab, a click on
// another control, a tab of the tab bar), while `gate` is open.
void OnLostFocus(QLineEdit* field, const FocusGate& gate, std::function<void()> handler);

// Runs `handler` on a mouse click in `field` (keyboard focus does not count).
void OnMouseClick(QLineEdit* field, std::function<void()> handler);

}  // namespace app
