// The Qt side of the toolkit layer: what the real dialogs look like and answer.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPainter>
#include <QPagedPaintDevice>
#include <QPrintDialog>
#include <QProgressDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <functional>

#include "invoices/invoice_page.h"
#include "kit/grid_export.h"
#include "kit/qt_ui.h"
#include "support/pdf_text.h"
#include "support/scripted_ui.h"
#include "support/temp_dir.h"
#include "window/frm_ar.h"

namespace {

// Acts on the modal dialog once it is up, as the user would.
void WhenDialogShows(std::function<void(QWidget*)> act) {
  // A zero timer fires only when an event loop runs, so this is called before the blocking call
  // that opens the dialog, and that dialog's own loop then runs `act`. Called after it, the test
  // would hang in the dialog. One call serves one dialog. What `act` captures by reference
  // outlives it, since the blocking call returns only later.
  QTimer::singleShot(0, [act = std::move(act)] {
    QWidget* dialog = QApplication::activeModalWidget();
    // An ASSERT in a lambda leaves that lambda alone; the test itself goes on to its own checks.
    ASSERT_NE(dialog, nullptr);
    act(dialog);
  });
}

TEST(QtUi, MessageBoxesCarryTheProgramTitleTheirIconAndButtons) {
  kit::QtUi ui;
  QString title;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QMessageBox::StandardButtons buttons;
  WhenDialogShows([&](QWidget* dialog) {
    auto* box = qobject_cast<QMessageBox*>(dialog);
    ASSERT_NE(box, nullptr);
    title = box->windowTitle();
    icon = box->icon();
    buttons = box->standardButtons();
    // The click closes the box, which lets the waiting messageBox call below return.
    box->button(QMessageBox::Retry)->click();
  });
  EXPECT_EQ(ui.messageBox("Disk Full", kit::MsgStyle::Critical | kit::MsgStyle::RetryCancel), kit::Answer::Retry);
  EXPECT_EQ(title, "Quillmere Accounting");
  EXPECT_EQ(icon, QMessageBox::Critical);
  EXPECT_EQ(buttons, QMessageBox::Retry | QMessageBox::Cancel);

  // The first timer is spent, so each further box needs its own.
  WhenDialogShows([&](QWidget* dialog) {
    auto* box = qobject_cast<QMessageBox*>(dialog);
    icon = box->icon();
    buttons = box->standardButtons();
    box->button(QMessageBox::No)->click();
  });
  EXPECT_EQ(ui.messageBox("Delete This Record?", kit::MsgStyle::YesNo), kit::Answer::No);
  // The variable still held Critical from the first box, so NoIcon here proves that this box was
  // read: a style that names no icon shows none.
  EXPECT_EQ(icon, QMessageBox::NoIcon);
  EXPECT_EQ(buttons, QMessageBox::Yes | QMessageBox::No);

  WhenDialogShows([&](QWidget* dialog) {
    auto* box = qobject_cast<QMessageBox*>(dialog);
    icon = box->icon();
    box->button(QMessageBox::Ok)->click();
  });
  // The style names no buttons, and the box then has Ok.
  EXPECT_EQ(ui.messageBox("End of File Encountered!", kit::MsgStyle::Exclamation), kit::Answer::Ok);
  EXPECT_EQ(icon, QMessageBox::Warning);
}

// Enter answers a question with its default button: No where the question says so, so a
// user who presses Enter without reading starts nothing.
TEST(QtUi, EnterAnswersAQuestionWithItsDefaultButton) {
  kit::QtUi ui;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  // The key goes to the dialog and not to a button, so the dialog itself picks its default button.
  // WhenDialogShows takes its function by value, so this one can serve all three questions.
  const auto pressEnter = [&](QWidget* dialog) {
    icon = qobject_cast<QMessageBox*>(dialog)->icon();
    QTest::keyClick(dialog, Qt::Key_Return);
  };
  WhenDialogShows(pressEnter);
  EXPECT_EQ(ui.messageBox("sale.iv does not exist. Start a new, empty invoice book with this name?",
                          kit::MsgStyle::YesNo | kit::MsgStyle::Question | kit::MsgStyle::SecondButtonDefault),
            kit::Answer::No);
  EXPECT_EQ(icon, QMessageBox::Question);

  WhenDialogShows(pressEnter);
  // Without SecondButtonDefault the first button, Yes, is the default.
  EXPECT_EQ(ui.messageBox("Delete This Record?", kit::MsgStyle::YesNo), kit::Answer::Yes);
  WhenDialogShows(pressEnter);
  // The flag goes by the button's place and not by its meaning: the second of Retry and Cancel is
  // Cancel.
  EXPECT_EQ(ui.messageBox("Disk Full", kit::MsgStyle::RetryCancel | kit::MsgStyle::SecondButtonDefault),
            kit::Answer::Cancel);
}

TEST(QtUi, AFileDialogGivenAFolderStartsInItWithNoNameChosen) {
  testing_support::TempDir dir;
  kit::QtUi ui;
  QString folder;
  // A start value the dialog would not give: the text expected is empty, and an empty start would
  // pass even if the field were never read.
  QString name = "(not read)";
  WhenDialogShows([&](QWidget* dialog) {
    auto* files = qobject_cast<QFileDialog*>(dialog);
    folder = files->directory().absolutePath();
    // The name Qt's own widget dialog gives its file name field; a native dialog of the desktop
    // would have no such child.
    auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(edit, nullptr);
    name = edit->text();
    files->reject();
  });
  ui.fileDialog(window::frmAR::CommonDialog1(), QString::fromStdString(dir.path().string()));
  EXPECT_EQ(folder, QString::fromStdString(dir.path().string()));
  EXPECT_EQ(name, "");
}

TEST(QtUi, AMessageBoxIsWideEnoughForTheWholeProgramTitle) {
  kit::QtUi ui;
  int width = 0;
  WhenDialogShows([&](QWidget* dialog) {
    width = dialog->width();
    qobject_cast<QMessageBox*>(dialog)->button(QMessageBox::Ok)->click();
  });
  ui.messageBox("Overflow", kit::MsgStyle::OkOnly);  // a short text: the title is the widest
  // Measured in the font Qt holds for sub-window titles, so the least width follows the fonts of
  // the machine the test runs on.
  EXPECT_GE(width, QFontMetrics(QApplication::font("QMdiSubWindowTitleBar")).horizontalAdvance(kit::ProgramTitle) + 100);
}

TEST(QtUi, ACancelledInputBoxGivesAnEmptyText) {
  kit::QtUi ui;
  WhenDialogShows([](QWidget* dialog) {
    auto* input = qobject_cast<QInputDialog*>(dialog);
    ASSERT_NE(input, nullptr);
    // A text is put in before the cancel, so the empty result comes from the cancel and not from
    // an empty field.
    input->setTextValue("3");
    input->reject();
  });
  EXPECT_EQ(ui.inputBox("Post to which record number"), "");
  WhenDialogShows([](QWidget* dialog) {
    auto* input = qobject_cast<QInputDialog*>(dialog);
    input->setTextValue("3");
    input->accept();
  });
  EXPECT_EQ(ui.inputBox("Post to which record number"), "3");
}

TEST(QtUi, AnInputBoxOpensWithTheProposedAnswerWhichEnterTakes) {
  kit::QtUi ui;
  QString shown;
  WhenDialogShows([&shown](QWidget* dialog) {
    shown = qobject_cast<QInputDialog*>(dialog)->textValue();
    QTest::keyClick(dialog, Qt::Key_Return);
  });
  EXPECT_EQ(ui.inputBox("Post to which record number", "4"), "4");
  EXPECT_EQ(shown, "4");
}

TEST(QtUi, AnInputBoxProposesItsTextSelectedAndTellsACancelFromAnEmptyAnswer) {
  kit::QtUi ui;
  QString proposed, selected, title;
  WhenDialogShows([&](QWidget* dialog) {
    auto* field = dialog->findChild<QLineEdit*>();
    ASSERT_NE(field, nullptr);
    title = dialog->windowTitle();
    proposed = field->text();
    selected = field->selectedText();
    // Were the proposal not selected, typing at its end would give "3/31/266/30/26" and the answer
    // below would not match.
    QTest::keyClicks(field, "6/30/26");  // typing replaces the proposal
    QTest::keyClick(field, Qt::Key_Return);
  });
  EXPECT_EQ(ui.askText("Statement date:", "3/31/26"), std::optional<QString>("6/30/26"));
  EXPECT_EQ(title, "Quillmere Accounting");
  EXPECT_EQ(proposed, "3/31/26");
  EXPECT_EQ(selected, "3/31/26");

  WhenDialogShows([](QWidget* dialog) { qobject_cast<QInputDialog*>(dialog)->reject(); });
  // askText keeps apart what inputBox merges: a cancel gives no value, while an empty field
  // accepted gives a value holding an empty text.
  EXPECT_EQ(ui.askText("Statement date:", "3/31/26"), std::nullopt);
  WhenDialogShows([](QWidget* dialog) {
    auto* input = qobject_cast<QInputDialog*>(dialog);
    input->setTextValue("");
    input->accept();
  });
  EXPECT_EQ(ui.askText("Statement date:", "3/31/26"), std::optional<QString>(""));
}

TEST(QtUi, AProgressShowsItsStepsAndItsCancelButtonStopsTheTask) {
  QWidget parent;
  parent.show();
  kit::QtUi ui(&parent);
  // This dialog does not block, so no WhenDialogShows is needed: the test drives the steps itself
  // and finds the dialog among the parent's children.
  std::unique_ptr<kit::Progress> progress = ui.progress("Printing statements…", 1000);
  QProgressDialog* dialog = parent.findChild<QProgressDialog*>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->labelText(), "Printing statements…");
  EXPECT_EQ(dialog->maximum(), 1000);
  int done = 0;
  // `done` counts the steps that advance() let through. At done == 10, advance(11) has returned
  // true and the body presses Cancel; done becomes 11, advance(12) returns false and the loop
  // ends.
  for (; done < 1000 && progress->advance(done + 1); ++done) {
    if (done == 10) {
      QTest::qWait(600);  // the dialog shows once the task has taken half a second
      EXPECT_TRUE(dialog->isVisible());
      dialog->findChild<QPushButton*>()->click();
    }
  }
  EXPECT_EQ(done, 11);
  // The refused step still moved the bar: advance(12) set the value before the task stopped.
  EXPECT_EQ(dialog->value(), 12);
  // Dropping the progress removes its dialog at once, with no event loop run in between.
  progress.reset();
  EXPECT_EQ(parent.findChild<QProgressDialog*>(), nullptr);
}

TEST(QtUi, APagePrintIsWrittenAsAPdfWholeOrNotAtAll) {
  testing_support::TempDir dir;
  const std::string pdf = dir.file("Statements.pdf");
  kit::QtUi ui;
  // With a PDF path set, the print calls below return without anyone answering a dialog, so none
  // is prepared for here.
  ui.setPdfOutput(QString::fromStdString(pdf));
  // Makes a painting function that gives up after page `stopAfter`. Pages count from 1, so 0
  // matches none and both pages are painted.
  const auto paintTwoPages = [](int stopAfter) {
    return [stopAfter](QPainter& painter, QPagedPaintDevice& device) {
      for (int page = 1; page <= 2; ++page) {
        // The device starts on its first page, so a new one is asked for only before the second.
        if (page > 1 && !device.newPage()) return false;
        painter.drawText(QPointF(100, 100), QString("Page %1").arg(page));
        if (page == stopAfter) return false;
      }
      return true;
    };
  };
  // Given up after its first page: no file.
  std::unique_ptr<kit::PagePrinter> printer = ui.printPagesDialog("Statements");
  ASSERT_NE(printer, nullptr);
  EXPECT_FALSE(printer->print(paintTwoPages(1)));
  EXPECT_FALSE(std::filesystem::exists(pdf));
  // Painted whole.
  printer = ui.printPagesDialog("Statements");
  ASSERT_TRUE(printer->print(paintTwoPages(0)));
  EXPECT_EQ(testing_support::PdfPageCount(pdf), 2);
  // simplified() turns the line and page breaks between the two texts into single spaces.
  EXPECT_EQ(testing_support::PdfToText(pdf, {}).simplified(), "Page 1 Page 2");
  // The title given to printPagesDialog ends up as the PDF's own title.
  EXPECT_TRUE(testing_support::PdfToText(pdf, {"-htmlmeta"}).contains("<title>Statements</title>"));
}

TEST(QtUi, TheFileDialogShowsTheFiltersWithThePreselectedOneAndACancelChoosesNothing) {
  kit::QtUi ui;
  QStringList filters;
  QString selected;
  QString title;
  WhenDialogShows([&](QWidget* dialog) {
    auto* files = qobject_cast<QFileDialog*>(dialog);
    ASSERT_NE(files, nullptr);
    filters = files->nameFilters();
    selected = files->selectedNameFilter();
    title = files->windowTitle();
    files->reject();
  });
  // The filters are pairs of name and pattern split by bars, and the preselected one is counted
  // from 1: 2 is the Invoice File pair. The bar at the end adds no fourth filter.
  const kit::FileDialogSpec spec{"Open Invoice File", 4,
                                 "All Files (*.*)|*.*|Invoice File (*.iv)|*.iv|AR Ledger File (*.arl)|*.arl|", 2,
                                 false};
  EXPECT_EQ(ui.fileDialog(spec, QString()), std::nullopt);
  EXPECT_EQ(title, "Open Invoice File");
  EXPECT_EQ(filters.size(), 3);
  EXPECT_EQ(selected, "Invoice File (*.iv)");
}

// What the user reads in the dialog's list of file types: each filter's name once.
TEST(QtUi, TheFileDialogShowsEachFilterByItsNameAlone) {
  kit::QtUi ui;
  QStringList shown;
  QString current;
  WhenDialogShows([&](QWidget* dialog) {
    // Read from the list on screen, since nameFilters() gives the filters as they were set and not
    // as they are shown.
    auto* types = dialog->findChild<QComboBox*>("fileTypeCombo");
    ASSERT_NE(types, nullptr);
    for (int i = 0; i < types->count(); ++i) shown << types->itemText(i);
    current = types->currentText();
    qobject_cast<QFileDialog*>(dialog)->reject();
  });
  ui.fileDialog(window::frmAR::CommonDialog2(), QString());
  EXPECT_EQ(shown, QStringList({"All Files (*.*)", "AR Ledger File (*.arl)", "Invoice Files (*.iv)"}));
  EXPECT_EQ(current, "AR Ledger File (*.arl)");
}

// A save dialog where the user picks the second filter and types a name without an
// extension: the dialog gives the name that filter's extension and says which it was.
TEST(QtUi, TheSaveDialogTellsTheFilterChosenAndGivesANameItsExtension) {
  // The first filter is preselected, so one press of Down reaches the second. Its extension
  // differs from the first's: a name completed from the wrong filter would end in ".txt".
  kit::FileDialogSpec otherExtensions{"Save", 4, "Text files|*.txt|CSV files|*.csv", 1, true};
  const struct {
    kit::FileDialogSpec spec;
    QString secondFilter;
  } cases[] = {
      {kit::GridExport::ExportDialog("Sales Journal"), "CSV files with semicolons"},
      {otherExtensions, "CSV files"},  // the extension follows the filter chosen
  };
  for (const auto& [spec, secondFilter] : cases) {
    SCOPED_TRACE(spec.title.toStdString());
    testing_support::TempDir dir;
    kit::QtUi ui;
    QString title;
    WhenDialogShows([&](QWidget* dialog) {
      title = dialog->windowTitle();
      auto* types = dialog->findChild<QComboBox*>("fileTypeCombo");
      ASSERT_NE(types, nullptr);
      types->setFocus();
      QTest::keyClick(types, Qt::Key_Down);
      ASSERT_EQ(types->currentText(), secondFilter);
      auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
      ASSERT_NE(name, nullptr);
      // Replaces the proposed "Sales Journal.csv" with a bare name, so the ".csv" expected below
      // must come from the filter.
      name->setText(QString::fromStdString(dir.file("march")));
      QTest::keyClick(name, Qt::Key_Return);
    });
    const std::optional<kit::FileChoice> choice = ui.fileDialogWithFilter(spec, "Sales Journal.csv");
    EXPECT_EQ(title, spec.title);
    ASSERT_TRUE(choice.has_value());
    EXPECT_EQ(choice->path, QString::fromStdString(dir.file("march.csv")));
    // Counted from 1, as in the spec.
    EXPECT_EQ(choice->filterIndex, 2);
  }
  EXPECT_EQ(kit::GridExport::ExportDialog("Sales Journal").title, "Export Sales Journal to CSV");
}

// The invoice's HTML page: a name typed with or without ".html" names the same page, and an
// existing page is replaced only when the user says so.
TEST(QtUi, TheHtmlPageDialogGivesABareNameDotHtmlAndAsksBeforeReplacingAPage) {
  testing_support::TempDir dir;
  kit::QtUi ui;
  // Types a name into the page dialog and returns its choice. `onQuestion` answers the question
  // about replacing a page; it is left empty where none is expected.
  const auto typeName = [&](const QString& name, std::function<void(QWidget*)> onQuestion = {}) {
    WhenDialogShows([&dir, name, onQuestion](QWidget* dialog) {
      auto* field = dialog->findChild<QLineEdit*>("fileNameEdit");
      ASSERT_NE(field, nullptr);
      if (onQuestion) {
        // Set before Enter is pressed, because the question opens inside that key press and blocks
        // it. The timer then fires in the question's own loop, when the question is the active
        // modal widget.
        QTimer::singleShot(0, [onQuestion] { onQuestion(QApplication::activeModalWidget()); });
      }
      field->setText(QString::fromStdString(dir.file(name.toStdString())));
      QTest::keyClick(field, Qt::Key_Return);
    });
    return ui.fileDialog(invoices::InvoicePage::CommonDialog5(), QString());
  };
  const QString page = QString::fromStdString(dir.file("inv.html"));
  // The dialog only names the page and creates no file, so the second call meets no question
  // either.
  EXPECT_EQ(typeName("inv"), page);
  EXPECT_EQ(typeName("inv.html"), page);

  testing_support::WriteBytes(dir.file("inv.html"), {'x'});
  QString question;
  const auto answer = [&question](QMessageBox::StandardButton button) {
    return [&question, button](QWidget* box) {
      auto* message = qobject_cast<QMessageBox*>(box);
      ASSERT_NE(message, nullptr) << "no question before replacing the page";
      question = message->text();
      message->button(button)->click();
      // Asked not to replace, the dialog stays for another name: the user cancels it.
      if (button == QMessageBox::No) {
        // Set after the click, so that it fires once the question has closed and the file dialog
        // is the active one again; the cast leaves any other widget alone.
        QTimer::singleShot(0, [] {
          if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) dialog->reject();
        });
      }
    };
  };
  EXPECT_EQ(typeName("inv", answer(QMessageBox::No)), std::nullopt);
  EXPECT_TRUE(question.contains("inv.html")) << question.toStdString();
  // Emptied so that the last check cannot pass on the text of the first question.
  question.clear();
  EXPECT_EQ(typeName("inv", answer(QMessageBox::Yes)), page);
  EXPECT_TRUE(question.contains("inv.html")) << question.toStdString();
}

// The printer choice of Qt's print dialog.
QComboBox* PrinterChoice(QWidget* dialog) {
  auto* choice = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
  // EXPECT and not ASSERT, which can only be used in a function returning void.
  EXPECT_NE(choice, nullptr);
  return choice;
}

TEST(QtUi, ThePrintDialogOffersAPdfFileAndACancelStartsNoDocument) {
  kit::QtUi ui;
  QStringList choices;
  WhenDialogShows([&](QWidget* dialog) {
    ASSERT_NE(qobject_cast<QPrintDialog*>(dialog), nullptr);
    QComboBox* printers = PrinterChoice(dialog);
    for (int i = 0; i < printers->count(); ++i) choices << printers->itemText(i);
    qobject_cast<QDialog*>(dialog)->reject();
  });
  QFont dialogFont;
  EXPECT_EQ(ui.printDialog("Invoice 1042", dialogFont), nullptr);
  // Offered whether or not the machine has a printer.
  EXPECT_TRUE(choices.contains("Print to File (PDF)")) << choices.join(", ").toStdString();
}

TEST(QtUi, PrintToFileInThePrintDialogWritesTheDocumentAsAPdf) {
  testing_support::TempDir dir;
  const QString pdf = QString::fromStdString(dir.file("Invoice 1042.pdf"));
  kit::QtUi ui;
  WhenDialogShows([&](QWidget* dialog) {
    QComboBox* printers = PrinterChoice(dialog);
    // Found by its text, since its place in the list depends on the printers the machine has.
    printers->setCurrentIndex(printers->findText("Print to File (PDF)"));
    auto* fileName = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
    ASSERT_NE(fileName, nullptr);
    fileName->setText(pdf);
    dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
  });
  QFont dialogFont;
  std::unique_ptr<kit::PrintDocument> document = ui.printDialog("Invoice 1042", dialogFont);
  ASSERT_NE(document, nullptr);
  document->print("Quillmere");
  // The file is read only after end() has succeeded, for the document is not written before it.
  ASSERT_TRUE(document->end());

  EXPECT_EQ(testing_support::PdfToText(pdf.toStdString(), {}).trimmed(), "Quillmere");
  // The job is named after the invoice.
  EXPECT_TRUE(testing_support::PdfToText(pdf.toStdString(), {"-htmlmeta"}).contains("<title>Invoice 1042</title>"));
}

}  // namespace
