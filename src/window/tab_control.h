// TabControl: the window's tab control.
//
// Disabling it means the user cannot change tabs (neither by a click on the tab bar nor by
// Ctrl+Tab), while the pages stay usable and selecting a tab by program still works: only
// the tab bar is disabled, and the keyboard switch is refused here. A click on a tab moves
// the focus to the tab bar before the tab changes, so the lost-focus handler of the field
// being left runs before the tab change handler; when that field refuses to be left (it
// sends the focus back), the tab does not change.
//
// A page may be added unbuilt, with the function that builds it: the tab shows its title
// at once and the page is built the first time the tab is entered or the page is asked
// for (widget(), currentWidget()), so starting the window builds only the page it shows.
#pragma once

#include <QTabWidget>
#include <functional>
#include <vector>

#include "kit/lost_focus.h"

namespace window {

class TabControl : public QTabWidget {
  Q_OBJECT
 public:
  explicit TabControl(QWidget* parent = nullptr);

  // Adds a tab whose page `build` makes when it is first needed.
  void addPageTab(std::function<QWidget*()> build, const QString& title);
  // The page of tab `index`, built first when it is not yet. (QTabWidget's own answer,
  // through a QTabWidget pointer, is an empty stand-in until then.)
  QWidget* widget(int index);
  QWidget* currentWidget() { return widget(currentIndex()); }
  bool isPageBuilt(int index) const;

  void setUserChangesEnabled(bool enabled);
  bool userChangesEnabled() const noexcept { return userChangesEnabled_; }
  // The window's focus gate, which tells whether leaving a field sent the focus back.
  void setFocusGate(const kit::FocusGate& gate) { gate_ = &gate; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Moves the focus to the tab bar, running the handler of the field being left; false
  // when that field refused and kept the focus.
  bool leaveFieldForTabBar(Qt::FocusReason reason);
  // Puts the page just built in place of its stand-in, shown if the stand-in was.
  void placePage(int index, QWidget* page);

  std::vector<std::function<QWidget*()>> unbuilt_;  // by tab; empty once built

  bool userChangesEnabled_ = true;
  const kit::FocusGate* gate_ = nullptr;
};

// A page of a tab control by its type, built the first time it is used.
template <class P>
class TabPage {
 public:
  TabPage() = default;
  TabPage(TabControl& tabs, int index) : tabs_(&tabs), index_(index) {}

  P* get() const { return static_cast<P*>(tabs_->widget(index_)); }
  P* operator->() const { return get(); }
  P& operator*() const { return *get(); }
  operator P*() const { return get(); }  // NOLINT: implicit, so a page reads as a pointer to it
  bool isBuilt() const { return tabs_->isPageBuilt(index_); }

 private:
  TabControl* tabs_ = nullptr;
  int index_ = -1;
};

}  // namespace window
