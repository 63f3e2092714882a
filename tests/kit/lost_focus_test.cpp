// Lost-focus handlers run on every departure the user makes, never on a message box or a
// menu opening, and before the action of the button or tab that took the focus.
#include <QMenu>
#include <QMessageBox>
#include <QTest>

#include "company/company_page.h"
#include "kit/lost_focus.h"
#include "support/window_fixture.h"
#include "window/tab_control.h"

namespace {

namespace Tab = kit::Tab;
using testing_support::WindowTest;

class LostFocus : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    openBooks();
    clickTab(Tab::Company);
    field = window->companyPage->txtCompanyCity;
    kit::OnLostFocus(field, window->focusGate(), [this] { log << "left"; });
  }
  QLineEdit* field = nullptr;
  QStringList log;
};

TEST_F(LostFocus, EveryDepartureRunsTheHandlerChangedOrNot) {
  typeInto(field, "Boston");
  pressTab();
  EXPECT_EQ(log, QStringList{"left"});
  EXPECT_TRUE(window->companyPage->txtCompanyState->hasFocus());
  focusOn(field);
  pressTab();  // nothing typed this time
  EXPECT_EQ(log, QStringList({"left", "left"}));
}

TEST_F(LostFocus, AMessageBoxOrAMenuOpeningIsNotADeparture) {
  focusOn(field);
  {
    QMessageBox box(QMessageBox::Information, "Quillmere Accounting", "A message", QMessageBox::Ok, window.get());
    box.show();
    box.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
    box.close();
  }
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  EXPECT_TRUE(log.isEmpty());

  focusOn(field);
  window->mnuFiles->popup(window->mapToGlobal(QPoint(10, 10)));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window->mnuFiles));
  window->mnuFiles->close();
  QApplication::processEvents();
  EXPECT_TRUE(log.isEmpty());
}

TEST_F(LostFocus, RunsBeforeTheClickedButtonActs) {
  QPushButton* save = window->companyPage->cmdSave;
  save->setEnabled(true);
  QObject::connect(save, &QPushButton::clicked, [this] { log << "clicked"; });
  focusOn(field);
  click(save);
  EXPECT_EQ(log, QStringList({"left", "clicked"}));
}

TEST_F(LostFocus, RunsBeforeTheTabChangeOfAClickedTab) {
  QObject::connect(window->SSTab1, &QTabWidget::currentChanged, [this] { log << "tab"; });
  focusOn(field);
  clickTab(Tab::Title);
  EXPECT_EQ(window->currentTab(), Tab::Title);
  EXPECT_EQ(log, QStringList({"left", "tab"}));
}

TEST_F(LostFocus, RunsBeforeTheTabChangeOfCtrlTab) {
  QObject::connect(window->SSTab1, &QTabWidget::currentChanged, [this] { log << "tab"; });
  focusOn(field);
  QTest::keyClick(field, Qt::Key_Tab, Qt::ControlModifier);
  EXPECT_EQ(window->currentTab(), Tab::Schedule);
  EXPECT_EQ(log, QStringList({"left", "tab"}));
}

// Closing the window is the user's last departure from the field: its handler runs once,
// and none runs while the window goes.
TEST_F(LostFocus, ClosingTheWindowLeavesTheFieldOnceAndThenRunsNoHandler) {
  focusOn(field);
  EXPECT_TRUE(window->close());
  EXPECT_EQ(log, QStringList{"left"});
  window.reset();
  EXPECT_EQ(log, QStringList{"left"});
}

}  // namespace
