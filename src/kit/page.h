// Page: what every tab page shares: the window, its state and its Ui, the book it stores
// into, the record on screen and the user's edits of it, and the ways handlers are wired
// to controls. Wired handlers run guarded: an error they leave unhandled is shown and ends
// the handler, never the program. A clicked button does not act when leaving a field sent
// the focus back to it (lost_focus.h).
//
// Showing is not editing: a record page remembers what its last show (or store) put into
// the fields of the record. A field whose text is still that is not edited and keeps its
// stored value to the last byte; a record none of whose fields is edited is not written.
#pragma once

#include <QWidget>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "records/delete_rewrite.h"

#include "kit/form_state.h"
#include "kit/shell.h"
#include "kit/ui.h"

class QAbstractButton;
class QLineEdit;

namespace kit {

class Grid;

class Page : public QWidget {
  Q_OBJECT
 public:
  explicit Page(Shell& window);

  Shell& window() noexcept { return window_; }
  FormState& state() noexcept;
  Ui& ui() noexcept;

  // The book this page stores its record into: the file number it opened the file under,
  // and that file's path. Stores go there or fail (file error 52), never into whatever file
  // was opened last. Released when the page closes its file or can no longer trust it.
  void holdBook(std::int16_t number);
  void releaseBook() noexcept;
  bool holdsBook() const noexcept { return bookNumber_ != 0; }
  std::int16_t bookNumber() const noexcept { return bookNumber_; }

  // The buttons that store or act on the record on screen. They are off while the fields
  // may not show the record the counters name (a show that failed after a delete), so
  // nothing on screen can overwrite another record; entering the tab turns them on.
  virtual void setRecordActionsEnabled(bool) {}

  // True when the record on screen holds edits that are not stored: the page shows a
  // record of the book it holds, and a field of it no longer holds what was shown.
  bool holdsEdits() const;
  // Whether `field`, a record field, no longer holds what the show or the store put there
  // (every field counts as typed while nothing is shown).
  bool edited(const QLineEdit* field) const;
  // Every way of leaving the record (another tab, the Files menu, Display File, Post)
  // stores it first, as Next would; a record without edits is left as it is. A field that
  // cannot be stored is reported the one way (field_problem.h), a file error is shown;
  // then false: the move must not go on.
  bool storeBeforeLeaving();
  // The same store for a caller that tells the user itself (Exit): raises FieldProblem or
  // FileError.
  void storeEdits();

  // Tells the user, with the file-error message, when the lines of a list shown in `grid`
  // cannot be read: once per display (grid_lines.h).
  void reportUnreadableLines(Grid& grid);
  // Runs a handler body guarded, for calls that do not come from a control.
  bool guarded(const std::function<void()>& body);

 protected:
  records::RecordFile& book();
  // Writes `record` as record n of the page's book and puts it on the disk before going on.
  template <class Record>
  void storeRecord(std::int32_t n, const Record& record) {
    records::RecordFile& file = book();
    file.write(n, record);
    file.flush();
  }

  // The fields that show the page's record, named once when the controls are built.
  void setRecordFields(std::vector<QLineEdit*> fields);
  // The record fields now show the record as the book holds it (after a show or a store).
  void markShown();
  // What the show or the store put into `field`.
  QString shownText(const QLineEdit* field) const;
  // Stores the record on screen (the page's SaveCurrentRecord...).
  virtual void storeRecordOnScreen() {}

  // Deletes record `current` of `last` from the book by rewriting its file (the record on
  // screen is not stored first) and holds the book again under its new number. The
  // position after the delete; nothing when the user was told why the delete failed.
  std::optional<records::RecordPosition> deleteFromBook(std::int32_t current, std::int32_t last,
                                                        std::span<const std::byte> blankRecord);
  // Shows the record that took the deleted one's place; should that fail, the fields
  // still show the deleted record, so the page stops storing until it is entered again.
  void showAfterDelete(const std::function<void()>& show);
  // Next (+1) or Previous (-1) from record `current` of `last`: stores the record on screen
  // and shows its neighbour. Past either end the user hears a beep and is told, and nothing
  // is stored. False when a field could not be stored: the caller stays in it.
  bool stepRecord(int direction, std::int32_t current, std::int32_t last, const std::function<void()>& store,
                  const std::function<void(std::int32_t)>& show);

  void onClick(QAbstractButton* button, std::function<void()> handler);
  void onLostFocus(QLineEdit* field, std::function<void()> handler);
  void onMouseClick(QLineEdit* field, std::function<void()> handler);
  void onKeyboardFocus(QLineEdit* field, std::function<void()> handler);
  // Runs a step that stores the record on screen. A field that cannot be stored is
  // reported (message, focus back into it) and the step returns false: the caller stays.
  bool tryStoring(const std::function<void()>& step);

 private:
  // Nothing on screen is a record of the book held (before a show, after the book went).
  void forgetShown() noexcept;

  Shell& window_;
  std::int16_t bookNumber_ = 0;
  std::string bookPath_;
  std::vector<QLineEdit*> recordFields_;
  std::vector<QString> shownTexts_;  // parallel to recordFields_; empty while nothing is shown
};

}  // namespace kit
