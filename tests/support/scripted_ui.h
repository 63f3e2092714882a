// ScriptedUi: the Ui of the window's tests. It answers from queues the test fills and
// records everything it was asked to show, in order.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <optional>
#include <ostream>
#include <vector>

#include "kit/ui.h"

// Failure messages show Qt texts as text.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace testing_support {

struct Shown {
  enum Kind { Message, Input, Beep, FileDialog, PrintDialog, PrintWindow, EndProgram, Progress };
  Kind kind;
  QString text;  // prompt of a message or input box, title of a file dialog, name of a print,
                 // label of a progress
  int style = 0;  // of a message box; the steps of a progress
  kit::FileDialogSpec dialog;  // for FileDialog
  QString proposed;            // what an input box held when it opened
};

// One printed line: its items and the column each was printed at (0 for none).
struct PrintedItem {
  int column;
  QString text;
  QFont font;
};
using PrintedLine = std::vector<PrintedItem>;
// A font given to the print document, and the line (1 for the first) it was given on.
struct PrintedFont {
  int line;
  QFont font;
};

class ScriptedUi : public kit::Ui {
 public:
  // Answers, used in order. A message box without a queued answer answers Ok (No for a
  // Yes/No question, Cancel for Retry/Cancel), an input box without one is cancelled, a
  // file dialog without one is cancelled.
  std::deque<kit::Answer> answers;
  std::deque<QString> inputs;
  std::deque<std::optional<QString>> files;
  // The filter (1-based) chosen with each file a dialog answers; without one, the
  // preselected filter.
  std::deque<int> filters;
  bool cancelPrintDialog = false;
  QFont printDialogFont;          // the font the print dialog holds
  bool printerFailsAtEnd = false;  // the printer refuses the document when it is ended
  // When set, the print dialog and the window's print are this Ui's (a QtUi printing into
  // a PDF file, say).
  kit::Ui* printingUi = nullptr;
  // Called with each message box's prompt before it is answered: lets a test change the
  // world while the user reads the message (put a disk back, say).
  std::function<void(const QString&)> onMessage;
  // Called with each message box, input box and file dialog as it is shown, before its
  // answer is taken from the queues: lets a test choose the answer as the box comes.
  std::function<void(const Shown&)> beforeAnswer;
  bool printWindowSucceeds = true;
  // A progress dialog is cancelled once this many steps are done (never when unset).
  std::optional<int> cancelProgressAt;
  std::vector<int> progressSteps;  // the steps reported to the last progress dialog
  QStringList proposals;           // the text each askText proposed, in order
  QByteArray printedPdf;           // the pages of the last page print, as a PDF, unless printingUi

  std::vector<Shown> shown;
  std::vector<QString> dialogStarts;  // where each file dialog was asked to start, in order
  std::vector<PrintedLine> printed;  // lines of the last print document
  std::vector<PrintedFont> printedFonts;  // fonts given to it, in order
  bool printEnded = false;
  int printedWindowImages = 0;

  QStringList messages() const;  // texts of the message boxes, in order
  int beeps() const;
  void clearShown() { shown.clear(); }

  kit::Answer messageBox(const QString& prompt, int style) override;
  QString inputBox(const QString& prompt, const QString& proposed = QString()) override;
  void beep() override;
  std::optional<QString> fileDialog(const kit::FileDialogSpec& spec, const QString& currentName) override;
  std::optional<kit::FileChoice> fileDialogWithFilter(const kit::FileDialogSpec& spec,
                                                      const QString& currentName) override;
  std::unique_ptr<kit::PrintDocument> printDialog(const QString& documentName, QFont& dialogFont) override;
  // Answers from `inputs` as inputBox does; an empty queue cancels.
  std::optional<QString> askText(const QString& prompt, const QString& proposed) override;
  // Without printingUi: paints into a PDF in memory, kept in printedPdf.
  std::unique_ptr<kit::PagePrinter> printPagesDialog(const QString& documentName) override;
  std::unique_ptr<kit::Progress> progress(const QString& label, int steps) override;
  bool printWindowImage(QWidget& window) override;
  void endProgram() override;
};

}  // namespace testing_support
