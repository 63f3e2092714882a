// Shell: what a page needs of the window it sits in, without knowing that window.
//
// The window implements it; pages reach the shared state, the Ui, the focus gate, the tab
// control and the caption only through it, so the kit and the pages never include the
// window's header.
#pragma once

#include <QString>

#include "kit/form_state.h"
#include "kit/lost_focus.h"
#include "kit/ui.h"

class QWidget;

namespace kit {

// The tabs of the window, by index.
namespace Tab {
inline constexpr int Ledger = 0;
inline constexpr int Invoices = 1;
inline constexpr int Journal = 2;
inline constexpr int Receipts = 3;
inline constexpr int Company = 4;
inline constexpr int Schedule = 5;
inline constexpr int Title = 6;
}  // namespace Tab

class Shell {
 public:
  virtual FormState& state() noexcept = 0;
  virtual Ui& ui() noexcept = 0;
  virtual const FocusGate& focusGate() const noexcept = 0;
  // The window as a widget: where the focus is, and the image that is printed.
  virtual QWidget& widget() noexcept = 0;

  virtual int currentTab() const = 0;
  // Selects a tab by program: its preparation runs at once, nested, before the call returns.
  // Selecting the tab already shown does nothing, as a click on it would not.
  virtual void selectTab(int index) = 0;
  // Shows the title tab.
  virtual void SelectFrontTab() = 0;
  // The window caption (the record counter while a record tab shows a record).
  virtual void setCaption(const QString& caption) = 0;

 protected:
  ~Shell() = default;
};

}  // namespace kit
