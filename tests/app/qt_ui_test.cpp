// The Qt side of the toolkit layer: what the real dialogs look like and answer.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <functional>

#include "app/qt_ui.h"
#include "support/scripted_ui.h"

namespace {

// Acts on the modal dialog once it is up, as the user would.
void WhenDialogShows(std::function<void(QWidget*)> act) {
  // A zero timer fires only when an event loop runs, and the first one to run is the loop inside
  // the blocking dialog call. This must therefore be called before that call, and `act` must close
  // the dialog or the call does not return.
  QTimer::singleShot(0, [act = std::move(act)] {
    QWidget* dialog = QApplication::activeModalWidget();
    // A failed assertion returns from this lambda only; the test body carries on after the dialog
    // call.
    ASSERT_NE(dialog, nullptr);
    act(dialog);
  });
}

TEST(QtUi, MessageBoxesCarryTheProgramTitleTheirIconAndButtons) {
  app::QtUi ui;
  QString title;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QMessageBox::StandardButtons buttons;
  WhenDialogShows([&](QWidget* dialog) {
    auto* box = qobject_cast<QMessageBox*>(dialog);
    ASSERT_NE(box, nullptr);
    title = box->windowTitle();
    icon = box->icon();
    buttons = box->standardButtons();
    // The properties are copied out before the click, because the click ends the modal call and
    // the box need not outlive it.
    box->button(QMessageBox::Retry)->click();
  });
  // The lambda above runs during this call, so the captured locals are filled by the time it
  // returns.
  EXPECT_EQ(ui.messageBox("Disk Full", app::MsgStyle::Critical | app::MsgStyle::RetryCancel), app::Answer::Retry);
  EXPECT_EQ(title, "Quillmere Accounting");
  EXPECT_EQ(icon, QMessageBox::Critical);
  EXPECT_EQ(buttons, QMessageBox::Retry | QMessageBox::Cancel);

  WhenDialogShows([&](QWidget* dialog) {
    auto* box = qobject_cast<QMessageBox*>(dialog);
    icon = box->icon();
    buttons = box->standardButtons();
    box->button(QMessageBox::No)->click();
  });
  EXPECT_EQ(ui.messageBox("Delete This Record?", app::MsgStyle::YesNo), app::Answer::No);
  // `icon` still holds Critical from the first box, so this also shows that a style without an
  // icon sets none.
  EXPECT_EQ(icon, QMessageBox::NoIcon);
  EXPECT_EQ(buttons, QMessageBox::Yes | QMessageBox::No);

  WhenDialogShows([&](QWidget* dialog) {
    auto* box = qobject_cast<QMessageBox*>(dialog);
    icon = box->icon();
    box->button(QMessageBox::Ok)->click();
  });
  // No button style is given here, yet the box has an OK button to click.
  EXPECT_EQ(ui.messageBox("End of File Encountered!", app::MsgStyle::Exclamation), app::Answer::Ok);
  EXPECT_EQ(icon, QMessageBox::Warning);
}

TEST(QtUi, ACancelledInputBoxGivesAnEmptyText) {
  app::QtUi ui;
  WhenDialogShows([](QWidget* dialog) {
    auto* input = qobject_cast<QInputDialog*>(dialog);
    ASSERT_NE(input, nullptr);
    // Text is entered before the cancel, so the empty answer shows that typed text is dropped, not
    // that the field was blank.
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

TEST(QtUi, TheFileDialogShowsTheFiltersWithThePreselectedOneAndACancelChoosesNothing) {
  app::QtUi ui;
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
  const app::FileDialogSpec spec{"Open Invoice File", 4,
                                 "All Files (*.*)|*.*|Invoice File (*.iv)|*.iv|AR Ledger File (*.arl)|*.arl|", 2,
                                 false};
  // A cancel gives no value at all, which a caller can tell apart from an empty path.
  EXPECT_EQ(ui.fileDialog(spec, QString()), std::nullopt);
  EXPECT_EQ(title, "Open Invoice File");
  // The filter text is split at the bars into pairs of caption and pattern: six parts make three
  // filters, and the closing bar adds no fourth.
  EXPECT_EQ(filters.size(), 3);
  // Each filter is the caption followed by its pattern in brackets, so "Invoice File (*.iv)" with
  // "*.iv" shows the pattern twice.
  EXPECT_EQ(selected, "Invoice File (*.iv) (*.iv)");
}

}  // namespace
