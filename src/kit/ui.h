// Ui: every operation that talks to the user or the machine outside the widgets.
//
// Handlers never call QMessageBox, QFileDialog, QInputDialog or QPrinter directly; they go
// through this interface. QtUi (qt_ui.h) implements it with Qt; tests use ScriptedUi
// (tests/support), which answers from a queue and records what was shown.
#pragma once

#include <QFont>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class QPagedPaintDevice;
class QPainter;
class QWidget;

namespace kit {

inline const QString ProgramTitle = QStringLiteral("Quillmere Accounting");

// Message box styles, as numbers: buttons plus icon.
namespace MsgStyle {
inline constexpr int OkOnly = 0;
inline constexpr int YesNo = 4;
inline constexpr int RetryCancel = 5;
inline constexpr int Critical = 16;
inline constexpr int Question = 32;
inline constexpr int Exclamation = 48;
// The second button (No, Cancel) is the one Enter presses.
inline constexpr int SecondButtonDefault = 256;
}  // namespace MsgStyle

enum class Answer { Ok, Yes, No, Retry, Cancel };

// A file dialog as a use site sets it up.
struct FileDialogSpec {
  QString title;        // fixed per use site
  int flags = 0;        // 4: hide the read-only check box (always hidden in Qt dialogs)
  QString filter;       // "desc|pattern|desc|pattern|..." (a trailing bar is allowed)
  int filterIndex = 1;  // preselected filter, 1-based
  bool save = false;    // a save dialog rather than an open dialog (see Ui::fileDialog)
  // The extension a save dialog gives a name typed without one, where the chosen filter
  // names none of its own ("html" for "*.htm*").
  QString defaultSuffix = {};
};

// What a file dialog answered: the full path chosen and the filter (1-based) chosen with it.
struct FileChoice {
  QString path;
  int filterIndex = 1;
};

// "desc|pattern|desc|pattern" as Qt name filters: "desc (pattern)", one per pair, with
// several wildcards of a pattern separated by blanks.
QStringList NameFiltersFromDialogFilter(const QString& filter);

// A document being printed: text lines with items at text columns, as a line printer
// would. Columns count from 1 at the left margin in the average character width of the
// current font; printing at a column the line has already passed goes to that column of
// the next line. A line that would run past the foot of the page starts a new page.
//
// Nothing reaches the printer before end(): a document dropped without end(), or whose
// end() failed, is discarded whole, so no partly printed page is ever sent or saved.
class PrintDocument {
 public:
  virtual ~PrintDocument() = default;
  virtual void setFont(const QFont& font) = 0;
  virtual QFont font() const = 0;
  virtual void print(const QString& text) = 0;  // at the print position
  virtual void tab(int column) = 0;             // move to a text column
  virtual void newLine() = 0;
  // Sends the document to the printer, or writes the PDF file chosen; false when that
  // failed (a file chosen earlier under that name is then left as it was).
  virtual bool end() = 0;
};

// A print job whose pages the caller paints itself, laid out for the paper the user chose
// (statements, lists). As with PrintDocument, nothing reaches the printer before every page
// is painted: a job given up part-way is discarded, and a PDF file is replaced whole or not
// at all.
class PagePrinter {
 public:
  virtual ~PagePrinter() = default;
  // Paints the job with `paint`, which draws on `painter`, already begun on `device`
  // (device.newPage() starts each page after the first), and returns false to give the job
  // up. Then sends it to the printer or writes the PDF file. False when the job was given
  // up or the printer or the file failed: nothing was sent or written then.
  virtual bool print(const std::function<bool(QPainter&, QPagedPaintDevice&)>& paint) = 0;
};

// A long task's progress, shown to the user with a way to cancel it, for as long as the
// object lives.
class Progress {
 public:
  virtual ~Progress() = default;
  // `done` of the task's steps are done. False once the user has asked to cancel.
  virtual bool advance(int done) = 0;
};

class Ui {
 public:
  virtual ~Ui() = default;

  // Modal message box under the program's title; `style` is MsgStyle buttons plus icon.
  virtual Answer messageBox(const QString& prompt, int style) = 0;
  // Modal input box, holding `proposed` (selected) when it opens; empty text when
  // cancelled.
  virtual QString inputBox(const QString& prompt, const QString& proposed = QString()) = 0;
  virtual void beep() = 0;
  // Shows a file dialog; the full path chosen, or nothing when cancelled. The caller keeps
  // its earlier name on a cancel. The dialog starts at `currentName`, or in it when it is
  // a folder. A name typed into a save dialog without an extension gets that of the
  // chosen filter when its pattern is one ("*.csv"), otherwise the dialog's own default
  // suffix, and the dialog asks before replacing the file of the longer name.
  virtual std::optional<QString> fileDialog(const FileDialogSpec& spec, const QString& currentName) = 0;
  // The same dialog for a caller that writes differently by filter: also tells which
  // filter the user chose. Unless a Ui knows better, the preselected one.
  virtual std::optional<FileChoice> fileDialogWithFilter(const FileDialogSpec& spec, const QString& currentName);
  // Shows the print dialog, which always offers printing to a PDF file, and starts a
  // document named `documentName` on the printer chosen; nullptr when cancelled.
  // `dialogFont` receives the font the dialog holds.
  virtual std::unique_ptr<PrintDocument> printDialog(const QString& documentName, QFont& dialogFont) = 0;
  // Modal input box whose field starts with `proposed`, selected so that typing replaces
  // it: the text answered (empty too), or nothing when cancelled.
  virtual std::optional<QString> askText(const QString& prompt, const QString& proposed);
  // Shows the print dialog, which always offers printing to a PDF file, for a job named
  // `documentName` that the caller paints page by page; nullptr when cancelled.
  virtual std::unique_ptr<PagePrinter> printPagesDialog(const QString& documentName);
  // Shows the progress of a task of `steps` steps under `label`, with a Cancel button.
  virtual std::unique_ptr<Progress> progress(const QString& label, int steps);
  // Prints an image of `window` on the default printer; false when that failed.
  virtual bool printWindowImage(QWidget& window) = 0;
  // Ends the program at once (after the caller has closed its files).
  virtual void endProgram() = 0;
};

}  // namespace kit
