/*
 * Gives pages access to the window's state and wires their controls, wrapping each handler in
 * guarded() so that its errors end there.
 */
#include "app/page.h"

#include <QAbstractButton>
#include <QLineEdit>

#include "app/field_problem.h"
#include "app/frm_ar.h"
#include "app/handler_guard.h"
#include "app/lost_focus.h"

namespace app {

Page::Page(frmAR& window) : window_(window) {}

FormState& Page::state() noexcept { return window_.state(); }

Ui& Page::ui() noexcept { return window_.ui(); }

void Page::onClick(QAbstractButton* button, std::function<void()> handler) {
  // With this as context object, Qt drops the connection when the page is destroyed.
  connect(button, &QAbstractButton::clicked, this, [this, handler = std::move(handler)] { guarded(handler); });
}

void Page::onLostFocus(QLineEdit* field, std::function<void()> handler) {
  OnLostFocus(field, window_.focusGate(), [this, handler = std::move(handler)] { guarded(handler); });
}

void Page::onMouseClick(QLineEdit* field, std::function<void()> handler) {
  OnMouseClick(field, [this, handler = std::move(handler)] { guarded(handler); });
}

bool Page::guarded(const std::function<void()>& body) { return Guarded(ui(), body); }

// Only a FieldProblem becomes false; any other exception passes through to the caller.
bool Page::tryStoring(const std::function<void()>& step) {
  try {
    step();
    return true;
  } catch (const FieldProblem& problem) {
    ReportFieldProblem(ui(), window_.focusGate(), problem);
    return false;
  }
}

}  // namespace app
