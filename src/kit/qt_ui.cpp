#include "kit/qt_ui.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QProgressBar>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QSpacerItem>

#include "kit/page_printer.h"
#include "kit/print_document.h"

namespace kit {
namespace {

// Room a title bar takes beside the title: icon and close, minimise and maximise buttons.
constexpr int TitleBarDecorations = 160;

}  // namespace

Answer QtUi::messageBox(const QString& prompt, int style) {
  QMessageBox box(parent_);
  box.setWindowTitle(ProgramTitle);
  box.setText(prompt);
  const int icon = style & 0x70;
  box.setIcon(icon == MsgStyle::Critical      ? QMessageBox::Critical
              : icon == MsgStyle::Question    ? QMessageBox::Question
              : icon == MsgStyle::Exclamation ? QMessageBox::Warning
                                              : QMessageBox::NoIcon);
  // The icon is heard by what it says, not as a nameless picture.
  if (auto* iconLabel = box.findChild<QLabel*>(QStringLiteral("qt_msgboxex_icon_label"))) {
    iconLabel->setAccessibleName(icon == MsgStyle::Critical      ? QObject::tr("Error")
                                 : icon == MsgStyle::Question    ? QObject::tr("Question")
                                 : icon == MsgStyle::Exclamation ? QObject::tr("Warning")
                                                                 : QString());
  }
  const bool secondDefault = (style & MsgStyle::SecondButtonDefault) != 0;
  switch (style & 0x0F) {
    case MsgStyle::YesNo:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
      box.setDefaultButton(secondDefault ? QMessageBox::No : QMessageBox::Yes);
      break;
    case MsgStyle::RetryCancel:
      box.setStandardButtons(QMessageBox::Retry | QMessageBox::Cancel);
      box.setDefaultButton(secondDefault ? QMessageBox::Cancel : QMessageBox::Retry);
      break;
    default: box.setStandardButtons(QMessageBox::Ok); break;
  }
  // Window managers give a message box the width of its text, cutting a longer title
  // ("Quillm…nting"): make room for the whole title and the frame's buttons.
  if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
    const int titleWidth = QFontMetrics(QApplication::font("QMdiSubWindowTitleBar")).horizontalAdvance(ProgramTitle);
    grid->addItem(new QSpacerItem(titleWidth + TitleBarDecorations, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                  grid->rowCount(), 0, 1, grid->columnCount());
  }
  switch (box.exec()) {
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    case QMessageBox::Retry: return Answer::Retry;
    case QMessageBox::Cancel: return Answer::Cancel;
    default: return Answer::Ok;
  }
}

QString QtUi::inputBox(const QString& prompt, const QString& proposed) {
  bool ok = false;
  const QString text = QInputDialog::getText(parent_, ProgramTitle, prompt, QLineEdit::Normal, proposed, &ok);
  return ok ? text : QString();
}

std::optional<QString> QtUi::askText(const QString& prompt, const QString& proposed) {
  QInputDialog dialog(parent_);
  dialog.setWindowTitle(ProgramTitle);
  dialog.setLabelText(prompt);
  dialog.setTextValue(proposed);
  if (auto* field = dialog.findChild<QLineEdit*>()) {
    field->setAccessibleName(prompt);
    field->selectAll();
  }
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.textValue();
}

void QtUi::beep() { QApplication::beep(); }

std::optional<QString> QtUi::fileDialog(const FileDialogSpec& spec, const QString& currentName) {
  std::optional<FileChoice> choice = fileDialogWithFilter(spec, currentName);
  if (!choice) return std::nullopt;
  return choice->path;
}

std::optional<FileChoice> QtUi::fileDialogWithFilter(const FileDialogSpec& spec, const QString& currentName) {
  QFileDialog dialog(parent_, spec.title);
  dialog.setAcceptMode(spec.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  // A name that does not exist yet starts a new book, so the open dialog takes any name.
  dialog.setFileMode(QFileDialog::AnyFile);
  const QStringList filters = NameFiltersFromDialogFilter(spec.filter);
  // Each filter is shown by its name alone ("Invoice Files (*.iv)"), which already says
  // what it lists; the patterns the dialog filters by stay behind it.
  dialog.setOption(QFileDialog::HideNameFilterDetails);
  dialog.setNameFilters(filters);
  // The filter (0-based) a name the dialog gives stands for: Qt names the chosen filter in
  // full or, with the details hidden, by its name alone.
  const auto indexOf = [&filters](const QString& chosen) {
    for (qsizetype i = 0; i < filters.size(); ++i) {
      if (filters[i] == chosen || filters[i].left(filters[i].lastIndexOf(QStringLiteral(" ("))).simplified() == chosen)
        return static_cast<int>(i);
    }
    return -1;
  };
  // A name typed into a save dialog without an extension gets the chosen filter's when its
  // pattern is one ("*.csv"), else the default suffix the dialog was given, before the
  // dialog checks whether the file exists.
  const auto useSuffixOf = [&dialog, &filters, &spec](int index) {
    static const QRegularExpression onePattern(QStringLiteral("\\(\\*\\.(\\w+)\\)$"));
    QString suffix = index >= 0 && index < filters.size() ? onePattern.match(filters[index]).captured(1) : QString();
    dialog.setDefaultSuffix(suffix.isEmpty() ? spec.defaultSuffix : suffix);
  };
  if (spec.save) {
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&indexOf, &useSuffixOf](const QString& chosen) { useSuffixOf(indexOf(chosen)); });
  }
  if (spec.filterIndex >= 1 && spec.filterIndex <= filters.size()) dialog.selectNameFilter(filters[spec.filterIndex - 1]);
  if (spec.save) useSuffixOf(spec.filterIndex - 1);
  if (QFileInfo(currentName).isDir()) {
    dialog.setDirectory(currentName);  // a folder to start in, no name chosen
  } else if (!currentName.isEmpty()) {
    dialog.setDirectory(QFileInfo(currentName).absolutePath());
    dialog.selectFile(currentName);
  }
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  const int chosen = indexOf(dialog.selectedNameFilter());
  return FileChoice{dialog.selectedFiles().first(), chosen >= 0 ? chosen + 1 : spec.filterIndex};
}

void QtUi::applyPdfOutput(QPrinter& printer) const {
  if (!pdfOutput_.isEmpty()) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdfOutput_);
  }
}

std::unique_ptr<QPrinter> QtUi::choosePrinter(const QString& documentName) {
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  // The name of the print job, and of the PDF file the dialog proposes.
  printer->setDocName(documentName);
  printer->setCreator(ProgramTitle);
  applyPdfOutput(*printer);
  if (pdfOutput_.isEmpty()) {
    QPrintDialog dialog(printer.get(), parent_);
    // "Print to File (PDF)" is offered also on a machine without any printer.
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    if (dialog.exec() != QDialog::Accepted) return nullptr;
  }
  return printer;
}

std::unique_ptr<PrintDocument> QtUi::printDialog(const QString& documentName, QFont& dialogFont) {
  std::unique_ptr<QPrinter> printer = choosePrinter(documentName);
  if (!printer) return nullptr;
  dialogFont = QFont();  // Qt's print dialog holds no font: the printer's default is used
  return MakePrinterDocument(std::move(printer), *sys_);
}

std::unique_ptr<PagePrinter> QtUi::printPagesDialog(const QString& documentName) {
  std::unique_ptr<QPrinter> printer = choosePrinter(documentName);
  if (!printer) return nullptr;
  return MakePagePrinter(std::move(printer), *sys_);
}

std::unique_ptr<Progress> QtUi::progress(const QString& label, int steps) {
  class Dialog : public Progress {
   public:
    Dialog(const QString& label, int steps, QWidget* parent)
        : dialog_(label, QObject::tr("Cancel"), 0, steps, parent) {
      dialog_.setWindowTitle(ProgramTitle);
      dialog_.setWindowModality(Qt::WindowModal);
      dialog_.setAccessibleName(label);
      if (auto* bar = dialog_.findChild<QProgressBar*>()) bar->setAccessibleName(label);
      dialog_.setMinimumDuration(500);  // a short task finishes unseen
      dialog_.setAutoClose(false);
      dialog_.setValue(0);
    }
    // A window-modal dialog takes the events (the Cancel button) while its value is set.
    bool advance(int done) override {
      dialog_.setValue(done);
      return !dialog_.wasCanceled();
    }

   private:
    QProgressDialog dialog_;
  };
  return std::make_unique<Dialog>(label, steps, parent_);
}

bool QtUi::printWindowImage(QWidget& window) {
  QPrinter printer(QPrinter::HighResolution);
  applyPdfOutput(printer);
  if (pdfOutput_.isEmpty() && QPrinterInfo::availablePrinters().isEmpty()) {
    // No printer on this machine: let the user choose one (or a PDF file) instead.
    QPrintDialog dialog(&printer, parent_);
    if (dialog.exec() != QDialog::Accepted) return true;
  }
  const auto paint = [&window](QPagedPaintDevice& device) { return PaintWidgetImage(window, device); };
  // A PDF file is replaced whole or not at all, as the invoice's is.
  if (printer.outputFormat() == QPrinter::PdfFormat) return WritePdfFile(printer, *sys_, paint);
  return paint(printer);
}

bool PaintWidgetImage(QWidget& widget, QPagedPaintDevice& device) {
  const QPixmap image = widget.grab();
  QPainter painter;
  if (!painter.begin(&device)) return false;
  const QRect page = painter.viewport();
  const QSize size = image.size().scaled(page.size(), Qt::KeepAspectRatio);
  painter.drawPixmap(QRect(page.topLeft(), size), image);
  return painter.end();
}

void QtUi::endProgram() {
  if (parent_) parent_->close();
  QApplication::quit();
}

}  // namespace kit
