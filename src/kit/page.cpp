/*
 * Ties the record on screen to one open book and decides when its fields are written there. After
 * a show, markShown takes a copy of the field texts; holdsEdits compares the fields with that
 * copy, and the storing methods write only when they differ. Holding or releasing a book drops the
 * copy, so a show and markShown must follow before edits count again. Field problems are turned
 * into a false result by tryStoring, while other errors pass on to the caller or to the guard
 * around the handler.
 */
#include "kit/page.h"

#include <QAbstractButton>
#include <QLineEdit>

#include "kit/field_problem.h"
#include "kit/file_errors.h"
#include "kit/handler_guard.h"
#include "kit/lost_focus.h"
#include "records/file_error.h"
#include "records/file_table.h"

namespace kit {

Page::Page(Shell& window) : window_(window) {}

FormState& Page::state() noexcept { return window_.state(); }

Ui& Page::ui() noexcept { return window_.ui(); }

void Page::holdBook(std::int16_t number) {
  // The path is fetched before anything changes: should that throw, the page keeps its old number,
  // path and shown texts.
  bookPath_ = state().Files.get(number).path();
  bookNumber_ = number;
  forgetShown();
}

void Page::releaseBook() noexcept {
  bookNumber_ = 0;
  bookPath_.clear();
  forgetShown();
}

void Page::setRecordFields(std::vector<QLineEdit*> fields) {
  recordFields_ = std::move(fields);
  // The copied texts are matched to fields by index, so texts taken for the old list must not be
  // paired with the new one.
  forgetShown();
}

void Page::markShown() {
  shownTexts_.clear();
  for (const QLineEdit* field : recordFields_) shownTexts_.push_back(field->text());
}

void Page::forgetShown() noexcept { shownTexts_.clear(); }

QString Page::shownText(const QLineEdit* field) const {
  // The bound is the number of copied texts, not of fields: while nothing is shown the loop does
  // not run and the field's own text is returned.
  for (std::size_t i = 0; i < shownTexts_.size(); ++i)
    if (recordFields_[i] == field) return shownTexts_[i];
  return field->text();
}

bool Page::edited(const QLineEdit* field) const {
  for (std::size_t i = 0; i < shownTexts_.size(); ++i)
    if (recordFields_[i] == field) return field->text() != shownTexts_[i];
  return true;  // nothing is shown: all the field holds was typed
}

bool Page::holdsEdits() const {
  // The test for an empty copy also protects the loop below, which runs over the fields and
  // indexes the copied texts.
  if (!holdsBook() || shownTexts_.empty()) return false;
  for (std::size_t i = 0; i < recordFields_.size(); ++i)
    if (recordFields_[i]->text() != shownTexts_[i]) return true;
  return false;
}

void Page::storeEdits() {
  if (holdsEdits()) storeRecordOnScreen();
}

bool Page::storeBeforeLeaving() {
  if (!holdsEdits()) return true;
  try {
    // A FieldProblem is already reported inside tryStoring and comes back as false; a FileError
    // passes through it to the clause below.
    return tryStoring([this] { storeRecordOnScreen(); });
  } catch (const records::FileError& e) {
    ui().messageBox(FileErrorMessage(e), MsgStyle::Critical);
    return false;
  }
}

records::RecordFile& Page::book() { return state().Files.book(bookNumber_, bookPath_); }

std::optional<records::RecordPosition> Page::deleteFromBook(std::int32_t current, std::int32_t last,
                                                            std::span<const std::byte> blankRecord) {
  std::int16_t reopened = 0;
  try {
    book();  // the page's own book, or error 52
    // Mind the order of the two counters: last comes before current here, but current comes first
    // in PositionAfterDelete below.
    reopened = records::DeleteByRewrite(state().Files, bookNumber_, last, current, blankRecord);
  } catch (const records::RewrittenButClosed& e) {
    // The record is gone, but the book is closed: nothing on screen may be stored now.
    releaseBook();
    setRecordActionsEnabled(false);
    ui().messageBox(tr("The record was deleted, but the file could not be opened again (%1). "
                       "Leave the tab and enter it again to go on.")
                        .arg(FileErrorMessage(e)),
                    MsgStyle::Critical);
    return std::nullopt;
  } catch (const records::FileError& e) {
    // The book is as it was and still open; the record stays on screen.
    ui().messageBox(FileErrorMessage(e), MsgStyle::Critical);
    return std::nullopt;
  }
  state().FileNumber = reopened;
  // This also forgets the shown texts, so the deleted record's fields, still on screen, do not
  // count as edits.
  holdBook(reopened);
  return records::PositionAfterDelete({current, last});
}

void Page::showAfterDelete(const std::function<void()>& show) {
  try {
    show();
  } catch (...) {
    releaseBook();
    setRecordActionsEnabled(false);
    // The page is made harmless first, then the error goes on to whoever guards the handler.
    throw;
  }
}

bool Page::stepRecord(int direction, std::int32_t current, std::int32_t last, const std::function<void()>& store,
                      const std::function<void(std::int32_t)>& show) {
  const std::int32_t next = current + direction;
  // From record 5 of 5, Next gives 6 and stops here; from record 1, Previous gives 0. In an empty
  // book (last 0) both directions stop. The result is still true, because no field refused.
  if (next < 1 || next > last) {
    ui().beep();
    ui().messageBox(direction > 0 ? tr("End of File Encountered!") : tr("Beginning of file encountered! "),
                    MsgStyle::Exclamation);
    return true;
  }
  // Storing must come before the show, which replaces the texts that are to be stored.
  if (!tryStoring(store)) return false;
  show(next);
  return true;
}

void Page::onClick(QAbstractButton* button, std::function<void()> handler) {
  connect(button, &QAbstractButton::clicked, this, [this, handler = std::move(handler)] {
    // The press left a field that refused and took the focus back: the button stays put.
    if (window_.focusGate().focusSentBack(window_.widget())) return;
    guarded(handler);
  });
}

void Page::onLostFocus(QLineEdit* field, std::function<void()> handler) {
  OnLostFocus(field, window_.focusGate(), [this, handler = std::move(handler)] {
    const FocusGate& gate = window_.focusGate();
    // While a Collect lives, an error must not open a message box, so the guard is bypassed and
    // the error's text is handed to the gate instead.
    if (!gate.collecting()) {
      guarded(handler);
      return;
    }
    try {
      handler();
    } catch (...) {
      gate.collect({nullptr, UnhandledErrorMessage(std::current_exception())});
    }
  });
}

void Page::onMouseClick(QLineEdit* field, std::function<void()> handler) {
  OnMouseClick(field, [this, handler = std::move(handler)] { guarded(handler); });
}

void Page::onKeyboardFocus(QLineEdit* field, std::function<void()> handler) {
  OnKeyboardFocus(field, [this, handler = std::move(handler)] { guarded(handler); });
}

bool Page::guarded(const std::function<void()>& body) { return Guarded(ui(), body); }

bool Page::tryStoring(const std::function<void()>& step) {
  try {
    step();
    return true;
  } catch (const FieldProblem& problem) {
    ReportFieldProblem(ui(), window_.focusGate(), problem);
    return false;
  }
}

}  // namespace kit
