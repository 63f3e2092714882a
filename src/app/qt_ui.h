// QtUi: the Ui of the running program, with Qt's dialogs and printer.
#pragma once

#include <QPrinter>

#include "app/ui.h"

namespace app {

class QtUi : public Ui {
 public:
  // `dialogParent` is the window the dialogs belong to; it may be set after construction.
  explicit QtUi(QWidget* dialogParent = nullptr) : parent_(dialogParent) {}
  void setDialogParent(QWidget* parent) { parent_ = parent; }

  // Print into this PDF file instead of a printer (tests, and machines without one).
  void setPdfOutput(const QString& path) { pdfOutput_ = path; }

  Answer messageBox(const QString& prompt, int style) override;
  QString inputBox(const QString& prompt) override;
  void beep() override;
  std::optional<QString> fileDialog(const FileDialogSpec& spec, const QString& currentName) override;
  std::optional<FileChoice> fileDialogWithFilter(const FileDialogSpec& spec, const QString& currentName) override;
  std::unique_ptr<PrintDocument> printDialog(const QString& documentName, QFont& dialogFont) override;
  bool printWindowImage(QWidget& window) override;
  void endProgram() override;

 private:
  void applyPdfOutput(QPrinter& printer) const;
  QWidget* parent_;
  QString pdfOutput_;
};

// Prints `widget`'s image on `printer`, scaled to the page; false when printing failed.
bool PrintWidgetImage(QWidget& widget, QPrinter& printer);

}  // namespace app
