// Every dialog the program opens stands in the accessibility tree while it is open, as a
// child of the program, with its text and its buttons named: what a screen reader walking
// down from the program reads.
#include <gmock/gmock.h>

#include <QApplication>
#include <QMessageBox>
#include <QProgressDialog>
#include <QTimer>
#include <functional>

#include "kit/accessible.h"
#include "kit/qt_ui.h"
#include "support/accessible_tree.h"

namespace {

using testing_support::Heard;
using testing_support::TopLevelInTree;

// What is heard of the modal dialog once it is up; then it is closed with Escape's answer.
std::vector<std::string> HeardOfNextDialog(const std::function<void()>& open) {
  kit::InstallAccessibleInterfaces();
  std::vector<std::string> heard;
  QTimer::singleShot(0, [&heard] {
    QWidget* dialog = QApplication::activeModalWidget();
    ASSERT_NE(dialog, nullptr);
    QAccessibleInterface* inTree = TopLevelInTree(dialog);
    ASSERT_NE(inTree, nullptr);
    EXPECT_EQ(inTree->parent()->object(), qApp);
    heard = Heard(inTree);
    qobject_cast<QDialog*>(dialog)->reject();
  });
  open();
  return heard;
}

TEST(DialogsInTree, AMessageBoxIsHeardWithItsTextAndButtons) {
  kit::QtUi ui;
  const auto heard = HeardOfNextDialog([&ui] {
    ui.messageBox("Post the 3 unposted invoices?", kit::MsgStyle::Question | kit::MsgStyle::YesNo);
  });
  EXPECT_THAT(heard, testing::ElementsAre("AlertMessage: Quillmere Accounting", "Graphic: Question",
                                          "StaticText: Post the 3 unposted invoices?", "Button: Yes", "Button: No"));
}

TEST(DialogsInTree, AnInputBoxIsHeardWithItsPromptFieldAndButtons) {
  kit::QtUi ui;
  const auto heard = HeardOfNextDialog([&ui] { ui.inputBox("Post to which record number", "12"); });
  EXPECT_THAT(heard, testing::ElementsAre("Dialog: Quillmere Accounting", "StaticText: Post to which record number",
                                          "EditableText: Post to which record number", "Button: OK", "Button: Cancel"));
}

TEST(DialogsInTree, AQuestionForTextIsHeardWithItsPromptFieldAndButtons) {
  kit::QtUi ui;
  const auto heard = HeardOfNextDialog([&ui] { ui.askText("Name of the new book", "sales.iv"); });
  EXPECT_THAT(heard, testing::ElementsAre("Dialog: Quillmere Accounting", "StaticText: Name of the new book",
                                          "EditableText: Name of the new book", "Button: OK", "Button: Cancel"));
}

TEST(DialogsInTree, TheProgressDialogIsHeardWithItsLabelAndCancel) {
  kit::InstallAccessibleInterfaces();
  kit::QtUi ui;
  std::unique_ptr<kit::Progress> progress = ui.progress("Posting invoices", 10);
  QProgressDialog* dialog = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* found = qobject_cast<QProgressDialog*>(w)) dialog = found;
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(TopLevelInTree(dialog), nullptr);  // not shown yet: a short task finishes unseen
  dialog->show();
  progress->advance(4);
  QAccessibleInterface* inTree = TopLevelInTree(dialog);
  ASSERT_NE(inTree, nullptr);
  EXPECT_THAT(Heard(inTree), testing::ElementsAre("Dialog: Posting invoices", "StaticText: Posting invoices",
                                                 "ProgressBar: Posting invoices", "Button: Cancel"));
}

}  // namespace
