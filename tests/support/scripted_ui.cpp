/*
 * Plays the user's part. A request is first recorded in `shown`; message, input and file boxes
 * then hold a real modal window, run the test's hooks and take the front of their answer queue.
 * The hooks run before the queue is read, so a hook can still queue the answer. Print requests go
 * to `printingUi` when it is set. Otherwise the document, page and progress objects handed out
 * write their results back through a reference to the ScriptedUi, which must outlive them.
 */
#include "support/scripted_ui.h"

#include <QApplication>
#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QTest>
#include <QWidget>

namespace testing_support {
namespace {

// While the user reads a message, answers a question or picks a file, a modal box of its
// own holds the focus: the window it came from loses its activation (its focused field
// sees a focus-out for that reason), and gets it back once the box closes. Without this a
// scripted answer would leave the focus where it was, which no real dialog does.
class ModalMoment {
 public:
  // The active window is noted before the box is shown, since afterwards it would be the box
  // itself. Modality is set before show() because Qt does not apply a change to a window already
  // visible. The wait lets the activation arrive before any hook runs or answer is given.
  ModalMoment() : previous_(QApplication::activeWindow()) {
    box_.setWindowModality(Qt::ApplicationModal);
    box_.setWindowTitle(QStringLiteral("Scripted box"));
    auto* answer = new QPushButton(QStringLiteral("OK"), &box_);
    box_.show();
    box_.activateWindow();
    (void)QTest::qWaitForWindowActive(&box_);
    answer->setFocus(Qt::OtherFocusReason);
  }
  // Waits until the earlier window is active again, so the caller resumes with its focus back. If
  // there was none, nothing is reactivated.
  ~ModalMoment() {
    box_.hide();
    if (previous_) {
      previous_->activateWindow();
      (void)QTest::qWaitForWindowActive(previous_);
    }
  }
  ModalMoment(const ModalMoment&) = delete;
  ModalMoment& operator=(const ModalMoment&) = delete;

 private:
  // Turns null if a hook destroys the window while the box is open.
  QPointer<QWidget> previous_;
  QWidget box_;
};

class RecordingDocument : public kit::PrintDocument {
 public:
  explicit RecordingDocument(ScriptedUi& ui) : ui_(ui) {
    // Starts with one empty line, so print() can rely on `printed.back()` and line numbers begin
    // at 1.
    ui_.printed.assign(1, {});
    ui_.printedFonts.clear();
  }
  void setFont(const QFont& font) override {
    font_ = font;
    ui_.printedFonts.push_back({static_cast<int>(ui_.printed.size()), font});
  }
  QFont font() const override { return font_; }
  void print(const QString& text) override {
    // A column serves one item: tab(20), print("A"), print("B") records A at 20 and B at 0.
    ui_.printed.back().push_back({pendingColumn_, text, font_});
    pendingColumn_ = 0;
  }
  void tab(int column) override { pendingColumn_ = column; }
  void newLine() override { ui_.printed.emplace_back(); }
  bool end() override {
    ui_.printEnded = !ui_.printerFailsAtEnd;
    return ui_.printEnded;
  }

 private:
  ScriptedUi& ui_;
  QFont font_;
  int pendingColumn_ = 0;
};

class PdfInMemory : public kit::PagePrinter {
 public:
  explicit PdfInMemory(ScriptedUi& ui) : ui_(ui) {}
  bool print(const std::function<bool(QPainter&, QPagedPaintDevice&)>& paint) override {
    // Cleared first, so a failed or refused print leaves it empty instead of holding an earlier
    // PDF.
    ui_.printedPdf.clear();
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    bool painted = false;
    {
      // This scope ends the painter and then the writer before the buffer is read; the PDF is
      // complete only once painting has ended.
      QPdfWriter writer(&buffer);
      writer.setResolution(1200);
      QPainter painter(&writer);
      painted = paint(painter, writer);
    }
    if (!painted || ui_.printerFailsAtEnd) return false;
    ui_.printedPdf = buffer.data();
    return true;
  }

 private:
  ScriptedUi& ui_;
};

class CountedSteps : public kit::Progress {
 public:
  explicit CountedSteps(ScriptedUi& ui) : ui_(ui) { ui_.progressSteps.clear(); }
  bool advance(int done) override {
    ui_.progressSteps.push_back(done);
    // The step is recorded even when it cancels. With `cancelProgressAt` 3, advance(2) returns
    // true and advance(3) returns false.
    return !(ui_.cancelProgressAt && done >= *ui_.cancelProgressAt);
  }

 private:
  ScriptedUi& ui_;
};

}  // namespace

QStringList ScriptedUi::messages() const {
  QStringList texts;
  for (const Shown& s : shown)
    if (s.kind == Shown::Message) texts << s.text;
  return texts;
}

int ScriptedUi::beeps() const {
  int n = 0;
  for (const Shown& s : shown) n += s.kind == Shown::Beep;
  return n;
}

kit::Answer ScriptedUi::messageBox(const QString& prompt, int style) {
  shown.push_back({Shown::Message, prompt, style, {}, {}});
  const ModalMoment modal;
  if (onMessage) onMessage(prompt);
  // The hook gets a copy, because anything it does that adds to or clears `shown` would invalidate
  // a reference into it.
  if (beforeAnswer) beforeAnswer(Shown(shown.back()));
  if (!answers.empty()) {
    const kit::Answer answer = answers.front();
    answers.pop_front();
    return answer;
  }
  // Only the low four bits pick the default answer, so flags above them do not matter: 0x34 is
  // treated like 4.
  switch (style & 0x0F) {
    case kit::MsgStyle::YesNo: return kit::Answer::No;
    case kit::MsgStyle::RetryCancel: return kit::Answer::Cancel;
    default: return kit::Answer::Ok;
  }
}

QString ScriptedUi::inputBox(const QString& prompt, const QString& proposed) {
  shown.push_back({Shown::Input, prompt, 0, {}, proposed});
  const ModalMoment modal;
  if (beforeAnswer) beforeAnswer(Shown(shown.back()));
  if (inputs.empty()) return {};
  QString text = inputs.front();
  inputs.pop_front();
  return text;
}

void ScriptedUi::beep() { shown.push_back({Shown::Beep, {}, 0, {}, {}}); }

std::optional<QString> ScriptedUi::fileDialog(const kit::FileDialogSpec& spec, const QString& currentName) {
  shown.push_back({Shown::FileDialog, spec.title, spec.flags, spec, {}});
  dialogStarts.push_back(currentName);
  const ModalMoment modal;
  if (beforeAnswer) beforeAnswer(Shown(shown.back()));
  if (files.empty()) return std::nullopt;
  std::optional<QString> answer;
  // Both an empty queue and a queued nullopt cancel the dialog; the nullopt lets a test cancel one
  // dialog and answer the next.
  answer.swap(files.front());
  files.pop_front();
  return answer;
}

std::optional<kit::FileChoice> ScriptedUi::fileDialogWithFilter(const kit::FileDialogSpec& spec,
                                                                const QString& currentName) {
  const std::optional<QString> path = fileDialog(spec, currentName);
  int filter = spec.filterIndex;
  // A cancelled dialog uses up no filter. With `files` {nullopt, "a"} and `filters` {2}, the first
  // call returns nothing and the second returns "a" with filter 2.
  if (path && !filters.empty()) {
    filter = filters.front();
    filters.pop_front();
  }
  if (!path) return std::nullopt;
  return kit::FileChoice{*path, filter};
}

std::unique_ptr<kit::PrintDocument> ScriptedUi::printDialog(const QString& documentName, QFont& dialogFont) {
  shown.push_back({Shown::PrintDialog, documentName, 0, {}, {}});
  if (printingUi) return printingUi->printDialog(documentName, dialogFont);
  if (cancelPrintDialog) return nullptr;
  // The caller's font changes only when the dialog is accepted; a cancelled one returned above and
  // left it alone.
  dialogFont = printDialogFont;
  printEnded = false;
  return std::make_unique<RecordingDocument>(*this);
}

std::optional<QString> ScriptedUi::askText(const QString& prompt, const QString& proposed) {
  shown.push_back({Shown::Input, prompt, 0, {}, {}});
  // The proposal is kept here, not in the `proposed` field of `shown` as inputBox does.
  proposals << proposed;
  const ModalMoment modal;
  if (beforeAnswer) beforeAnswer(Shown(shown.back()));
  if (inputs.empty()) return std::nullopt;
  QString text = inputs.front();
  inputs.pop_front();
  return text;
}

std::unique_ptr<kit::PagePrinter> ScriptedUi::printPagesDialog(const QString& documentName) {
  shown.push_back({Shown::PrintDialog, documentName, 0, {}, {}});
  if (printingUi) return printingUi->printPagesDialog(documentName);
  if (cancelPrintDialog) return nullptr;
  return std::make_unique<PdfInMemory>(*this);
}

std::unique_ptr<kit::Progress> ScriptedUi::progress(const QString& label, int steps) {
  shown.push_back({Shown::Progress, label, steps, {}, {}});
  return std::make_unique<CountedSteps>(*this);
}

bool ScriptedUi::printWindowImage(QWidget& window) {
  shown.push_back({Shown::PrintWindow, {}, 0, {}, {}});
  if (printingUi) return printingUi->printWindowImage(window);
  // Counts only successful prints made here; those passed to `printingUi` are not counted.
  if (printWindowSucceeds) ++printedWindowImages;
  return printWindowSucceeds;
}

void ScriptedUi::endProgram() { shown.push_back({Shown::EndProgram, {}, 0, {}, {}}); }

}  // namespace testing_support
