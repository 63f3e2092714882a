// Posting a journal line to a ledger account: the mark, the question, the account shown
// on the ledger tab and the amount in its first free charge field; and every answer or
// state that must change nothing.
#include <filesystem>

#include "journal_tab_fixture.h"
#include "kit/file_errors.h"

namespace {

using journal_testing::Account;
using journal_testing::Accounts;
using journal_testing::Invoice;
using journal_testing::JournalTab;
using records::LedgerRecord;
using testing_support::Shown;
namespace MsgStyle = kit::MsgStyle;
namespace Tab = kit::Tab;

class Posting : public JournalTab {
 protected:
  // Two invoices; the second, of 1234.50, is chosen.
  void enterAndChoose(const std::vector<LedgerRecord>& accounts) {
    enter({Invoice("First", 10000), Invoice("Zeta Supplies", 12345000)}, accounts);
    clickRow(2);
    ui.clearShown();
  }

  void expectShownOnLedger(int account, int line) {
    EXPECT_EQ(window->currentTab(), Tab::Ledger);
    EXPECT_EQ(state().LedgerCurrentRecord, account);
    EXPECT_EQ(caption(), QString("Record  %1/ %2").arg(account).arg(state().LedgerLastRecord));
    EXPECT_EQ(ledgerPage().txtarlName->text(), QString::fromStdString(state().LedgerBuffer.AccountName.trimmed()));
    EXPECT_EQ(ledgerPage().txtarlDebit[line - 1]->text(), "$1234.50") << "the amount as the journal shows it";
    EXPECT_EQ(focused(), ledgerPage().txtarlDebit[line - 1]);
  }

  // What the user saw of a refused answer.
  void expectRefused(const std::vector<unsigned char>& ledgerBefore) {
    ASSERT_EQ(ui.shown.size(), 2u);
    EXPECT_EQ(ui.shown[0].kind, Shown::Input);
    EXPECT_EQ(ui.shown[0].text, "Post to which record number");
    EXPECT_EQ(ui.shown[1].kind, Shown::Message);
    EXPECT_EQ(ui.shown[1].text, "Incorrect Record Number");
    EXPECT_EQ(ui.shown[1].style, MsgStyle::OkOnly);
    EXPECT_EQ(window->currentTab(), Tab::Journal);
    EXPECT_EQ(grid().text(2, 4), "X") << "the mark stays";
    EXPECT_EQ(ledgerBytes(), ledgerBefore);
  }
};

TEST_F(Posting, AnswersInRangePostToThatAccountRoundedHalvesToEven) {
  struct Case {
    const char* answer;
    int account;
  } const cases[] = {{"5", 5}, {"1", 1}, {"2.5", 2}, {"3.5", 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    enterAndChoose(Accounts(5));
    post(QString(c.answer));
    EXPECT_EQ(state().PostingRecord, c.account);
    EXPECT_EQ(ui.messages(), QStringList{});
    expectShownOnLedger(c.account, 2);  // each account's line 1 holds a charge
    EXPECT_EQ(grid().text(2, 4), "X");
    EXPECT_EQ(grid().text(1, 4), "");
  }
}

TEST_F(Posting, AnswersOutsideTheLedgerAreRefusedAndKeptAsThePostingNumber) {
  struct Case {
    const char* answer;
    std::int16_t kept;
  } const cases[] = {{"6", 6}, {"0", 0}, {"-1", -1}, {"5.5", 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    enterAndChoose(Accounts(5));
    const auto before = ledgerBytes();
    post(QString(c.answer));
    expectRefused(before);
    EXPECT_EQ(state().PostingRecord, c.kept);
  }
}

TEST_F(Posting, AnswersThatAreNoRecordNumberAreRefusedAndLeaveThePostingNumber) {
  struct Case {
    const char* name;
    std::optional<QString> answer;
  } const cases[] = {
      {"not a number", QString("two")}, {"empty", QString("")}, {"cancelled", std::nullopt},
      {"beyond 16 bits", QString("40000")}, {"beyond any amount", QString("1e30")}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    enterAndChoose(Accounts(3));
    state().PostingRecord = 2;
    const auto before = ledgerBytes();
    post(c.answer);
    expectRefused(before);
    EXPECT_EQ(state().PostingRecord, 2);
  }
}

TEST_F(Posting, AnEmptyLedgerRefusesEveryNumber) {
  for (const char* answer : {"1", "0"}) {
    SCOPED_TRACE(answer);
    enterAndChoose({});
    post(QString(answer));
    expectRefused({});
    EXPECT_EQ(state().LedgerLastRecord, 0);
  }
}

TEST_F(Posting, TheAmountGoesToTheFirstLineWithNeitherChargeNorPayment) {
  struct Case {
    const char* name;
    LedgerRecord account;
    int line;
  } const cases[] = {
      {"two charges and a payment", Account("Two", {{100000, 0}, {200000, 0}, {0, 50000}}), 4},
      {"a payment alone keeps its line", Account("Two", {{0, 70000}}), 2},
      {"a blank account", Account("Two"), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    enterAndChoose({Account("One"), c.account, Account("Three")});
    const auto before = ledgerBytes();
    post(QString("2"));
    expectShownOnLedger(2, c.line);
    for (int n = 1; n <= 5; ++n)
      if (n != c.line) {
        EXPECT_NE(ledgerPage().txtarlDebit[n - 1]->text(), "$1234.50") << n;
      }
    EXPECT_EQ(ledgerBytes(), before) << "nothing is stored before the charge field is left";
  }
}

TEST_F(Posting, AnAccountWithEveryLineInUseIsShownUnchangedAndTheUserIsTold) {
  const LedgerRecord full = Account("Full", {{100, 0}, {0, 200}, {300, 300}, {-400, 0}, {500, 0}});
  enterAndChoose({Account("One"), full});
  const auto before = ledgerBytes();

  post(QString("2"));

  EXPECT_EQ(window->currentTab(), Tab::Ledger);
  EXPECT_EQ(state().LedgerCurrentRecord, 2);
  EXPECT_EQ(ledgerPage().txtarlName->text(), "Full");
  EXPECT_EQ(focused(), ledgerPage().txtarlName);
  ASSERT_EQ(ui.shown.size(), 2u);
  EXPECT_EQ(ui.shown[1].text, "Account 2 has no free line: nothing was posted.");
  EXPECT_EQ(ui.shown[1].style, MsgStyle::Exclamation);
  for (QLineEdit* charge : ledgerPage().txtarlDebit) EXPECT_NE(charge->text(), "$1234.50");
  pressTab();  // leaving the name stores nothing
  EXPECT_EQ(ledgerBytes(), before);
}

// With no invoice line chosen (none clicked, or the totals line or an empty row) there is
// nothing to post, and nothing is marked or asked.
TEST_F(Posting, WithNothingChosenPostAsksToClickALineAndChangesNothing) {
  enter({Invoice("First", 10000), Invoice("Second", 20000)});
  const auto before = ledgerBytes();
  for (int r : {0, 3, 10}) {
    SCOPED_TRACE(r);
    if (r > 0) clickRow(r);  // 0: no click at all since entering
    ui.clearShown();
    post(QString("1"));
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, "Click the journal line of the invoice to post first.");
    EXPECT_EQ(ui.shown[0].style, MsgStyle::OkOnly);
    EXPECT_EQ(column(4, 1, 10), QStringList(10, QString()));
    EXPECT_EQ(window->currentTab(), Tab::Journal);
    EXPECT_EQ(state().PostingRecord, 0);
    ui.inputs.clear();
  }
  EXPECT_EQ(ledgerBytes(), before);
}

TEST_F(Posting, ALedgerFileThatIsGoneIsReportedAndNothingElseHappens) {
  enterAndChoose(Accounts(3));
  std::filesystem::remove(ledgerBook());

  post(QString("1"));

  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, kit::FileErrorMessage(53));
  EXPECT_EQ(ui.shown[0].style, MsgStyle::Critical);
  EXPECT_EQ(grid().text(2, 4), "");
  EXPECT_EQ(window->currentTab(), Tab::Journal);
  EXPECT_FALSE(std::filesystem::exists(ledgerBook())) << "the posting creates no ledger";
}

TEST_F(Posting, BeforeAnyLedgerIsChosenThePostingIsReportedAndNothingElseHappens) {
  testing_support::WriteInvoiceFile(invoiceBook(), {Invoice("First", 10000)});
  ui.files.push_back(QString::fromStdString(invoiceBook()));
  window->mnuOpen_Click();
  window->selectTab(Tab::Journal);  // by program: the tab control is still disabled
  clickRow(1);
  ui.clearShown();

  post(QString("1"));

  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, kit::FileErrorMessage(53));
  EXPECT_EQ(ui.shown[0].style, MsgStyle::Critical);
  EXPECT_EQ(window->currentTab(), Tab::Journal);
  EXPECT_EQ(grid().text(1, 4), "");
}

TEST_F(Posting, WhenTheLedgerTabRefusesItsFileTheAmountGoesNowhere) {
  testing_support::WriteInvoiceFile(invoiceBook(), {Invoice("First", 10000)});
  testing_support::WriteLedgerFile(dir.file("customers.txt"), Accounts(3));
  openBooks("sales.iv", "customers.txt");
  reenter();
  clickRow(1);
  ui.clearShown();
  const auto before = testing_support::ReadBytes(dir.file("customers.txt"));

  post(QString("2"));

  EXPECT_EQ(ui.messages(), QStringList{"Incorrect file.  This is not an accounts receivable ledger file!"});
  EXPECT_EQ(window->currentTab(), Tab::Title);
  for (QLineEdit* charge : ledgerPage().txtarlDebit) EXPECT_EQ(charge->text(), "");
  EXPECT_EQ(testing_support::ReadBytes(dir.file("customers.txt")), before);
}

class GermanPosting : public Posting {
 protected:
  GermanPosting() { moneyLocale = "de_DE"; }
};

// The journal shows "$1234.50" in every locale; where the ledger reads a decimal comma,
// the charge stored is still the invoice's, not a hundred times it. A text the user typed
// in the locale's own form is posted as typed.
TEST_F(GermanPosting, TheChargeStoredIsTheInvoicesAmount) {
  struct Case {
    const char* typed;  // nothing: the amount as the click wrote it
    const char* inField;
    std::int64_t stored;
  } const cases[] = {{nullptr, "1234,5", 12345000}, {"99,95", "99,95", 999500}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.inField);
    enterAndChoose(Accounts(3));
    ASSERT_EQ(page().txtAmountToPost->text(), "$1234.50");
    if (c.typed) page().txtAmountToPost->setText(c.typed);
    post(QString("2"));
    EXPECT_EQ(ui.messages(), QStringList{});
    EXPECT_EQ(ledgerPage().txtarlDebit[1]->text(), c.inField);
    pressTab();
    EXPECT_EQ(testing_support::ReadLedgerFile(ledgerBook()).at(1).Entries[1].Debit.raw(), c.stored);
  }
}

}  // namespace
