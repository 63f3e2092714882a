// Lost-focus handlers for text fields, and the one rule for a field that cannot be left.
//
// Every departure of the focus from a field runs its handler, changed or not (Qt's
// editingFinished fires only on a change). A message box or a menu opening is not the
// user leaving the field, so focus losses for those reasons are ignored. The gate lets the
// window switch every handler off while it closes: closing stores nothing.
//
// A field whose text cannot be stored gets the focus back ("sent back"), and the move that
// was leaving it does not act: a clicked button, a clicked tab, Ctrl+Tab and the Files
// menu's open commands each look whether their departure sent the focus back before they
// act. So the tab stays, the command does not run, the button does nothing, whatever order
// the window system delivers the focus events in.
#pragma once

#include <QLineEdit>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

class QWidget;

namespace kit {

// A field that refused to be left, or a handler that failed, while the window itself
// asked for the departure (Exit): the field (none for a failed handler) and the message
// that would have been shown.
struct Refusal {
  QPointer<QLineEdit> field;
  QString message;
};

// What the window's focus handling shares between the gate and the field filters.
struct FocusShared {
  bool open = true;
  QPointer<QLineEdit> sentBack;  // the field the last refusal sent the focus back to
  bool collecting = false;
  std::optional<Refusal> collected;  // the first refusal met while collecting
};

class FocusGate {
 public:
  bool open() const noexcept { return shared_->open; }
  void close() const noexcept { shared_->open = false; }

  // Holds the gate shut while the program itself moves the focus (back to a field that
  // needs fixing, say), so that move runs no handler; restores it afterwards.
  class Suspend {
   public:
    explicit Suspend(const FocusGate& gate) : shared_(gate.shared_), was_(shared_->open) { shared_->open = false; }
    ~Suspend() { shared_->open = was_; }
    Suspend(const Suspend&) = delete;
    Suspend& operator=(const Suspend&) = delete;

   private:
    std::shared_ptr<FocusShared> shared_;
    bool was_;
  };

  // While a Collect lives, a refusal is not shown to the user but kept for the one who
  // asked for the departure: Exit shows it once, with a question of its own.
  class Collect {
   public:
    explicit Collect(const FocusGate& gate) : shared_(gate.shared_), was_(shared_->collecting) {
      shared_->collecting = true;
      shared_->collected.reset();
    }
    ~Collect() { shared_->collecting = was_; }
    Collect(const Collect&) = delete;
    Collect& operator=(const Collect&) = delete;
    std::optional<Refusal> take() { return std::exchange(shared_->collected, std::nullopt); }

   private:
    std::shared_ptr<FocusShared> shared_;
    bool was_;
  };
  bool collecting() const noexcept { return shared_->collecting; }
  // Keeps `refusal` for the Collect under way (the first one only).
  void collect(Refusal refusal) const {
    if (!shared_->collected) shared_->collected = std::move(refusal);
  }

  // Puts the focus back into `field`, whose text could not be stored, with its text
  // selected, without running any handler on the way.
  void sendFocusBack(QLineEdit* field) const;
  // True when the focus of `window` is in the field a refusal sent it back to: the move
  // that was leaving that field must not act.
  bool focusSentBack(const QWidget& window) const;
  // Runs the lost-focus handler of the field that has the focus in `window` now, as the
  // user's departure from it (for moves that do not take the focus themselves, such as a
  // menu command). False when the field refused to be left.
  bool leaveFocusedField(const QWidget& window) const;

  std::shared_ptr<FocusShared> shared() const { return shared_; }

 private:
  std::shared_ptr<FocusShared> shared_ = std::make_shared<FocusShared>();
};

// Runs `handler` whenever `field` loses the focus to the user's move (Tab, a click on
// another control, a tab of the tab bar), while `gate` is open.
void OnLostFocus(QLineEdit* field, const FocusGate& gate, std::function<void()> handler);

// Runs `handler` on a mouse click in `field` (keyboard focus does not count).
void OnMouseClick(QLineEdit* field, std::function<void()> handler);

// Runs `handler` when `field` gets the focus from the keyboard: Tab, Shift+Tab or the
// mnemonic of its label.
void OnKeyboardFocus(QLineEdit* field, std::function<void()> handler);

}  // namespace kit
