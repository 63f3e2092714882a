// "Post Unposted…" on the sales journal's context menu: every unposted line with one
// account of its name posted after one question, each account written whole, the others
// listed; stopping between accounts; a journal of 100,000 lines.
#include "journal_tab_fixture.h"
#include "support/grid_moves.h"
#include "support/ledger_bytes.h"

namespace {

using journal_testing::Account;
using journal_testing::Invoice;
using journal_testing::JournalTab;
using records::LedgerRecord;
using testing_support::AccountBytes;
using testing_support::LedgerFileBytes;
using testing_support::PostUnposted;
using testing_support::Shown;
namespace MsgStyle = kit::MsgStyle;

class PostUnpostedTest : public JournalTab {
 protected:
  // Six invoices: two for Harbor Bakery (one posted already), one each for Elm Street
  // Cafe (two accounts of that name), Pine Hill Market (no account), Northfield Grocers
  // (no free line) and Riverside Deli.
  void enterTheBooks() {
    LedgerRecord harbor = Account("Harbor Bakery");
    harbor.Entries[0].EntryDate.assign("03/02/2026");
    harbor.Entries[0].Description.assign("Invoice 1041");
    harbor.Entries[0].Debit = money::Currency::fromRaw(1325000);
    for (auto& e : harbor.Entries) e.Balance = money::Currency::fromRaw(1325000);
    const LedgerRecord full = Account("Northfield Grocers", {{100, 0}, {100, 0}, {100, 0}, {100, 0}, {100, 0}});
    enter({Invoice("Harbor Bakery", 1325000, 0, "1041", "03/02/2026"),
           Invoice("Elm Street Cafe", 530000, 0, "1042", "03/15/2026"),
           Invoice("Harbor Bakery", 100000, 0, "1043", "03/28/2026"),
           Invoice("Pine Hill Market", 250000, 0, "1044", "03/29/2026"),
           Invoice("Northfield Grocers", 142500, 0, "1045", "03/30/2026"),
           Invoice(" riverside DELI", 99900, 0, "1046", "03/31/2026")},
          {harbor, Account("Elm Street Cafe"), Account("elm street cafe"), full, Account("Riverside Deli")});
    ui.clearShown();
  }
};

TEST_F(PostUnpostedTest, PostsEachLineWithOneAccountOfItsNameAndListsTheRest) {
  enterTheBooks();
  EXPECT_EQ(column(4, 1, 6), (QStringList{"X", "", "", "", "", ""}));
  const auto before = ledgerBytes();
  ui.answers.push_back(kit::Answer::Yes);

  PostUnposted(grid());

  const QStringList expected{
      "Post 2 unposted lines, $19.99 in all, to their accounts?",
      "Not posted:\n"
      "2. Invoice 1042, Elm Street Cafe: 2 accounts have this name.\n"
      "4. Invoice 1044, Pine Hill Market: no account has this name.\n"
      "5. Invoice 1045, Northfield Grocers: account 4 has no free line."};
  EXPECT_EQ(ui.messages(), expected);
  EXPECT_EQ(ui.shown[0].style, MsgStyle::YesNo);
  EXPECT_EQ(ui.shown[1].kind, Shown::Progress);
  EXPECT_EQ(ui.shown[1].style, 2) << "one step per account";
  EXPECT_EQ(ui.shown[2].style, MsgStyle::Exclamation);
  EXPECT_EQ(ui.progressSteps, (std::vector<int>{0, 1, 2}));

  std::vector<unsigned char> expectedBytes = LedgerFileBytes(
      {AccountBytes("Harbor Bakery", {{"03/02/2026", "Invoice 1041", 1325000, 0, 1325000},
                                      {"03/28/2026", "Invoice 1043", 100000, 0, 1425000}}),
       AccountBytes("Riverside Deli", {{"03/31/2026", "Invoice 1046", 99900, 0, 99900}})});
  std::vector<unsigned char> bytes = before;
  std::copy_n(expectedBytes.begin(), 500, bytes.begin());
  std::copy_n(expectedBytes.begin() + 500, 500, bytes.begin() + 4 * 500);
  EXPECT_EQ(ledgerBytes(), bytes);
  EXPECT_EQ(column(4, 1, 7), (QStringList{"X", "", "X", "", "", "X", ""}));
  EXPECT_EQ(window->currentTab(), kit::Tab::Journal);

  // Once more: only the lines that cannot go anywhere are left, and nothing is asked.
  ui.clearShown();
  PostUnposted(grid());
  ASSERT_EQ(ui.messages().size(), 1);
  EXPECT_EQ(ui.messages()[0], expected[1]);
  EXPECT_EQ(ledgerBytes(), bytes);
}

TEST_F(PostUnpostedTest, NoToTheQuestionPostsNothing) {
  enterTheBooks();
  const auto before = ledgerBytes();
  PostUnposted(grid());  // answered No by default
  EXPECT_EQ(ui.messages().size(), 1);
  EXPECT_EQ(ledgerBytes(), before);
  EXPECT_EQ(column(4, 1, 6), (QStringList{"X", "", "", "", "", ""}));
}

TEST_F(PostUnpostedTest, AJournalAllPostedSaysSo) {
  enter({Invoice("Harbor Bakery", 100000, 0, "1")}, {Account("Harbor Bakery")});
  ui.answers.push_back(kit::Answer::Yes);
  PostUnposted(grid());
  ui.clearShown();
  const auto before = ledgerBytes();
  PostUnposted(grid());
  EXPECT_EQ(ui.messages(), QStringList{"Every line of this journal is posted."});
  EXPECT_EQ(ledgerBytes(), before);
}

// Stopped after the first of three accounts: it holds its new lines, the others are as
// they were, and the user is told how far the posting went.
TEST_F(PostUnpostedTest, CancellingStopsBetweenAccounts) {
  enter({Invoice("A", 10000, 0, "1", "d1"), Invoice("B", 20000, 0, "2", "d2"), Invoice("A", 30000, 0, "3", "d3"),
         Invoice("C", 40000, 0, "4", "d4")},
        {Account("A"), Account("B"), Account("C")});
  const auto before = ledgerBytes();
  ui.answers.push_back(kit::Answer::Yes);
  ui.cancelProgressAt = 1;

  PostUnposted(grid());

  EXPECT_EQ(ui.messages(),
            (QStringList{"Post 4 unposted lines, $10.00 in all, to their accounts?",
                         "The posting was stopped: 2 of 4 lines were posted; the other accounts are as they were."}));
  std::vector<unsigned char> expected = before;
  const auto a = AccountBytes("A", {{"d1", "Invoice 1", 10000, 0, 10000}, {"d3", "Invoice 3", 30000, 0, 40000}});
  std::copy(a.begin(), a.end(), expected.begin());
  EXPECT_EQ(ledgerBytes(), expected);
  EXPECT_EQ(column(4, 1, 4), (QStringList{"X", "", "X", ""}));
}

// A disk that fails: what was written is put back, every account is whole or as it was,
// the lines are marked as the book holds them, and the user is told once.
TEST_F(PostUnpostedTest, AFailingDiskLeavesEveryAccountWholeOrAsItWas) {
  struct Case {
    const char* name;
    records_test::Call call;
    int succeeding;
  } const cases[] = {
      {"the second write", records_test::Call::Pwrite, 1},
      {"the flush", records_test::Call::Fdatasync, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    enter({Invoice("A", 10000, 0, "1", "d1"), Invoice("B", 20000, 0, "2", "d2")}, {Account("A"), Account("B")});
    const auto before = ledgerBytes();
    ui.answers.push_back(kit::Answer::Yes);
    ui.beforeAnswer = [&](const Shown& shown) {
      if (shown.kind == Shown::Message && shown.style == MsgStyle::YesNo) sys.fail(c.call, EIO, c.succeeding);
    };

    PostUnposted(grid());
    ui.beforeAnswer = nullptr;
    sys.heal();

    const auto a = AccountBytes("A", {{"d1", "Invoice 1", 10000, 0, 10000}});
    std::vector<unsigned char> aPosted = before;
    std::copy(a.begin(), a.end(), aPosted.begin());
    ASSERT_EQ(ui.messages().size(), 2);
    if (c.call == records_test::Call::Pwrite) {
      EXPECT_EQ(ui.messages()[1],
                "Device I/O Error: account 2 and the accounts after it were not posted; they are as they were.");
      EXPECT_EQ(ledgerBytes(), aPosted);
      EXPECT_EQ(column(4, 1, 2), (QStringList{"X", ""}));
    } else {
      EXPECT_EQ(ui.messages()[1], "Device I/O Error: nothing was posted; the accounts are as they were.");
      EXPECT_EQ(ledgerBytes(), before);
      EXPECT_EQ(column(4, 1, 2), (QStringList{"", ""}));
    }
  }
}

// 100,000 lines for 2,000 accounts: the first five lines of each account go in, the
// others find no free line. Stopped halfway, every account holds its five new lines or is
// as it was; posted once more, the rest go in.
TEST_F(PostUnpostedTest, AHundredThousandLinesFinishOrStopWithEveryAccountWholeOrUntouched) {
  constexpr int Accounts = 2000;
  constexpr int Lines = 100000;
  std::vector<records::InvoiceRecord> invoices;
  invoices.reserve(Lines);
  for (int i = 0; i < Lines; ++i) {
    invoices.push_back(
        Invoice("Customer " + std::to_string(i % Accounts + 1), 10000 + 100 * i, 0, std::to_string(i + 1), "04/01/2026"));
  }
  std::vector<LedgerRecord> accounts;
  for (int n = 1; n <= Accounts; ++n) accounts.push_back(Account("Customer " + std::to_string(n)));
  enter(invoices, accounts);
  ui.answers.push_back(kit::Answer::Yes);
  ui.cancelProgressAt = 1000;

  PostUnposted(grid());

  ASSERT_EQ(ui.messages().size(), 2);
  EXPECT_EQ(ui.messages()[0], "Post 10000 unposted lines, $509,950.00 in all, to their accounts?");
  const QString told = ui.messages()[1];
  EXPECT_TRUE(told.startsWith("The posting was stopped: 5000 of 10000 lines were posted; the other accounts are as "
                              "they were.\n\nNot posted:\n10001. Invoice 10001, Customer 1: account 1 has no free line.\n"))
      << told.left(300).toStdString();
  EXPECT_TRUE(told.endsWith("\n… and 89980 more.")) << told.right(100).toStdString();
  const std::vector<LedgerRecord> stored = testing_support::ReadLedgerFile(ledgerBook());
  ASSERT_EQ(stored.size(), static_cast<std::size_t>(Accounts));
  for (int n = 1; n <= Accounts; ++n) {
    const LedgerRecord& account = stored[static_cast<std::size_t>(n - 1)];
    if (n > 1000) {
      ASSERT_EQ(account, accounts[static_cast<std::size_t>(n - 1)]) << n;
      continue;
    }
    std::int64_t balance = 0;
    for (int k = 0; k < 5; ++k) {
      const int invoice = k * Accounts + n;  // the k-th invoice of customer n, numbered from 1
      balance += 10000 + 100 * (invoice - 1);
      const records::LedgerEntry& entry = account.Entries[static_cast<std::size_t>(k)];
      ASSERT_EQ(entry.Description.trimmed(), "Invoice " + std::to_string(invoice)) << n;
      ASSERT_EQ(entry.EntryDate.trimmed(), "04/01/2026") << n;
      ASSERT_EQ(entry.Debit.raw(), 10000 + 100 * (invoice - 1)) << n;
      ASSERT_EQ(entry.Balance.raw(), balance) << n;
    }
  }
  EXPECT_EQ(grid().text(1000, 4), "X");
  EXPECT_EQ(grid().text(1001, 4), "");

  // Then to the end.
  ui.clearShown();
  ui.cancelProgressAt.reset();
  ui.answers.push_back(kit::Answer::Yes);
  PostUnposted(grid());
  EXPECT_EQ(ui.messages().value(0), "Post 5000 unposted lines, $279,975.00 in all, to their accounts?");
  EXPECT_EQ(grid().text(Accounts * 5, 4), "X");
  EXPECT_EQ(grid().text(Accounts * 5 + 1, 4), "");
  EXPECT_EQ(testing_support::ReadLedgerFile(ledgerBook()).back().Entries[4].Description.trimmed(), "Invoice 10000");
}

}  // namespace
