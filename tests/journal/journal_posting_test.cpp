// Posting a sales journal line to a ledger account: the account proposed and a mismatch
// caught, the line written with its date and description and the account stored at once,
// the mark set only once the amount is in the book; and every answer or state that must
// change nothing. The ledger's bytes are built here from the layout.
#include <filesystem>

#include "journal_tab_fixture.h"
#include "kit/file_errors.h"
#include "support/ledger_bytes.h"

namespace {

using journal_testing::Account;
using journal_testing::Accounts;
using journal_testing::Invoice;
using journal_testing::JournalTab;
using records::LedgerRecord;
using testing_support::AccountBytes;
using testing_support::LedgerFileBytes;
using testing_support::Shown;
namespace MsgStyle = kit::MsgStyle;
namespace Tab = kit::Tab;
// A yes/no question with the second button, No, as its default: pressing Enter without reading it
// posts nothing.
constexpr int Question = MsgStyle::YesNo | MsgStyle::SecondButtonDefault;

// Sets up the chosen line and states the two outcomes a posting can have. withPosting() works out
// the stored bytes from offsets of its own, so a mistake in the program's record code cannot hide
// in the expected value too.
class Posting : public JournalTab {
 protected:
  // Two invoices; the second, of 1234.50 to Pine Hill Market, is chosen.
  void enterAndChoose(const std::vector<LedgerRecord>& accounts) {
    // The second invoice's date and number reappear in the ledger line, as "03/15/2026" and
    // "Invoice 1042". The first is there to show that its row stays unmarked.
    enter({Invoice("Harbor Bakery", 10000, 0, "1041", "03/02/2026"),
           Invoice("Pine Hill Market", 12345000, 0, "1042", "03/15/2026")},
          accounts);
    clickRow(2);
    // Drops what entering and clicking showed, so that shown[0] is the first thing the posting
    // itself brings up.
    ui.clearShown();
  }

  // What the user saw of a refused answer: the question, one message, nothing marked,
  // nothing written.
  void expectRefused(const std::vector<unsigned char>& ledgerBefore) {
    // The entries below are indexed, so the count must hold first. A failed ASSERT leaves this
    // helper but not the test that called it.
    ASSERT_EQ(ui.shown.size(), 2u);
    EXPECT_EQ(ui.shown[0].kind, Shown::Input);
    EXPECT_EQ(ui.shown[0].text, "Post to which record number");
    EXPECT_EQ(ui.shown[1].kind, Shown::Message);
    EXPECT_EQ(ui.shown[1].text, "Incorrect Record Number");
    EXPECT_EQ(ui.shown[1].style, MsgStyle::OkOnly);
    EXPECT_EQ(window->currentTab(), Tab::Journal);
    EXPECT_EQ(grid().text(2, 4), "") << "nothing was posted";
    EXPECT_EQ(ledgerBytes(), ledgerBefore);
  }

  // Account `number` of `before` as it must be after 1234.50 was posted into its line
  // `line`: the date and description of the line, the charge, balances from there on.
  std::vector<unsigned char> withPosting(const std::vector<unsigned char>& before, int number, int line) {
    // Starting from a copy makes the comparison cover the whole file: a byte outside the posted
    // account that changes is a failure.
    std::vector<unsigned char> expected = before;
    // Account numbers start at 1 and offsets at 0, so account 3 begins after two whole records.
    const std::size_t at = static_cast<std::size_t>(number - 1) * testing_support::LedgerBytes::Length;
    const std::size_t entry = at + testing_support::LedgerBytes::Entry(line);
    // Overwrites as many bytes as the text has and no more. The rest of the field keeps its old
    // bytes, so the line should hold no longer text beforehand.
    auto put = [&](std::size_t offset, const std::string& text) { std::copy(text.begin(), text.end(), expected.begin() + offset); };
    put(entry, "03/15/2026");
    // Within a line the date is at 0, the description at 20, the charge at 50, the payment at 58
    // and the balance at 66. The three amounts take eight bytes each, lowest byte first.
    put(entry + 20, "Invoice 1042");
    std::int64_t balance = 0;
    for (int n = 1; n <= 5; ++n) {
      const std::size_t e = at + testing_support::LedgerBytes::Entry(n);
      std::int64_t charge = 0, payment = 0;
      for (int i = 0; i < 8; ++i) {
        charge |= static_cast<std::int64_t>(expected[e + 50 + i]) << (8 * i);
        payment |= static_cast<std::int64_t>(expected[e + 58 + i]) << (8 * i);
      }
      // Replaces the charge read from the old bytes before it enters the balance; the other lines
      // keep theirs.
      if (n == line) charge = 12345000;
      balance += charge - payment;
      for (int i = 0; i < 8; ++i) {
        // Shifting the unsigned form brings in zero bits whatever the sign, so a negative amount
        // also splits into its eight stored bytes.
        expected[e + 50 + i] = static_cast<unsigned char>(static_cast<std::uint64_t>(charge) >> (8 * i));
        expected[e + 66 + i] = static_cast<unsigned char>(static_cast<std::uint64_t>(balance) >> (8 * i));
      }
    }
    return expected;
  }
};

TEST_F(Posting, TheLineGoesInWithItsDateAndDescriptionAndTheAccountIsStoredAtOnce) {
  // The account posted to has its first line in use and stands between two others, so the test
  // sees both the choice of line and that the neighbours stay byte for byte the same.
  enterAndChoose({Account("Harbor Bakery", {{412500, 0}, {0, 412500}}), Account("Pine Hill Market", {{100000, 0}}),
                  Account("Riverside Deli")});
  // Queued before the click, because the question is asked and answered while the click is
  // handled.
  ui.inputs.push_back("2");

  click(page().cmdPost);

  ASSERT_EQ(ui.shown.size(), 1u) << "only the question";
  EXPECT_EQ(ui.shown[0].proposed, "2") << "the account of the line's name";
  // The new line's balance is 100000 + 12345000 = 12445000, or $1,244.50.
  EXPECT_EQ(ledgerBytes(),
            LedgerFileBytes({AccountBytes("Harbor Bakery", {{"", "", 412500, 0, 412500}, {"", "", 0, 412500, 0}}),
                             AccountBytes("Pine Hill Market", {{"", "", 100000, 0, 100000},
                                                               {"03/15/2026", "Invoice 1042", 12345000, 0, 12445000}}),
                             AccountBytes("Riverside Deli", {})}));
  EXPECT_EQ(window->currentTab(), Tab::Ledger);
  EXPECT_EQ(caption(), "Record  2/ 3");
  EXPECT_EQ(ledgerPage().txtarlDate[1]->text(), "03/15/2026");
  EXPECT_EQ(ledgerPage().txtarlDesc[1]->text(), "Invoice 1042");
  EXPECT_EQ(ledgerPage().txtarlDebit[1]->text(), "$1,234.50");
  // The fifth line is unused and still shows the balance carried down from the second.
  EXPECT_EQ(ledgerPage().txtarlBalance[4]->text(), "$1,244.50");
  EXPECT_EQ(ledgerPage().txtTotalDue->text(), "$1244.50");
  EXPECT_EQ(focused(), ledgerPage().txtarlDebit[1]);
  EXPECT_EQ(column(4, 1, 3), (QStringList{"", "X", ""}));

  // Nothing waits for the user: closing the window now loses nothing.
  const std::vector<unsigned char> stored = ledgerBytes();
  window.reset();
  EXPECT_EQ(ledgerBytes(), stored);
}

TEST_F(Posting, AnswersInRangePostToThatAccountRoundedHalvesToEven) {
  // The two halves settle the rounding together: rounding up would turn 2.5 into 3, and cutting
  // off would turn 3.5 into 3.
  struct Case {
    const char* answer;
    int account;
  } const cases[] = {{"5", 5}, {"1", 1}, {"2.5", 2}, {"3.5", 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    // Writes both books anew in each pass. With the last pass's posting still in the ledger, the
    // line would count as already posted and bring up another question.
    enterAndChoose(Accounts(5));
    const auto before = ledgerBytes();
    ui.inputs.push_back(c.answer);
    // Numbers typed into the input box and buttons pressed in messages are queued separately, in
    // `inputs` and `answers`.
    ui.answers.push_back(kit::Answer::Yes);  // "Customer n" is not Pine Hill Market
    click(page().cmdPost);
    EXPECT_EQ(state().PostingRecord, c.account);
    // Both places marked %1 are filled by the one arg(), which works because account n is named
    // "Customer n".
    EXPECT_EQ(ui.messages(), QStringList{QString("Account %1 is Customer %1, not Pine Hill Market. Post to it anyway?")
                                             .arg(c.account)});
    EXPECT_EQ(state().LedgerCurrentRecord, c.account);
    EXPECT_EQ(ledgerBytes(), withPosting(before, c.account, 2));  // each account's line 1 holds a charge
    EXPECT_EQ(column(4, 1, 2), (QStringList{"", "X"}));
  }
}

TEST_F(Posting, AnAccountOfAnotherNameIsTakenOnlyWhenTheUserSaysSo) {
  for (const kit::Answer answer : {kit::Answer::No, kit::Answer::Yes}) {
    SCOPED_TRACE(answer == kit::Answer::Yes ? "Yes" : "No");
    // Account 2 matches the line's name, so answering 3 passes over a proposal that was right; the
    // question must still name the account that was typed.
    enterAndChoose({Account("Harbor Bakery"), Account("Pine Hill Market"), Account("Riverside Deli")});
    const auto before = ledgerBytes();
    ui.inputs.push_back("3");
    ui.answers.push_back(answer);
    click(page().cmdPost);
    ASSERT_EQ(ui.shown.size(), 2u);
    EXPECT_EQ(ui.shown[1].text, "Account 3 is Riverside Deli, not Pine Hill Market. Post to it anyway?");
    EXPECT_EQ(ui.shown[1].style, Question);
    if (answer == kit::Answer::No) {
      EXPECT_EQ(ledgerBytes(), before);
      EXPECT_EQ(grid().text(2, 4), "");
      EXPECT_EQ(window->currentTab(), Tab::Journal);
    } else {
      EXPECT_EQ(ledgerBytes(), withPosting(before, 3, 1));
      EXPECT_EQ(grid().text(2, 4), "X");
    }
  }
}

// The question proposes the one account whose name is the line's, blanks and case aside.
TEST_F(Posting, TheAccountProposedIsTheOneOfTheLinesName) {
  // Two accounts of one name leave no single match, and "Pine Hill" is merely the start of the
  // name. Both leave the proposal empty, so that the user has to decide.
  struct Case {
    const char* name;
    std::vector<LedgerRecord> accounts;
    QString proposed;
  } const cases[] = {
      {"blanks and case", {Account("Harbor Bakery"), Account("  PINE hill market ")}, "2"},
      {"two accounts of one name", {Account("Pine Hill Market"), Account("pine hill market")}, ""},
      {"none", {Account("Harbor Bakery"), Account("Pine Hill")}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    enterAndChoose(c.accounts);
    click(page().cmdPost);  // cancelled
    // Cancelling brings up a message after the question. That message is checked elsewhere, so
    // more than one entry is fine here.
    ASSERT_GE(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].kind, Shown::Input);
    EXPECT_EQ(ui.shown[0].proposed, c.proposed);
  }
}

TEST_F(Posting, AnswersOutsideTheLedgerAreRefusedAndKeptAsThePostingNumber) {
  // The ledger has five accounts. 5.5 is rounded to 6 before the range is checked, so it is
  // refused like a plain 6, and the rounded number is the one kept.
  struct Case {
    const char* answer;
    std::int16_t kept;
  } const cases[] = {{"6", 6}, {"0", 0}, {"-1", -1}, {"5.5", 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    enterAndChoose(Accounts(5));
    const auto before = ledgerBytes();
    ui.inputs.push_back(c.answer);
    click(page().cmdPost);
    expectRefused(before);
    EXPECT_EQ(state().PostingRecord, c.kept);
  }
}

TEST_F(Posting, AnswersThatAreNoRecordNumberAreRefusedAndLeaveThePostingNumber) {
  // Answers that give no 16-bit number at all: 40000 is above the largest, 32767. They differ from
  // a number out of range, which is refused too but still replaces the posting number.
  struct Case {
    const char* name;
    std::optional<QString> answer;
  } const cases[] = {
      {"not a number", QString("two")}, {"empty", QString("")}, {"cancelled", std::nullopt},
      {"beyond 16 bits", QString("40000")}, {"beyond any amount", QString("1e30")}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    enterAndChoose(Accounts(3));
    // A number none of these answers would give, and not the zero of a fresh state, so both an
    // overwritten and a reset value would be noticed.
    state().PostingRecord = 2;
    const auto before = ledgerBytes();
    post(c.answer);
    expectRefused(before);
    EXPECT_EQ(state().PostingRecord, 2);
  }
}

TEST_F(Posting, AnEmptyLedgerRefusesEveryNumber) {
  // With no accounts, 1 is already past the last record and 0 is before the first, so there is no
  // number to accept.
  for (const char* answer : {"1", "0"}) {
    SCOPED_TRACE(answer);
    enterAndChoose({});
    post(QString(answer));
    expectRefused({});
    EXPECT_EQ(state().LedgerLastRecord, 0);
  }
}

TEST_F(Posting, TheLineTakenIsTheFirstWithNeitherChargeNorPayment) {
  struct Case {
    const char* name;
    LedgerRecord account;
    int line;
  } const cases[] = {
      {"two charges and a payment", Account("Pine Hill Market", {{100000, 0}, {200000, 0}, {0, 50000}}), 4},
      {"a payment alone keeps its line", Account("Pine Hill Market", {{0, 70000}}), 2},
      {"a gap before later lines", Account("Pine Hill Market", {{10000, 0}, {0, 0}, {0, 20000}}), 2},
      {"a blank account", Account("Pine Hill Market"), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    enterAndChoose({Account("One"), c.account, Account("Three")});
    const auto before = ledgerBytes();
    post(QString("2"));
    EXPECT_EQ(ui.messages(), QStringList{});
    EXPECT_EQ(ledgerBytes(), withPosting(before, 2, c.line));
    // Lines count from 1 and the fields from 0; the cursor waits on the charge just posted.
    EXPECT_EQ(focused(), ledgerPage().txtarlDebit[c.line - 1]);
  }
}

TEST_F(Posting, AnAccountWithEveryLineInUseIsShownUnchangedAndTheLineStaysUnmarked) {
  // Each line is in use in its own way. The third has charge and payment cancelling out and the
  // fourth a negative charge, so a test for a zero balance or a positive charge would wrongly find
  // room.
  const LedgerRecord full = Account("Pine Hill Market", {{100, 0}, {0, 200}, {300, 300}, {-400, 0}, {500, 0}});
  enterAndChoose({Account("One"), full});
  const auto before = ledgerBytes();

  post(QString("2"));

  EXPECT_EQ(window->currentTab(), Tab::Ledger);
  EXPECT_EQ(state().LedgerCurrentRecord, 2);
  // With no posted charge to go to, the cursor lands on the account's name.
  EXPECT_EQ(focused(), ledgerPage().txtarlName);
  ASSERT_EQ(ui.shown.size(), 2u);
  EXPECT_EQ(ui.shown[1].text, "Account 2 has no free line: nothing was posted.");
  EXPECT_EQ(ui.shown[1].style, MsgStyle::Exclamation);
  EXPECT_EQ(grid().text(2, 4), "");
  pressTab();  // leaving the name stores nothing new
  EXPECT_EQ(ledgerBytes(), before);
}

// A line the ledger already holds is posted again only when the user says so.
TEST_F(Posting, ALinePostedBeforeIsMarkedAndPostedAgainOnlyOnYes) {
  // An equal amount alone does not make the invoice posted: the first posting below must go
  // through without the repeat question.
  const LedgerRecord holding =
      Account("Pine Hill Market", {{12345000, 0}});  // the amount, but not yet the description
  for (const kit::Answer answer : {kit::Answer::No, kit::Answer::Yes}) {
    SCOPED_TRACE(answer == kit::Answer::Yes ? "Yes" : "No");
    // First posted: the ledger now holds "Invoice 1042" in line 2.
    enterAndChoose({Account("Harbor Bakery"), holding});
    post(QString("2"));
    ASSERT_EQ(grid().text(2, 4), "X");
    const auto before = ledgerBytes();

    // The posting brought the ledger tab to the front, so the journal has to be entered again.
    clickTab(Tab::Journal);
    EXPECT_EQ(column(4, 1, 2), (QStringList{"", "X"})) << "read back from the ledger";
    // Entering the tab forgot the chosen line.
    clickRow(2);
    ui.clearShown();
    // The answer is for the repeat question, which comes first. The account number is asked for on
    // Yes and not on No.
    ui.answers.push_back(answer);
    ui.inputs.push_back("2");
    click(page().cmdPost);

    ASSERT_GE(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, "Invoice 1042 is already posted to account 2. Post it again?");
    EXPECT_EQ(ui.shown[0].style, Question);
    EXPECT_EQ(grid().text(2, 4), "X");
    if (answer == kit::Answer::No) {
      EXPECT_EQ(ui.shown.size(), 1u) << "nothing more is asked";
      EXPECT_EQ(ledgerBytes(), before);
      EXPECT_EQ(window->currentTab(), Tab::Journal);
    } else {
      EXPECT_EQ(ledgerBytes(), withPosting(before, 2, 3));
    }
  }
}

TEST_F(Posting, TheMarksLastAcrossARestartAndFollowTheLedger) {
  enterAndChoose({Account("Harbor Bakery"), Account("Pine Hill Market")});
  post(QString("2"));
  ASSERT_EQ(grid().text(2, 4), "X");

  // A new window on the same books.
  window.reset();
  // Called by hand to build a second window over the same folder, so whatever the first one held
  // in memory is gone.
  SetUp();
  openBooks();
  reenter();
  EXPECT_EQ(column(4, 1, 3), (QStringList{"", "X", ""}));
  // The book is still exactly two records long. The marks must therefore come from the
  // descriptions in the ledger.
  EXPECT_EQ(testing_support::ReadBytes(invoiceBook()).size(), 2u * records::InvoiceRecord::Length)
      << "the invoices hold no mark";

  // The line taken out of the account: no longer posted.
  std::vector<LedgerRecord> accounts = testing_support::ReadLedgerFile(ledgerBook());
  // The account was blank, so the posting is in its first line; resetting that entry takes it out.
  accounts[1].Entries[0] = records::LedgerEntry{};
  // The tab is left before the file is replaced, so entering it again is what reads the new
  // ledger.
  window->SelectFrontTab();
  testing_support::WriteLedgerFile(ledgerBook(), accounts);
  reenter();
  EXPECT_EQ(column(4, 1, 3), (QStringList{"", "", ""}));
}

TEST_F(Posting, AnInvoiceOfNothingIsNotPosted) {
  enter({Invoice("Pine Hill Market", 0, 0, "1045")}, {Account("Pine Hill Market")});
  clickRow(1);
  ui.clearShown();
  const auto before = ledgerBytes();
  post(QString("1"));
  EXPECT_EQ(ui.messages(), QStringList{"The line's amount is $0.00: there is nothing to post."});
  // The amount is checked before the account number is asked for, so the message stands alone.
  EXPECT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ledgerBytes(), before);
  EXPECT_EQ(grid().text(1, 4), "");
}

// With no invoice line chosen (none since entering, or the totals line or an empty row)
// there is nothing to post, and nothing is marked or asked.
TEST_F(Posting, WithNothingChosenPostAsksToClickALineAndChangesNothing) {
  enter({Invoice("First", 10000), Invoice("Second", 20000)});
  const auto before = ledgerBytes();
  // The pass without a click must come first, as the later ones choose a row. Row 3 is the totals
  // line and row 10 an empty one.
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
    // The queued number was never asked for; dropped here, it cannot answer a question in the next
    // pass.
    ui.inputs.clear();
  }
  EXPECT_EQ(ledgerBytes(), before);
}

TEST_F(Posting, ALedgerFileThatIsGoneIsReportedAndNothingElseHappens) {
  enterAndChoose(Accounts(3));
  // Removed after the line was chosen, so the journal was filled with the ledger in place and the
  // posting is the first to miss it.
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
  // One file is queued, the invoice book, so the window has no ledger when the posting starts.
  ui.files.push_back(QString::fromStdString(invoiceBook()));
  window->mnuOpen_Click();
  window->selectTab(Tab::Journal);  // by program: the tab control is still disabled
  clickRow(1);
  ui.clearShown();

  post(QString("1"));

  ASSERT_EQ(ui.shown.size(), 1u);
  // The same error as for a ledger file that is gone: the user need not tell the two cases apart.
  EXPECT_EQ(ui.shown[0].text, kit::FileErrorMessage(53));
  EXPECT_EQ(ui.shown[0].style, MsgStyle::Critical);
  EXPECT_EQ(window->currentTab(), Tab::Journal);
  EXPECT_EQ(grid().text(1, 4), "");
}

TEST_F(Posting, ALedgerFileTheLedgerTabWouldRefuseIsRefusedBeforeAnything) {
  testing_support::WriteInvoiceFile(invoiceBook(), {Invoice("First", 10000)});
  // The contents are three ordinary accounts, written as in the other tests, so it is the file's
  // name that gets it refused.
  testing_support::WriteLedgerFile(dir.file("customers.txt"), Accounts(3));
  openBooks("sales.iv", "customers.txt");
  reenter();
  EXPECT_EQ(ui.shown.size(), 0u) << "the journal shows no marks from it, silently";
  clickRow(1);
  ui.clearShown();
  const auto before = testing_support::ReadBytes(dir.file("customers.txt"));

  post(QString("2"));

  EXPECT_EQ(ui.messages(), QStringList{"Incorrect file.  This is not an accounts receivable ledger file!"});
  // The refusal comes before the account number is asked for.
  EXPECT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(window->currentTab(), Tab::Journal);
  EXPECT_EQ(grid().text(1, 4), "");
  EXPECT_EQ(testing_support::ReadBytes(dir.file("customers.txt")), before);
}

// Every write and every flush of the posting failing in turn: the line is marked exactly
// when the account holds the posting, and the account holds all of it or nothing.
TEST_F(Posting, TheMarkMeansTheAccountIsStoredWhicheverWriteOrFlushFails) {
  const std::vector<LedgerRecord> accounts{Account("Harbor Bakery"), Account("Pine Hill Market", {{100000, 0}})};
  for (const records_test::Call call : {records_test::Call::Pwrite, records_test::Call::Fdatasync}) {
    enterAndChoose(accounts);
    const auto before = ledgerBytes();
    const auto posted = withPosting(before, 2, 2);
    sys.heal();
    post(QString("2"));
    // This first run, with nothing failing, confirms the expected bytes and gives the number of
    // calls to go through below.
    ASSERT_EQ(ledgerBytes(), posted);
    const int calls = sys.calls(call);
    // With a count of zero the loop would not run at all, and the test would pass without having
    // checked a failure.
    ASSERT_GT(calls, 0);

    for (int nth = 1; nth <= calls; ++nth) {
      SCOPED_TRACE((call == records_test::Call::Pwrite ? "write " : "flush ") + std::to_string(nth) + " fails");
      enterAndChoose(accounts);
      sys.heal();
      // Lets nth - 1 calls through and fails the next. It is set after entering, so that it
      // strikes the posting and not the writing of the books.
      sys.fail(call, ENOSPC, nth - 1);
      post(QString("2"));
      sys.heal();
      const auto now = ledgerBytes();
      // Either state is accepted, since a failure may come before or after the account is in the
      // file. A mixture, such as a charge without its balances, is not.
      EXPECT_TRUE(now == before || now == posted);
      // The mark is tied to the bytes found and not to which call failed.
      EXPECT_EQ(grid().text(2, 4), now == posted ? "X" : "");
      EXPECT_EQ(ui.messages().size(), 1) << ui.messages().join(" | ").toStdString();
      if (now == before) {
        // Index 1 is the line the posting would have taken; when the file was left as it was, the
        // page must not show the charge either.
        EXPECT_EQ(ledgerPage().txtarlDebit[1]->text(), "$0.00") << "nothing posted is shown";
      }
    }
  }
}

class GermanPosting : public Posting {
 protected:
  // Set in the constructor because GoogleTest runs SetUp() after it, so the locale is in place
  // before the test's setup begins.
  GermanPosting() { moneyLocale = "de_DE"; }
};

// The journal shows "$1234.50" in every locale; where the ledger reads a decimal comma, the
// charge stored is still the invoice's, not a hundred times it.
TEST_F(GermanPosting, TheChargeStoredIsTheInvoicesAmount) {
  enterAndChoose({Account("Harbor Bakery"), Account("Pine Hill Market")});
  ASSERT_EQ(page().txtAmountToPost->text(), "$1234.50");
  post(QString("2"));
  EXPECT_EQ(ui.messages(), QStringList{});
  // Read with the point as a thousands separator, "$1234.50" would be 123450 and be stored as
  // 1234500000. The blank account takes the charge in its first line.
  EXPECT_EQ(testing_support::ReadLedgerFile(ledgerBook()).at(1).Entries[0].Debit.raw(), 12345000);
}

}  // namespace
