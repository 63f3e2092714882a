// QtUi: the Ui of the running program, with Qt's dialogs and printer.
#pragma once

#include <QPrinter>

#include "kit/ui.h"
#include "records/sys_calls.h"

namespace kit {

class QtUi : public Ui {
 public:
  // `dialogParent` is the window the dialogs belong to; it may be set after construction.
  // A PDF file printed to is written through `sys`, the window's system calls.
  explicit QtUi(QWidget* dialogParent = nullptr, records::SysCalls& sys = records::RealSysCalls())
      : parent_(dialogParent), sys_(&sys) {}
  void setDialogParent(QWidget* parent) { parent_ = parent; }
  void setSysCalls(records::SysCalls& sys) { sys_ = &sys; }

  // Print into this PDF file instead of a printer (tests, and machines without one).
  void setPdfOutput(const QString& path) { pdfOutput_ = path; }

  Answer messageBox(const QString& prompt, int style) override;
  QString inputBox(const QString& prompt, const QString& proposed = QString()) override;
  std::optional<QString> askText(const QString& prompt, const QString& proposed) override;
  void beep() override;
  std::optional<QString> fileDialog(const FileDialogSpec& spec, const QString& currentName) override;
  std::optional<FileChoice> fileDialogWithFilter(const FileDialogSpec& spec, const QString& currentName) override;
  std::unique_ptr<PrintDocument> printDialog(const QString& documentName, QFont& dialogFont) override;
  std::unique_ptr<PagePrinter> printPagesDialog(const QString& documentName) override;
  std::unique_ptr<Progress> progress(const QString& label, int steps) override;
  bool printWindowImage(QWidget& window) override;
  void endProgram() override;

 private:
  void applyPdfOutput(QPrinter& printer) const;
  // The printer the user chose in the print dialog for a job named `documentName`;
  // nullptr when cancelled.
  std::unique_ptr<QPrinter> choosePrinter(const QString& documentName);
  QWidget* parent_;
  records::SysCalls* sys_;
  QString pdfOutput_;
};

// Paints `widget`'s image on `device`'s first page, scaled to the page; false when painting
// failed.
bool PaintWidgetImage(QWidget& widget, QPagedPaintDevice& device);

}  // namespace kit
