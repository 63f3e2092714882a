// What a keyboard user and a screen reader meet on every tab, read through Qt's
// accessibility interfaces (what the accessibility bus hands on): access keys, names,
// roles and states.
#include <gmock/gmock.h>

#include <QAccessible>
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTest>
#include <map>

#include "invoices/invoice_page.h"
#include "journal/journal_page.h"
#include "kit/grid.h"
#include "ledger/ledger_page.h"
#include "support/accessible_tree.h"
#include "support/window_fixture.h"
#include "window/tab_control.h"

namespace {

namespace Tab = kit::Tab;
using testing_support::Heard;
using testing_support::ProgramInTree;
using testing_support::TopLevelInTree;
using testing_support::WindowTest;

QAccessibleInterface* Accessible(QObject* object) {
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
  EXPECT_NE(iface, nullptr) << object->objectName().toStdString();
  return iface;
}

// An access key as the accessibility interface tells it ("Alt+P"; the letter as the
// caption writes it, so Alt+x and Alt+X are one key); empty when none.
QString AccessKey(QAccessibleInterface* iface) {
  QString key = iface->text(QAccessible::Accelerator);
  if (!key.isEmpty()) key.back() = key.back().toUpper();
  return key;
}

bool IsAccessKey(const QString& key) {
  static const QRegularExpression oneLetter(QStringLiteral("^Alt\\+[A-Z0-9]$"));
  return oneLetter.match(key).hasMatch();
}

// The widgets the user meets on the page shown now.
QList<QWidget*> ShownControls(QWidget* page) {
  QList<QWidget*> shown;
  for (QWidget* w : page->findChildren<QWidget*>())
    if (w->isVisible()) shown.push_back(w);
  return shown;
}

// Who answers to each access key: the menus of the menu bar, which answer on every tab.
using KeyOwners = std::map<QString, QStringList>;

void AddMenuBarKeys(QMenuBar* bar, KeyOwners& owners) {
  QAccessibleInterface* iface = Accessible(bar);
  for (int i = 0; i < iface->childCount(); ++i) {
    QAccessibleInterface* menu = iface->child(i);
    owners[AccessKey(menu)].push_back(QStringLiteral("menu ") + menu->text(QAccessible::Name));
  }
}

void ExpectOneOwnerEach(const KeyOwners& owners, const std::string& where) {
  for (const auto& [key, who] : owners) {
    if (key.isEmpty()) continue;
    EXPECT_TRUE(IsAccessKey(key)) << where << ": " << key.toStdString() << " of " << who.join(", ").toStdString();
    EXPECT_EQ(who.size(), 1) << where << ": " << key.toStdString() << " is " << who.join(" and ").toStdString();
  }
}

// On each tab an access key does one thing: every key of a button, of a field's label and
// of the menu bar is pressed for one control alone (two would only move the focus between
// them), and every button has one.
TEST_F(WindowTest, EveryButtonHasAnAccessKeyOfItsOwnOnEveryTab) {
  openBooks();
  int buttons = 0;
  for (int tab = 0; tab < window->SSTab1->count(); ++tab) {
    window->selectTab(tab);
    const std::string where = window->SSTab1->tabText(tab).toStdString();
    KeyOwners owners;
    AddMenuBarKeys(window->menuBar(), owners);
    for (QWidget* control : ShownControls(window->SSTab1->widget(tab))) {
      // A table answers every text question with its name: it has no access key.
      if (qobject_cast<QAbstractItemView*>(control)) continue;
      QAccessibleInterface* iface = Accessible(control);
      const QString key = AccessKey(iface);
      if (qobject_cast<QPushButton*>(control)) {
        ++buttons;
        EXPECT_TRUE(IsAccessKey(key)) << where << ": " << control->objectName().toStdString() << " has "
                                      << (key.isEmpty() ? "no access key" : key.toStdString());
      }
      if (!key.isEmpty()) owners[key].push_back(control->objectName());
    }
    ExpectOneOwnerEach(owners, where);
  }
  EXPECT_EQ(buttons, 6 + 7 + 1 + 8 + 1);  // ledger, invoices, journal, receipts, company
}

// Within each menu, each command has a key of its own.
TEST_F(WindowTest, EveryMenuCommandHasAnAccessKeyOfItsOwn) {
  openBooks();
  for (QAction* title : window->menuBar()->actions()) {
    QMenu* menu = title->menu();
    ASSERT_NE(menu, nullptr);
    KeyOwners owners;
    QAccessibleInterface* iface = Accessible(menu);
    for (int i = 0; i < iface->childCount(); ++i) {
      QAccessibleInterface* item = iface->child(i);
      const QString key = AccessKey(item);
      EXPECT_TRUE(IsAccessKey(key)) << item->text(QAccessible::Name).toStdString() << " has "
                                    << (key.isEmpty() ? "no access key" : key.toStdString());
      owners[key].push_back(item->text(QAccessible::Name));
    }
    ExpectOneOwnerEach(owners, menu->title().toStdString());
  }
}

// "Yes" and "No" are option buttons of one frame: a screen reader announces radio buttons,
// and while "Yes" is unavailable it says what makes it available.
TEST_F(WindowTest, TheTaxOptionsAreRadioButtonsAndSayWhyYesIsUnavailable) {
  openBooks();
  window->selectTab(Tab::Invoices);
  invoices::InvoicePage& page = *window->invoicePage;
  QAccessibleInterface* yes = Accessible(page.optYes);
  QAccessibleInterface* no = Accessible(page.optNo);
  EXPECT_EQ(yes->role(), QAccessible::RadioButton);
  EXPECT_EQ(no->role(), QAccessible::RadioButton);
  EXPECT_EQ(yes->text(QAccessible::Name), "Yes");
  EXPECT_EQ(no->text(QAccessible::Name), "No");
  EXPECT_TRUE(yes->state().disabled);
  EXPECT_EQ(yes->text(QAccessible::Description), "Available once a rate is typed in Sales Tax Percent (Alt+T).");
  EXPECT_TRUE(no->text(QAccessible::Description).isEmpty());

  // The rate reached by its access key makes "Yes" available, and the explanation goes.
  focusOn(page.txtsiName);
  QTest::keyClick(window.get(), Qt::Key_T, Qt::AltModifier);
  ASSERT_EQ(QApplication::focusWidget(), page.txtsipercentTax);
  EXPECT_FALSE(yes->state().disabled);
  EXPECT_TRUE(yes->text(QAccessible::Description).isEmpty());

}

// "Yes" and "No" have no key of their own ("No" has no free letter on the tab); the tax
// frame's key reaches the one that is available, and the arrow keys the other.
TEST_F(WindowTest, TheTaxFramesAccessKeyReachesTheAvailableOptionAndArrowsTheOther) {
  openBooks();
  window->selectTab(Tab::Invoices);
  invoices::InvoicePage& page = *window->invoicePage;
  EXPECT_EQ(AccessKey(Accessible(page.optYes)), "");
  EXPECT_EQ(AccessKey(Accessible(page.optNo)), "");

  focusOn(page.txtsiName);
  QTest::keyClick(window.get(), Qt::Key_S, Qt::AltModifier);
  EXPECT_EQ(QApplication::focusWidget(), page.optNo);  // "Yes" waits for a rate

  QTest::keyClick(window.get(), Qt::Key_T, Qt::AltModifier);  // the rate makes "Yes" available
  QTest::keyClick(window.get(), Qt::Key_S, Qt::AltModifier);
  ASSERT_EQ(QApplication::focusWidget(), page.optYes);
  QTest::keyClick(page.optYes, Qt::Key_Right);
  EXPECT_EQ(QApplication::focusWidget(), page.optNo);
  QTest::keyClick(page.optNo, Qt::Key_Left);
  EXPECT_EQ(QApplication::focusWidget(), page.optYes);
}

// What is worked out, or filled in by choosing a journal line, is read as read-only text;
// what is typed is editable.
TEST_F(WindowTest, ComputedFieldsAreReadOnlyTextAndTypedFieldsEditable) {
  openBooks();
  QStringList computed{"txtsiSubtotal",    "txtsiTax",        "txtsiTotal",         "txtTotalDue",
                       "txtAccountToPost", "txtAmountToPost", "txtNametoPostCR", "txtAmountToPostCR"};
  for (int n = 1; n <= 5; ++n) computed << QStringLiteral("txtsiTotal%1").arg(n) << QStringLiteral("txtarlBalance%1").arg(n);
  int seen = 0;
  for (int tab = 0; tab < window->SSTab1->count(); ++tab) {
    window->selectTab(tab);
    for (QLineEdit* field : window->SSTab1->widget(tab)->findChildren<QLineEdit*>()) {
      QAccessibleInterface* iface = Accessible(field);
      const bool isComputed = computed.contains(field->objectName());
      seen += isComputed;
      EXPECT_EQ(iface->role(), QAccessible::EditableText) << field->objectName().toStdString();
      EXPECT_EQ(bool(iface->state().readOnly), isComputed) << field->objectName().toStdString();
    }
  }
  EXPECT_EQ(seen, computed.size());
}

// The role a screen reader must hear for each kind of control that may take the focus;
// no other kind may take it.
QAccessible::Role ExpectedRole(QWidget* control) {
  if (qobject_cast<QLineEdit*>(control)) return QAccessible::EditableText;
  if (qobject_cast<QRadioButton*>(control)) return QAccessible::RadioButton;
  if (qobject_cast<QPushButton*>(control)) return QAccessible::Button;
  if (qobject_cast<QAbstractItemView*>(control)) return QAccessible::Table;
  if (qobject_cast<QTabBar*>(control)) return QAccessible::PageTabList;
  return QAccessible::NoRole;
}

std::string Described(QWidget* w) {
  return w->objectName().toStdString() + " (" + w->metaObject()->className() + ")";
}

// Whatever the keyboard reaches has a name and the role of its kind; nothing on a page
// stands in the tree as an empty frame.
TEST_F(WindowTest, EveryControlTheKeyboardReachesHasANameAndTheRoleOfItsKind) {
  openBooks();
  int reached = 0;
  for (int tab = 0; tab < window->SSTab1->count(); ++tab) {
    window->selectTab(tab);
    const std::string where = window->SSTab1->tabText(tab).toStdString();
    for (QWidget* control : window->findChildren<QWidget*>()) {
      if (!control->isVisible()) continue;
      QAccessibleInterface* iface = Accessible(control);
      EXPECT_NE(iface->role(), QAccessible::Border) << where << ": " << Described(control) << " is an empty frame";
      const bool reachable = (control->focusPolicy() & Qt::TabFocus) && control->isEnabled() && !control->focusProxy();
      if (!reachable) continue;
      ++reached;
      EXPECT_FALSE(iface->text(QAccessible::Name).isEmpty()) << where << ": " << Described(control) << " has no name";
      EXPECT_EQ(iface->role(), ExpectedRole(control)) << where << ": " << Described(control);
    }
  }
  EXPECT_GT(reached, 100);
}

// On the title tab, the only place before the books are open, Tab moves between things
// that say what they are.
TEST_F(WindowTest, TabOnTheTitleTabReachesOnlyNamedControls) {
  for (int press = 0; press < 4; ++press) {
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window.get(), Qt::Key_Tab);
    QWidget* focused = QApplication::focusWidget();
    if (!focused) continue;
    QAccessibleInterface* iface = Accessible(focused);
    EXPECT_FALSE(iface->text(QAccessible::Name).isEmpty()) << Described(focused);
    EXPECT_EQ(iface->role(), ExpectedRole(focused)) << Described(focused);
  }
}

// A journal is a table: each cell is heard with its column's heading and its row.
TEST_F(WindowTest, AGridCellCarriesItsColumnHeadingAndRow) {
  openBooks();
  window->selectTab(Tab::Receipts);
  auto* grid = window->SSTab1->widget(Tab::Receipts)->findChild<kit::Grid*>("MSFlexGrid1");
  grid->setText(2, 3, QStringLiteral("INV-7"));
  QAccessibleInterface* iface = Accessible(grid);
  ASSERT_EQ(iface->role(), QAccessible::Table);
  EXPECT_EQ(iface->text(QAccessible::Name), "Cash receipts journal");
  QAccessibleTableInterface* table = iface->tableInterface();
  ASSERT_NE(table, nullptr);
  QAccessibleInterface* cell = table->cellAt(2, 3);
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->text(QAccessible::Name), "INV-7");
  QAccessibleTableCellInterface* place = cell->tableCellInterface();
  ASSERT_NE(place, nullptr);
  EXPECT_EQ(place->rowIndex(), 2);
  const QList<QAccessibleInterface*> headings = place->columnHeaderCells();
  ASSERT_EQ(headings.size(), 1);
  EXPECT_EQ(headings[0]->text(QAccessible::Name), "Invoice #");
  const QList<QAccessibleInterface*> rows = place->rowHeaderCells();
  ASSERT_EQ(rows.size(), 1);
  EXPECT_EQ(rows[0]->text(QAccessible::Name), "2");
}

// The balance forward is named by a caption the user sees, which also reaches it.
TEST_F(WindowTest, TheBalanceForwardHasAVisibleCaption) {
  openBooks();
  window->selectTab(Tab::Ledger);
  auto* label = window->ledgerPage->findChild<QLabel*>("LabelBalanceForward");
  ASSERT_NE(label, nullptr);
  EXPECT_TRUE(label->isVisible());
  EXPECT_EQ(label->buddy(), window->ledgerPage->txtarlBalanceForward);
  focusOn(window->ledgerPage->txtarlName);
  QTest::keyClick(window.get(), Qt::Key_B, Qt::AltModifier);
  EXPECT_EQ(QApplication::focusWidget(), window->ledgerPage->txtarlBalanceForward);
}

// A screen reader walking down from the program finds a grid's open context menu, with
// its commands, as long as the menu is open.
TEST_F(WindowTest, AGridsOpenContextMenuStandsInTheTreeWithItsCommands) {
  openBooks();
  window->selectTab(Tab::Journal);
  kit::Grid* grid = window->journalPage->grdTable;
  focusOn(grid);
  QMenu* menu = grid->findChild<QMenu*>();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(TopLevelInTree(menu), nullptr);
  const int closedCount = ProgramInTree()->childCount();

  QTest::keyClick(grid, Qt::Key_F10, Qt::ShiftModifier);
  ASSERT_TRUE(menu->isVisible());
  QAccessibleInterface* inTree = TopLevelInTree(menu);
  ASSERT_NE(inTree, nullptr);
  EXPECT_EQ(ProgramInTree()->childCount(), closedCount + 1);
  EXPECT_EQ(inTree->parent()->object(), qApp);
  EXPECT_EQ(ProgramInTree()->child(ProgramInTree()->indexOfChild(inTree))->object(), menu);
  EXPECT_THAT(Heard(inTree), testing::ElementsAre("PopupMenu: Sales Journal", "MenuItem: Copy", "MenuItem: Export to CSV…",
                                                 "Separator: ", "MenuItem: Post Unposted…"));
  EXPECT_EQ(inTree->child(0)->text(QAccessible::Accelerator), QKeySequence(QKeySequence::Copy).toString());

  QTest::keyClick(menu, Qt::Key_Escape);
  EXPECT_FALSE(menu->isVisible());
  EXPECT_EQ(TopLevelInTree(menu), nullptr);
  EXPECT_EQ(ProgramInTree()->childCount(), closedCount);
}

}  // namespace
