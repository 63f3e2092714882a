// Choosing the books: the question before a name that does not exist starts a new book,
// the books named on the command line, and the title tab that lists the books chosen.
#include <QAccessible>
#include <QAction>
#include <QLabel>
#include <QTest>
#include <filesystem>

#include "support/window_fixture.h"

namespace {

using kit::Answer;
using testing_support::WindowTest;
using window::frmAR;
namespace fs = std::filesystem;

// These tests drive the main window through scripted dialogs: file names and answers are queued on
// `ui`, a menu command or `chooseBooksNamed` runs, and the tests then read what was shown, which
// paths the form state holds and what is on disk. The parameterised cases put each kind of book
// through the same two bodies, one answering No and one Yes. Queues have to be filled before the
// command runs, because its dialogs are answered while it is running.
constexpr int QuestionStyle = kit::MsgStyle::YesNo | kit::MsgStyle::Question | kit::MsgStyle::SecondButtonDefault;

// One row per kind of book. The pointers to members pick the menu action on the window and the
// path in the form state, so one test body serves invoices, ledger and receipts alike.
struct MissingBookCase {
  const char* name;
  QAction* frmAR::*command;
  std::string chosenBefore;  // the book the command chose earlier
  std::string typo;          // a name that does not exist
  QString question;
  std::string kit::FormState::*path;
  // GoogleTest finds this by argument-dependent lookup and prints the short name for a failing
  // case in place of the raw bytes of the struct.
  friend void PrintTo(const MissingBookCase& c, std::ostream* out) { *out << c.name; }
};

class MissingBook : public WindowTest, public ::testing::WithParamInterface<MissingBookCase> {
 protected:
  QString titleBook(const char* name) const { return window->findChild<QLabel*>(name)->text(); }
};

TEST_P(MissingBook, AnsweringNoCreatesNothingAndKeepsTheBooksChosenBefore) {
  const MissingBookCase& c = GetParam();
  openBooks();
  const std::size_t openBefore = state().Files.openCount();
  // Drops whatever opening the books showed, so the message list compared below holds only what
  // the command itself shows.
  ui.clearShown();

  ui.files.push_back(QString::fromStdString(dir.file(c.typo)));
  // No answer is queued here, so the question falls back to its second button, as QuestionStyle
  // asks.
  chooseFromFilesMenu((*window).*c.command);  // the question's default answer is No
  EXPECT_EQ(ui.messages(), QStringList{c.question});
  EXPECT_EQ(ui.shown.back().style, QuestionStyle);
  EXPECT_FALSE(fs::exists(dir.file(c.typo)));
  EXPECT_EQ(state().*c.path, dir.file(c.chosenBefore));
  EXPECT_EQ(state().Files.openCount(), openBefore) << "no book was closed";
  EXPECT_TRUE(window->tabsEnabled());

  // Nor did the typo become a book to choose again in a later run.
  startAnew();
  // After a fresh start the state can only come from what was remembered. A remembered typo would
  // show here as a question or as the wrong path.
  chooseFromFilesMenu(window->mnuOpenLast);
  EXPECT_TRUE(ui.messages().isEmpty());
  EXPECT_EQ(state().*c.path, dir.file(c.chosenBefore));
}

TEST_P(MissingBook, AnsweringYesStartsANewEmptyBookUnderThatName) {
  const MissingBookCase& c = GetParam();
  openBooks();
  ui.clearShown();
  // Overrides the default No, and is the only difference in input from the test above.
  ui.answers.push_back(Answer::Yes);
  ui.files.push_back(QString::fromStdString(dir.file(c.typo)));
  chooseFromFilesMenu((*window).*c.command);
  EXPECT_EQ(ui.messages(), QStringList{c.question});
  // Has to stop the test on failure, since file_size throws for a file that is not there.
  ASSERT_TRUE(fs::exists(dir.file(c.typo)));
  // A new book is a file of zero bytes, with no header written ahead of the first record.
  EXPECT_EQ(fs::file_size(dir.file(c.typo)), 0u);
  EXPECT_EQ(state().*c.path, dir.file(c.typo));
}

// Each typo keeps the right extension and differs from the real name by a dropped or swapped
// letter: sale.iv for sales.iv, cahs.cr for cash.cr. The wording of the question differs by kind
// of book, so it is spelled out in full.
INSTANTIATE_TEST_SUITE_P(
    Commands, MissingBook,
    ::testing::Values(
        MissingBookCase{"Invoices", &frmAR::mnuOpen, "sales.iv", "sale.iv",
                        "sale.iv does not exist. Start a new, empty invoice book with this name?",
                        &kit::FormState::InvoiceFileName},
        MissingBookCase{"Ledger", &frmAR::mnuOpenARL, "customers.arl", "customer.arl",
                        "customer.arl does not exist. Start a new, empty ledger with this name?",
                        &kit::FormState::LedgerFileName},
        MissingBookCase{"Receipts", &frmAR::mnuCashReceipts, "cash.cr", "cahs.cr",
                        "cahs.cr does not exist. Start a new, empty cash receipts book with this name?",
                        &kit::FormState::ReceiptFileName}));

// A missing folder is an error and not a question: there is nothing to answer, and neither the
// folder nor the book is made. The message gives the book by its bare name and the folder by its
// full path.
TEST_F(WindowTest, ABookInAFolderThatDoesNotExistIsNamedAndNothingIsCreated) {
  ui.files.push_back(QString::fromStdString(dir.file("no-such-folder/sales.iv")));
  chooseFromFilesMenu(window->mnuOpen);
  EXPECT_EQ(ui.messages(), QStringList{"sales.iv cannot be opened: the folder " +
                                       QString::fromStdString(dir.file("no-such-folder")) + " does not exist."});
  EXPECT_EQ(ui.shown.back().style, kit::MsgStyle::Critical);
  EXPECT_FALSE(fs::exists(dir.file("no-such-folder")));
  EXPECT_TRUE(state().InvoiceFileName.empty());
}

TEST_F(WindowTest, TheTitleTabListsTheBooksChosenByFullPath) {
  // A missing label yields a text of its own, so the comparison fails and shows which one is gone
  // instead of crashing on a null pointer.
  const auto listed = [this] {
    QStringList texts;
    for (const char* name : {"titleInvoiceBook", "titleLedgerBook", "titleReceiptsBook"}) {
      auto* label = window->titlePage->findChild<QLabel*>(name);
      texts << (label ? label->text() : QStringLiteral("(no label)"));
    }
    return texts;
  };
  // A screen reader reads each path as its name, after the caption that labels it.
  const auto read = [this] {
    QStringList texts;
    for (const char* name : {"titleInvoiceBook", "titleLedgerBook", "titleReceiptsBook"}) {
      auto* label = window->titlePage->findChild<QLabel*>(name);
      QAccessibleInterface* path = label ? QAccessible::queryAccessibleInterface(label) : nullptr;
      if (!path) {
        texts << QStringLiteral("(not in the tree)");
        continue;
      }
      QStringList captions;
      // Captions are joined with a plus sign so that a label tied to two captions, or to none,
      // differs from the expected single caption.
      for (const auto& [caption, relation] : path->relations(QAccessible::Label)) captions << caption->text(QAccessible::Name);
      texts << captions.join(QLatin1Char('+')) + QLatin1Char(' ') + path->text(QAccessible::Name);
    }
    return texts;
  };
  EXPECT_EQ(listed(), QStringList({"(not chosen)", "(not chosen)", "(not chosen)"}));
  EXPECT_EQ(read(), QStringList({"Invoices: (not chosen)", "Ledger: (not chosen)", "Cash receipts: (not chosen)"}));

  // The invoice book goes into a subfolder so that a tab showing only file names, or one shared
  // folder, would fail. The folder must exist before the book is opened in it.
  fs::create_directory(dir.file("2024"));
  openBooks("2024/sales.iv", "customers.arl", "cash.cr");
  const QString folder = QString::fromStdString(dir.path().string());
  EXPECT_EQ(listed(), QStringList({folder + "/2024/sales.iv", folder + "/customers.arl", folder + "/cash.cr"}));
  EXPECT_EQ(read(), QStringList({"Invoices: " + folder + "/2024/sales.iv", "Ledger: " + folder + "/customers.arl",
                                 "Cash receipts: " + folder + "/cash.cr"}));
}

// A path chosen can be selected with the mouse, to be copied; "(not chosen)" cannot.
TEST_F(WindowTest, APathOnTheTitleTabIsSelectedByDraggingOverIt) {
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  auto* label = window->titlePage->findChild<QLabel*>("titleLedgerBook");
  ASSERT_NE(label, nullptr);
  // The rectangle is measured on each call because the label's text changes between the two drags.
  // The press starts one pixel inside the left edge and the release is at the right edge, so the
  // whole path should be selected.
  const auto dragAcross = [label] {
    const QRect text = label->contentsRect();
    QTest::mousePress(label, Qt::LeftButton, {}, QPoint(text.left() + 1, text.center().y()));
    QTest::mouseMove(label, QPoint(text.right(), text.center().y()));
    QTest::mouseRelease(label, Qt::LeftButton, {}, QPoint(text.right(), text.center().y()));
    return label->selectedText();
  };
  EXPECT_EQ(dragAcross(), QString());

  openBooks("sales.iv", "customers.arl", "cash.cr");
  EXPECT_EQ(dragAcross(), QString::fromStdString(dir.file("customers.arl")));
}

// The command line chooses its books as the Files menu would, without any dialog.
TEST_F(WindowTest, TheBooksOnTheCommandLineAreChosenAsIfFromTheFilesMenu) {
  // Empty files are enough for the books to exist, which keeps the question about a new book from
  // appearing.
  for (const char* book : {"sales.iv", "customers.arl", "cash.cr"}) testing_support::WriteBytes(dir.file(book), {});
  // The names come in mixed order, so the extension has to decide the kind of book. They are
  // relative to the folder in the second argument: from /tmp/x, "../x/sales.iv" must end up as
  // /tmp/x/sales.iv, with the detour removed.
  window->chooseBooksNamed({"cash.cr", "../" + QString::fromStdString(dir.path().filename().string()) + "/sales.iv",
                            "customers.arl"},
                           QString::fromStdString(dir.path().string()));
  EXPECT_TRUE(ui.shown.empty());
  EXPECT_EQ(state().InvoiceFileName, dir.file("sales.iv"));
  EXPECT_EQ(state().LedgerFileName, dir.file("customers.arl"));
  EXPECT_EQ(state().ReceiptFileName, dir.file("cash.cr"));
  EXPECT_TRUE(window->tabsEnabled());
  EXPECT_EQ(window->currentTab(), kit::Tab::Title);

  // The dialog of each book starts at it, as after choosing it there.
  window->mnuOpenARL_Click();
  EXPECT_EQ(ui.dialogStarts, std::vector<QString>{QString::fromStdString(dir.file("customers.arl"))});
}

TEST_F(WindowTest, TheCommandLineNamesEachProblemThenAsksAboutABookThatDoesNotExist) {
  // Of the names passed below, only this one exists on disk.
  testing_support::WriteBytes(dir.file("customers.arl"), {});
  window->chooseBooksNamed({"a.iv", "notes.txt", "customers.arl", "b.iv", "cash.cr"},
                           QString::fromStdString(dir.path().string()));
  // The errors come before the question. Neither a.iv nor b.iv exists, yet no question is asked
  // about them, because naming two invoice books already rules both out.
  EXPECT_EQ(ui.messages(),
            QStringList({"notes.txt is not a book: Quillmere Accounting opens invoice books (*.iv), ledgers (*.arl) "
                         "and cash receipts books (*.cr).",
                         "More than one invoice book was named: a.iv and b.iv. Only one can be open at a time, so "
                         "none of them was opened.",
                         "cash.cr does not exist. Start a new, empty cash receipts book with this name?"}));
  std::vector<int> styles;
  for (const auto& shown : ui.shown) styles.push_back(shown.style);
  EXPECT_EQ(styles, std::vector<int>({kit::MsgStyle::Critical, kit::MsgStyle::Critical, QuestionStyle}));
  for (const char* notCreated : {"a.iv", "b.iv", "notes.txt", "cash.cr"}) EXPECT_FALSE(fs::exists(dir.file(notCreated)));
  EXPECT_TRUE(state().InvoiceFileName.empty());
  // The one good name is still chosen, whatever went wrong with the others.
  EXPECT_EQ(state().LedgerFileName, dir.file("customers.arl"));
  EXPECT_TRUE(state().ReceiptFileName.empty());
  // One chosen book is not enough to enable the tabs; with all three chosen, as in the test above,
  // they are enabled.
  EXPECT_FALSE(window->tabsEnabled());
}

}  // namespace
