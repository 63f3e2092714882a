// The "AR Ledger" tab through the real window: typing, tabbing and clicking as a user
// does, with the scripted Ui, and the ledger file checked on disk.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <filesystem>

#include "kit/field_problem.h"
#include "kit/file_errors.h"
#include "ledger/ledger_page.h"
#include "support/record_bytes.h"
#include "support/window_fixture.h"

namespace {

using money::Currency;
using records::LedgerRecord;
using testing_support::ReadBytes;
using testing_support::ReadLedgerFile;
using testing_support::Shown;
using testing_support::WriteLedgerFile;

LedgerRecord CustomerAccount(const std::string& name, double charge = 0, double payment = 0) {
  LedgerRecord account;
  account.AccountName.assign(name);
  account.Entries[0].Debit = Currency::fromDouble(charge);
  account.Entries[0].Credit = Currency::fromDouble(payment);
  account.Entries[0].Balance = Currency::fromDouble(charge - payment);
  return account;
}

// Names and charges follow the record number, counted from 1: account 3 is "Customer 3" with a
// charge of 30. A test can thus tell from the name which record is on screen.
std::vector<LedgerRecord> CustomerAccounts(int count) {
  std::vector<LedgerRecord> accounts;
  for (int n = 1; n <= count; ++n) accounts.push_back(CustomerAccount("Customer " + std::to_string(n), 10.0 * n));
  return accounts;
}

// Tests act through the widgets and then read the ledger file again from disk, so a value that is
// right only on screen does not pass.
class LedgerTab : public testing_support::WindowTest {
 protected:
  // Writes the ledger, chooses the books and enters the ledger tab.
  void enter(const std::vector<LedgerRecord>& accounts, std::int16_t postingRecord = 0) {
    // The order matters: the accounts must be on disk before the books are opened, and the posting
    // record must be set before the tab is selected, because entering the tab steps to that
    // account.
    WriteLedgerFile(ledgerPath(), accounts);
    openBooks();
    state().PostingRecord = postingRecord;
    window->selectTab(kit::Tab::Ledger);
    // Drops whatever was shown while opening and entering, so that a test counts only the messages
    // of its own actions.
    ui.clearShown();
  }
  // Writes no accounts first; entering the tab then leaves one blank account on screen and in the
  // file.
  void enterEmpty() {
    openBooks();
    window->selectTab(kit::Tab::Ledger);
    ui.clearShown();
  }

  std::string ledgerPath() const { return dir.file("customers.arl"); }
  ledger::LedgerPage* page() const { return window->ledgerPage; }
  QWidget* focused() const { return QApplication::focusWidget(); }

  QStringList balances() const {
    QStringList texts;
    for (QLineEdit* field : page()->txtarlBalance) texts << field->text();
    return texts;
  }
  // The account number counts from 1, as in the caption. If the file holds fewer accounts, at()
  // throws and the test fails instead of reading past the end.
  std::vector<Currency> storedBalances(int account) const {
    std::vector<Currency> out;
    const std::vector<LedgerRecord> stored = ReadLedgerFile(ledgerPath());
    for (const auto& entry : stored.at(account - 1).Entries) out.push_back(entry.Balance);
    return out;
  }
};

Currency DollarsOf(double amount) { return Currency::fromDouble(amount); }

// --- Showing and stepping ---------------------------------------------------------

TEST_F(LedgerTab, ShowsTheAccountWithItsCounterInTheCaption) {
  // The spaces around the name are there to show that the field displays it trimmed. The balance
  // is 1234.50 - 34.50 = 1200.00.
  LedgerRecord third = CustomerAccount("  Third Customer ", 1234.5, 34.5);
  third.Address.assign("12 Main Street");
  third.Entries[1].Description.assign("Invoice 7");
  std::vector<LedgerRecord> accounts = CustomerAccounts(5);
  accounts[2] = third;
  enter(accounts);

  // Entry lands on account 1, so two steps reach the third.
  click(page()->cmdarNext);
  click(page()->cmdarNext);

  EXPECT_EQ(caption(), "Record  3/ 5");
  EXPECT_EQ(page()->txtarlName->text(), "Third Customer");
  EXPECT_EQ(page()->txtarlAddress->text(), "12 Main Street");
  EXPECT_EQ(page()->txtarlDesc[1]->text(), "Invoice 7");
  EXPECT_EQ(page()->txtarlDebit[0]->text(), "$1,234.50");
  EXPECT_EQ(page()->txtarlCredit[0]->text(), "$34.50");
  EXPECT_EQ(page()->txtarlBalance[0]->text(), "$1,200.00");
  // The total has its own text form, without the thousands separator that the line amounts carry.
  EXPECT_EQ(page()->txtTotalDue->text(), "$1200.00");
  EXPECT_EQ(focused(), page()->txtarlName);
  EXPECT_TRUE(ui.messages().isEmpty());
}

// New goes to the end of the file whichever account is shown: from account 1 of 3 it makes account
// 4.
TEST_F(LedgerTab, NewAccountIsAppendedBlank) {
  enter(CustomerAccounts(3));

  click(page()->cmdarNew);

  EXPECT_EQ(caption(), "Record  4/ 4");
  EXPECT_EQ(state().LedgerCurrentRecord, 4);
  for (QLineEdit* field : {page()->txtarlName, page()->txtarlAddress, page()->txtarlCity, page()->txtarlState,
                           page()->txtarlZip})
    EXPECT_EQ(field->text(), "") << field->objectName().toStdString();
  EXPECT_EQ(page()->txtarlBalanceForward->text(), "$0.00");
  for (int n = 0; n < ledger::LineCount; ++n) {
    EXPECT_EQ(page()->txtarlDate[n]->text(), "");
    EXPECT_EQ(page()->txtarlDesc[n]->text(), "");
    EXPECT_EQ(page()->txtarlDebit[n]->text(), "$0.00");
    EXPECT_EQ(page()->txtarlCredit[n]->text(), "$0.00");
    EXPECT_EQ(page()->txtarlBalance[n]->text(), "$0.00");
  }
  EXPECT_EQ(page()->txtTotalDue->text(), "$0.00");
  EXPECT_EQ(focused(), page()->txtarlName);
  const auto stored = ReadLedgerFile(ledgerPath());
  ASSERT_EQ(stored.size(), 4u);
  // The new account is already on disk before anything is typed into it, and equals a default
  // record.
  EXPECT_EQ(stored[3], LedgerRecord{});
  EXPECT_EQ(stored[0], CustomerAccounts(3)[0]);
}

TEST_F(LedgerTab, NewStoresTheEditsOfTheAccountLeft) {
  enter(CustomerAccounts(2));
  typeInto(page()->txtarlCity, "Springfield");

  click(page()->cmdarNew);

  EXPECT_EQ(ReadLedgerFile(ledgerPath()).at(0).City.trimmed(), "Springfield");
}

// Each step stores the account it leaves: Next writes the name into account 1, Previous writes the
// zip into account 2, and the name is then shown again on the way back.
TEST_F(LedgerTab, NextAndPreviousStoreTheAccountLeft) {
  enter(CustomerAccounts(3));
  typeInto(page()->txtarlName, "Renamed One");
  click(page()->cmdarNext);
  typeInto(page()->txtarlZip, "12345");
  click(page()->cmdarPrevious);

  EXPECT_EQ(caption(), "Record  1/ 3");
  EXPECT_EQ(page()->txtarlName->text(), "Renamed One");
  const auto stored = ReadLedgerFile(ledgerPath());
  EXPECT_EQ(stored[0].AccountName.trimmed(), "Renamed One");
  EXPECT_EQ(stored[1].Zip.trimmed(), "12345");
  EXPECT_EQ(focused(), page()->txtarlName);
}

// The edit is in the name because leaving a charge or payment field would store the account by
// itself. Unchanged bytes therefore show that Next turned back at the end of the file before
// storing.
TEST_F(LedgerTab, NextOnTheLastAccountBeepsAndStoresNothing) {
  enter(CustomerAccounts(2), 2);
  const auto before = ReadBytes(ledgerPath());
  typeInto(page()->txtarlName, "Not stored");

  click(page()->cmdarNext);

  // The beep and the message box are recorded as two entries, in the order the user meets them.
  ASSERT_EQ(ui.shown.size(), 2u);
  EXPECT_EQ(ui.shown[0].kind, Shown::Beep);
  EXPECT_EQ(ui.shown[1].text, "End of File Encountered!");
  EXPECT_EQ(ui.shown[1].style, kit::MsgStyle::Exclamation);
  EXPECT_EQ(caption(), "Record  2/ 2");
  EXPECT_EQ(ReadBytes(ledgerPath()), before);
  EXPECT_EQ(page()->txtarlName->text(), "Not stored");
  EXPECT_EQ(focused(), page()->txtarlName);
}

TEST_F(LedgerTab, PreviousOnTheFirstAccountBeepsAndStoresNothing) {
  enter(CustomerAccounts(2));
  const auto before = ReadBytes(ledgerPath());
  typeInto(page()->txtarlAddress, "Not stored");

  click(page()->cmdarPrevious);

  ASSERT_EQ(ui.shown.size(), 2u);
  EXPECT_EQ(ui.shown[0].kind, Shown::Beep);
  // The trailing space belongs to the message and the comparison is exact.
  EXPECT_EQ(ui.shown[1].text, "Beginning of file encountered! ");
  EXPECT_EQ(ui.shown[1].style, kit::MsgStyle::Exclamation);
  EXPECT_EQ(ReadBytes(ledgerPath()), before);
  EXPECT_EQ(focused(), page()->txtarlName);
}

// --- Entering the tab ---------------------------------------------------------------

struct EntryCase {
  const char* name;
  // The account asked for, which may be zero, negative or past the end; the next field is the
  // account that must appear.
  std::int16_t postingRecord;
  int shown;
  int endOfFileMessages;
  friend void PrintTo(const EntryCase& c, std::ostream* out) { *out << c.name; }
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one the fixture already has.
class LedgerEntry : public LedgerTab, public ::testing::WithParamInterface<EntryCase> {};

// Enters the tab by hand instead of through enter(), which clears the messages after entry, and
// those are what is counted here.
TEST_P(LedgerEntry, StepsToThePostingAccount) {
  const EntryCase& c = GetParam();
  WriteLedgerFile(ledgerPath(), CustomerAccounts(5));
  openBooks();
  state().PostingRecord = c.postingRecord;
  ui.clearShown();

  clickTab(kit::Tab::Ledger);

  EXPECT_EQ(state().LedgerCurrentRecord, c.shown);
  EXPECT_EQ(caption(), QString("Record  %1/ 5").arg(c.shown));
  EXPECT_EQ(page()->txtarlName->text(), QString("Customer %1").arg(c.shown));
  EXPECT_EQ(ui.messages().count("End of File Encountered!"), c.endOfFileMessages);
  EXPECT_EQ(ui.messages().size(), c.endOfFileMessages);
  EXPECT_EQ(focused(), page()->txtarlName);
  EXPECT_EQ(ReadLedgerFile(ledgerPath()), CustomerAccounts(5));  // stepping rewrites every account as it was
}

// Zero and negative numbers stay on account 1. A number past the end stops on account 5 with one
// message, not one for each step that is left: 9 and 32767, the largest 16-bit value, behave
// alike.
INSTANTIATE_TEST_SUITE_P(Table, LedgerEntry,
                         ::testing::Values(EntryCase{"NoPosting", 0, 1, 0}, EntryCase{"First", 1, 1, 0},
                                           EntryCase{"Negative", -3, 1, 0}, EntryCase{"Fourth", 4, 4, 0},
                                           EntryCase{"Last", 5, 5, 0}, EntryCase{"PastTheLast", 9, 5, 1},
                                           EntryCase{"FarPastTheLast", 32767, 5, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LedgerTab, EmptyLedgerGrowsToOneBlankAccount) {
  enterEmpty();

  EXPECT_EQ(caption(), "Record  1/ 1");
  EXPECT_EQ(page()->txtarlName->text(), "");
  EXPECT_EQ(page()->txtTotalDue->text(), "$0.00");
  const auto bytes = ReadBytes(ledgerPath());
  // One record is 500 bytes. The size is asserted first so that the loop below cannot index past
  // the encoded blank record.
  ASSERT_EQ(bytes.size(), 500u);
  const auto blank = LedgerRecord{}.encode();
  // ASSERT stops at the first byte that differs and prints its offset, where EXPECT could report
  // hundreds.
  for (std::size_t i = 0; i < bytes.size(); ++i) ASSERT_EQ(bytes[i], std::to_integer<unsigned char>(blank[i])) << i;
}

// --- Running balances -----------------------------------------------------------------

struct BalanceForwardCase {
  const char* name;
  QString typed;
  QString shown;
  friend void PrintTo(const BalanceForwardCase& c, std::ostream* out) { *out << c.name; }
};

class LedgerBalances : public LedgerTab, public ::testing::WithParamInterface<BalanceForwardCase> {};

// The balance forward is stored and shown but not added in: 100, 100 - 30 = 70 and 70 + 50 = 120
// come out the same with 0 and with 500.
TEST_P(LedgerBalances, RunFromTheChargesAndPaymentsAlone) {
  enterEmpty();
  typeInto(page()->txtarlBalanceForward, GetParam().typed);
  typeInto(page()->txtarlDebit[0], "100.00");
  typeInto(page()->txtarlCredit[1], "30.00");
  // A charge is typed last on purpose: leaving it with the Tab key recalculates the whole account,
  // stores it and shows it again, with no button involved.
  typeInto(page()->txtarlDebit[2], "50.00");
  pressTab();

  EXPECT_EQ(balances(), QStringList({"$100.00", "$70.00", "$120.00", "$120.00", "$120.00"}));
  EXPECT_EQ(page()->txtTotalDue->text(), "$120.00");
  EXPECT_EQ(page()->txtarlBalanceForward->text(), GetParam().shown);
  EXPECT_EQ(page()->txtarlDebit[2]->text(), "$50.00");
  EXPECT_EQ(page()->txtarlCredit[1]->text(), "$30.00");
  EXPECT_EQ(storedBalances(1), std::vector<Currency>({DollarsOf(100), DollarsOf(70), DollarsOf(120), DollarsOf(120), DollarsOf(120)}));
  EXPECT_TRUE(ui.messages().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Table, LedgerBalances,
                         ::testing::Values(BalanceForwardCase{"NoBalanceForward", "0", "$0.00"},
                                           BalanceForwardCase{"BalanceForward500", "500.00", "$500.00"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct NegativeCase {
  const char* name;
  QString typed;
  friend void PrintTo(const NegativeCase& c, std::ostream* out) { *out << c.name; }
};

class NegativeAmount : public LedgerTab, public ::testing::WithParamInterface<NegativeCase> {};

// The four spellings must all read as -20, which every line then repeats as its balance. Line
// amounts show a negative in parentheses, while the total shows a leading minus.
TEST_P(NegativeAmount, ReadsAsMinus) {
  enterEmpty();
  typeInto(page()->txtarlDebit[0], GetParam().typed);
  pressTab();

  EXPECT_EQ(balances(), QStringList({"($20.00)", "($20.00)", "($20.00)", "($20.00)", "($20.00)"}));
  EXPECT_EQ(page()->txtTotalDue->text(), "-$20.00");
  EXPECT_EQ(ReadLedgerFile(ledgerPath()).at(0).Entries[0].Debit, DollarsOf(-20));
  EXPECT_TRUE(ui.messages().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Table, NegativeAmount,
                         ::testing::Values(NegativeCase{"LeadingMinus", "-20"}, NegativeCase{"Parentheses", "(20.00)"},
                                           NegativeCase{"ParenthesesAndDollar", "($20.00)"},
                                           NegativeCase{"TrailingMinus", "20-"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LedgerTab, PaymentAloneGivesANegativeBalance) {
  enterEmpty();
  typeInto(page()->txtarlCredit[0], "20.00");
  pressTab();

  EXPECT_EQ(balances(), QStringList({"($20.00)", "($20.00)", "($20.00)", "($20.00)", "($20.00)"}));
  EXPECT_EQ(page()->txtTotalDue->text(), "-$20.00");
}

TEST_F(LedgerTab, ChargeIsShownInTheMoneyForm) {
  enterEmpty();
  typeInto(page()->txtarlDebit[0], "1234.5");
  pressTab();

  EXPECT_EQ(page()->txtarlDebit[0]->text(), "$1,234.50");
  EXPECT_EQ(page()->txtTotalDue->text(), "$1234.50");
  // The account is shown again after the charge is stored, yet the focus must go on to the payment
  // of the same line and not jump back to the name, as it does after Next or New.
  EXPECT_EQ(focused(), page()->txtarlCredit[0]);
}

// Leaving a charge field stores the account only when the user changed something on it:
// an account only looked at keeps its bytes, whatever the fields show.
TEST_F(LedgerTab, LeavingAChargeStoresTheAccountOnlyWhenItWasEdited) {
  enter({CustomerAccount("Customer", 40, 0)});
  // Change the file behind the window's back: leaving the charge of the account as shown
  // writes nothing over it.
  const LedgerRecord changed = CustomerAccount("Somebody else", 99, 0);
  WriteLedgerFile(ledgerPath(), {changed});
  focusOn(page()->txtarlDebit[0]);
  pressTab();
  EXPECT_EQ(ReadLedgerFile(ledgerPath()), std::vector<LedgerRecord>{changed});

  // Edited, the account on screen is stored and shown again, the caption rewritten.
  window->setCaption("something else");
  // The edit is in the address, not in the charge: a change in another field is enough for the
  // account to be stored when a charge is left.
  typeInto(page()->txtarlAddress, "1 Old Road");
  focusOn(page()->txtarlDebit[0]);
  pressTab();
  LedgerRecord onScreen = CustomerAccount("Customer", 40, 0);
  onScreen.Address.assign("1 Old Road");
  for (auto& entry : onScreen.Entries) entry.Balance = DollarsOf(40);
  EXPECT_EQ(caption(), "Record  1/ 1");
  EXPECT_EQ(ReadLedgerFile(ledgerPath()), std::vector<LedgerRecord>{onScreen});
  EXPECT_EQ(page()->txtarlName->text(), "Customer");
}

TEST_F(LedgerTab, LongDescriptionIsCutWhenAPaymentFieldIsLeft) {
  enterEmpty();
  const QString description = "Thirty-five characters of descript";  // 34
  typeInto(page()->txtarlDesc[1], description + "X");
  ASSERT_EQ(page()->txtarlDesc[1]->text().size(), 35);
  focusOn(page()->txtarlCredit[3]);
  pressTab();

  EXPECT_EQ(page()->txtarlDesc[1]->text(), description.left(30));
  EXPECT_EQ(ReadLedgerFile(ledgerPath()).at(0).Entries[1].Description.text(), description.left(30).toStdString());
}

// 45 characters are typed and 40 remain, the width of the name in the record.
TEST_F(LedgerTab, LongNameIsCutToItsWidth) {
  enterEmpty();
  const QString name = QString("N").repeated(45);
  typeInto(page()->txtarlName, name);
  focusOn(page()->txtarlDebit[0]);
  pressTab();

  EXPECT_EQ(page()->txtarlName->text(), name.left(40));
}

TEST_F(LedgerTab, BalancesAreStoredBeforeAClickedButtonActs) {
  enter(CustomerAccounts(2));
  typeInto(page()->txtarlDebit[1], "5");

  click(page()->cmdarNext);

  EXPECT_EQ(caption(), "Record  2/ 2");
  EXPECT_EQ(storedBalances(1), std::vector<Currency>({DollarsOf(10), DollarsOf(15), DollarsOf(15), DollarsOf(15), DollarsOf(15)}));
}

TEST_F(LedgerTab, BalancesAreStoredBeforeAClickedTabIsEntered) {
  enter(CustomerAccounts(1));
  typeInto(page()->txtarlCredit[2], "4");

  clickTab(kit::Tab::Title);

  EXPECT_EQ(window->currentTab(), kit::Tab::Title);
  EXPECT_EQ(storedBalances(1), std::vector<Currency>({DollarsOf(10), DollarsOf(10), DollarsOf(6), DollarsOf(6), DollarsOf(6)}));
}

// The balances and the total are computed, so the Tab key must skip them: six account fields, then
// date, description, charge and payment of each line. Passing through unedited amounts must not
// raise a message.
TEST_F(LedgerTab, TabKeyOrderFollowsTheAccount) {
  enterEmpty();
  std::vector<QWidget*> expected{page()->txtarlName, page()->txtarlAddress, page()->txtarlCity,
                                 page()->txtarlState, page()->txtarlZip,   page()->txtarlBalanceForward};
  for (int n = 0; n < ledger::LineCount; ++n)
    expected.insert(expected.end(), {page()->txtarlDate[n], page()->txtarlDesc[n], page()->txtarlDebit[n],
                                     page()->txtarlCredit[n]});
  focusOn(page()->txtarlName);
  std::vector<QWidget*> visited{focused()};
  // The first field got the focus directly, so the loop presses Tab one time fewer than there are
  // fields.
  for (std::size_t i = 1; i < expected.size(); ++i) {
    pressTab();
    visited.push_back(focused());
  }

  EXPECT_EQ(visited, expected);
  EXPECT_TRUE(ui.messages().isEmpty());
}

// --- The bytes on disk ------------------------------------------------------------------

using testing_support::PutMoney;
using testing_support::PutText;

// Builds the expected 500 bytes independently of the record's own encoder, so a change in field
// order, width or number format fails here even if reading and writing still agree with each
// other.
TEST_F(LedgerTab, AccountIsStoredByteForByteAsTheLayoutSays) {
  enterEmpty();
  focusOn(page()->txtarlName);
  page()->txtarlName->setText(QString::fromUtf8("Café Müller"));  // the test keyboard types only ASCII
  typeInto(page()->txtarlAddress, "1 Long Road");
  typeInto(page()->txtarlCity, "Portland");
  typeInto(page()->txtarlState, "OR");
  typeInto(page()->txtarlZip, "97201");
  typeInto(page()->txtarlBalanceForward, "500");
  // The charges are 100.25, 200.25 and so on up to 500.25; the payments run from 0.5 to 4.5.
  for (int n = 0; n < ledger::LineCount; ++n) {
    typeInto(page()->txtarlDate[n], QString("1/%1/2024").arg(n + 1));
    typeInto(page()->txtarlDesc[n], QString("Line %1").arg(n + 1));
    typeInto(page()->txtarlDebit[n], QString::number(100 * (n + 1)) + ".25");
    typeInto(page()->txtarlCredit[n], QString::number(n) + ".5");
  }
  click(page()->cmdarNext);  // at the end: stores nothing itself, but the payment field was left

  std::vector<unsigned char> expected(500);
  // Money is written as a count of ten-thousandths: 500 becomes 5000000.
  PutMoney(expected, 0, 5000000);
  // Accented letters take one byte each in the file, where UTF-8 would need two. The hex escapes
  // end at the space and at the letter l because neither is a hex digit; a following letter from a
  // to f would be swallowed.
  PutText(expected, 8, 40, "Caf\xE9 M\xFCller");
  PutText(expected, 48, 40, "1 Long Road");
  PutText(expected, 88, 30, "Portland");
  PutText(expected, 118, 2, "OR");
  PutText(expected, 120, 10, "97201");
  std::int64_t balance = 0;
  for (int n = 1; n <= 5; ++n) {
    const std::size_t at = 130 + 74 * (n - 1);
    const std::int64_t debit = (100 * n) * 10000 + 2500;
    const std::int64_t credit = (n - 1) * 10000 + 5000;
    balance += debit - credit;
    PutText(expected, at, 20, "1/" + std::to_string(n) + "/2024");
    PutText(expected, at + 20, 30, "Line " + std::to_string(n));
    PutMoney(expected, at + 50, debit);
    PutMoney(expected, at + 58, credit);
    PutMoney(expected, at + 66, balance);
  }
  EXPECT_EQ(ReadBytes(ledgerPath()), expected);
  EXPECT_EQ(page()->txtarlBalance[4]->text(), "$1,488.75");  // 1501.25 - 12.5
  EXPECT_EQ(page()->txtTotalDue->text(), "$1488.75");
}

// --- Fields that cannot be stored -------------------------------------------------------

struct BadFieldCase {
  const char* name;
  int line;          // 1..5
  bool payment;
  QString typed;
  // Selects the expected reason. An amount too large by itself and a balance that grows too large
  // are reported with the same words.
  bool tooLarge;  // else: not an amount
  friend void PrintTo(const BadFieldCase& c, std::ostream* out) { *out << c.name; }
};

class BadMoneyField : public LedgerTab, public ::testing::WithParamInterface<BadFieldCase> {};

// A refusal must leave everything as it was: the typed text stays for correction, the focus
// returns to the field, the balances on screen are not touched and the file keeps its bytes.
TEST_P(BadMoneyField, IsReportedAndNothingIsStored) {
  const BadFieldCase& c = GetParam();
  // The large first charge leaves only about 22337203685477.58 before the top of the range, so a
  // further charge can fit by itself and still push the balance out.
  enter({CustomerAccount("Customer", 900000000000000.0)});
  const auto before = ReadBytes(ledgerPath());
  // Lines count from 1 in the table and in the messages, while the field arrays count from 0.
  QLineEdit* field = (c.payment ? page()->txtarlCredit : page()->txtarlDebit)[c.line - 1];

  typeInto(field, c.typed);
  pressTab();

  ASSERT_EQ(ui.messages().size(), 1);
  const QString reason = c.tooLarge ? kit::AmountTooLargeReason() : kit::NotAnAmountReason();
  EXPECT_EQ(ui.messages()[0], field->accessibleName() + ": " + reason);
  EXPECT_EQ(ui.shown.back().style, kit::MsgStyle::Exclamation);
  EXPECT_EQ(focused(), field);
  EXPECT_EQ(field->text(), c.typed);
  EXPECT_EQ(ReadBytes(ledgerPath()), before);
  EXPECT_EQ(page()->txtarlBalance[c.line - 1]->text(), c.line == 1 ? "$900,000,000,000,000.00" : "$0.00");
}

INSTANTIATE_TEST_SUITE_P(
    Table, BadMoneyField,
    ::testing::Values(BadFieldCase{"EmptiedCharge", 1, false, "", false},
                      BadFieldCase{"WordsInAPayment", 2, true, "ten dollars", false},
                      BadFieldCase{"ChargeBeyondTheRange", 3, false, "1000000000000000", true},
                      BadFieldCase{"BalanceBeyondTheRange", 2, false, "100000000000000", true},
                      BadFieldCase{"BalanceBeyondTheRangeOnALaterLine", 5, false, "22337203685478", true}),
    [](const auto& info) { return std::string(info.param.name); });

// Storing reads the whole account, so leaving a good charge can fail on another field. The message
// names that other field and the focus goes there, not to the charge just left.
TEST_F(LedgerTab, UnreadableFieldElsewhereIsNamedWhenAChargeIsLeft) {
  enter(CustomerAccounts(1));
  const auto before = ReadBytes(ledgerPath());
  typeInto(page()->txtarlBalanceForward, "lots");
  typeInto(page()->txtarlDebit[0], "12");
  pressTab();

  ASSERT_EQ(ui.messages().size(), 1);
  EXPECT_EQ(ui.messages()[0], "Balance forward: " + kit::NotAnAmountReason());
  EXPECT_EQ(focused(), page()->txtarlBalanceForward);
  EXPECT_EQ(page()->txtarlDebit[0]->text(), "12");
  // Still the stored balance: nothing is recalculated from the 12 when another field cannot be
  // read.
  EXPECT_EQ(page()->txtarlBalance[0]->text(), "$10.00");
  EXPECT_EQ(ReadBytes(ledgerPath()), before);
}

TEST_F(LedgerTab, BadFieldHoldsTheAccountOnNextNewAndClose) {
  enter(CustomerAccounts(3));
  const auto before = ReadBytes(ledgerPath());
  typeInto(page()->txtarlBalanceForward, "");
  focusOn(page()->txtarlName);  // leaving the balance forward checks nothing

  // Each refusal leaves the same account, focus and file behind, which is why the three buttons
  // can run one after another. Clearing the messages each time shows that every button reports
  // exactly once.
  for (auto* button : {page()->cmdarNext, page()->cmdarNew, page()->cmdarClose}) {
    ui.clearShown();
    click(button);
    EXPECT_EQ(ui.messages(), QStringList{QString("Balance forward: ") + kit::NotAnAmountReason()})
        << button->objectName().toStdString();
    EXPECT_EQ(focused(), page()->txtarlBalanceForward);
    EXPECT_EQ(caption(), "Record  1/ 3");
    EXPECT_EQ(window->currentTab(), kit::Tab::Ledger);
    EXPECT_EQ(ReadBytes(ledgerPath()), before);
  }
  // Close was refused as well, so the ledger file must still be open for the steps that follow.
  EXPECT_TRUE(state().Files.isOpen(state().FileNumber));

  typeInto(page()->txtarlBalanceForward, "7");  // fixed: now it moves on
  click(page()->cmdarNext);
  EXPECT_EQ(caption(), "Record  2/ 3");
  EXPECT_EQ(ReadLedgerFile(ledgerPath()).at(0).BalanceForward, DollarsOf(7));
}

// Unlike the balance forward, a charge is checked as soon as it is left. A single message shows
// that Next did not run its own check and report the field a second time.
TEST_F(LedgerTab, ClickOnNextWithABadChargeStaysOnTheAccount) {
  enter(CustomerAccounts(2));
  const auto before = ReadBytes(ledgerPath());
  typeInto(page()->txtarlDebit[1], "x");

  click(page()->cmdarNext);

  // The press leaves the field, which refuses and keeps the focus: the button does not act.
  EXPECT_EQ(ui.messages(), QStringList{"Charges, line 2: " + kit::NotAnAmountReason()});
  EXPECT_EQ(caption(), "Record  1/ 2");
  EXPECT_EQ(focused(), page()->txtarlDebit[1]);
  EXPECT_EQ(page()->txtarlDebit[1]->text(), "x");
  EXPECT_EQ(ReadBytes(ledgerPath()), before);
}

// --- Delete -------------------------------------------------------------------------

struct AccountDeleteCase {
  const char* name;
  int accounts;
  // Counts from 1, and also serves as the posting record that brings this account on screen.
  int deleted;
  int shownAfter;
  QString shownName;
  friend void PrintTo(const AccountDeleteCase& c, std::ostream* out) { *out << c.name; }
};

class LedgerDelete : public LedgerTab, public ::testing::WithParamInterface<AccountDeleteCase> {};

// The name is edited first to show that the edit is dropped with its account and does not land in
// the one shown next.
TEST_P(LedgerDelete, RemovesTheShownAccount) {
  const AccountDeleteCase& c = GetParam();
  const std::vector<LedgerRecord> accounts = CustomerAccounts(c.accounts);
  enter(accounts, static_cast<std::int16_t>(c.deleted));
  typeInto(page()->txtarlName, "Edited, then deleted");
  // The answer must be queued before the click, because the question is asked while the click is
  // being handled.
  ui.answers.push_back(kit::Answer::Yes);

  click(page()->cmdarDelete);

  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, "Delete This Record?");
  EXPECT_EQ(ui.shown[0].style, kit::MsgStyle::YesNo);
  // At least one account remains: when the only one is deleted, a blank one takes its place and
  // the caption reads 1 of 1.
  const int last = std::max(c.accounts - 1, 1);
  EXPECT_EQ(caption(), QString("Record  %1/ %2").arg(c.shownAfter).arg(last));
  EXPECT_EQ(page()->txtarlName->text(), c.shownName);
  std::vector<LedgerRecord> expected = accounts;
  expected.erase(expected.begin() + (c.deleted - 1));
  if (expected.empty()) expected.push_back(LedgerRecord{});  // showing the blank account writes it
  EXPECT_EQ(ReadLedgerFile(ledgerPath()), expected);
  EXPECT_FALSE(std::filesystem::exists(dir.file("File.TMP")));
}

// The account after the deleted one moves into its number, so deleting 2 of 5 shows "Customer 3"
// as record 2. Deleting the last has none to follow and steps back to 4.
INSTANTIATE_TEST_SUITE_P(Table, LedgerDelete,
                         ::testing::Values(AccountDeleteCase{"LastOfFive", 5, 5, 4, "Customer 4"},
                                           AccountDeleteCase{"SecondOfFive", 5, 2, 2, "Customer 3"},
                                           AccountDeleteCase{"FirstOfFive", 5, 1, 1, "Customer 2"},
                                           AccountDeleteCase{"OnlyAccount", 1, 1, 1, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

// Answering No neither stores the edit nor reads the account again, so the typed name stays on
// screen while the file keeps the old one.
TEST_F(LedgerTab, DeleteAnsweredNoChangesNothing) {
  enter(CustomerAccounts(3), 2);
  const auto before = ReadBytes(ledgerPath());
  typeInto(page()->txtarlName, "Kept on screen");
  ui.answers.push_back(kit::Answer::No);

  click(page()->cmdarDelete);

  EXPECT_EQ(ReadBytes(ledgerPath()), before);
  EXPECT_EQ(caption(), "Record  2/ 3");
  EXPECT_EQ(page()->txtarlName->text(), "Kept on screen");
}

// A File.TMP with seven accounts is already there when the delete needs that name. The ledger must
// end with just accounts 1 and 3, which would fail if the old contents were kept or added to.
TEST_F(LedgerTab, StaleTemporaryFileNeverEntersTheLedger) {
  WriteLedgerFile(dir.file("File.TMP"), CustomerAccounts(7));
  enter(CustomerAccounts(3), 2);
  ui.answers.push_back(kit::Answer::Yes);

  click(page()->cmdarDelete);

  const std::vector<LedgerRecord> all = CustomerAccounts(3);
  EXPECT_EQ(ReadLedgerFile(ledgerPath()), std::vector<LedgerRecord>({all[0], all[2]}));
  EXPECT_FALSE(std::filesystem::exists(dir.file("File.TMP")));
  EXPECT_EQ(caption(), "Record  2/ 2");
}

TEST_F(LedgerTab, FailedDeleteReportsAndKeepsEverything) {
  enter(CustomerAccounts(3), 2);
  // Another program put a different file in the ledger's place: the rewrite is refused.
  WriteLedgerFile(dir.file("other.arl"), CustomerAccounts(4));
  // The rename puts a four-account file under the ledger's path while the window still has the
  // three-account file open.
  std::filesystem::rename(dir.file("other.arl"), ledgerPath());
  const auto before = ReadBytes(ledgerPath());
  ui.answers.push_back(kit::Answer::Yes);

  click(page()->cmdarDelete);

  // The first message is the delete question, the second the error.
  ASSERT_EQ(ui.messages().size(), 2);
  EXPECT_EQ(ui.messages()[1], kit::FileErrorMessage(75));
  EXPECT_EQ(ui.shown.back().style, kit::MsgStyle::Critical);
  EXPECT_EQ(ReadBytes(ledgerPath()), before);
  EXPECT_EQ(caption(), "Record  2/ 3");
  // The count stays at 3, neither lowered by the failed delete nor taken from the four accounts
  // now at that path.
  EXPECT_EQ(state().LedgerLastRecord, 3);
  EXPECT_TRUE(state().Files.isOpen(state().FileNumber));
}

// --- Close and print ----------------------------------------------------------------

TEST_F(LedgerTab, CloseStoresTheAccountAndShowsTheTitleTab) {
  enter(CustomerAccounts(2));
  // Taken before the click, so the check below asks about the ledger's own file number whatever
  // Close does to the state.
  const std::int16_t number = state().FileNumber;
  typeInto(page()->txtarlDebit[0], "25");

  click(page()->cmdarClose);

  EXPECT_EQ(window->currentTab(), kit::Tab::Title);
  EXPECT_FALSE(state().Files.isOpen(number));
  EXPECT_EQ(storedBalances(1)[4], DollarsOf(25));
  EXPECT_TRUE(ui.messages().isEmpty());
}

TEST_F(LedgerTab, PrintSendsTheWindowImage) {
  enter(CustomerAccounts(1));
  click(page()->cmdarPrint);
  EXPECT_EQ(ui.printedWindowImages, 1);
  EXPECT_TRUE(ui.messages().isEmpty());

  // The second print is made to fail. The first left no message, so the list below holds only the
  // report of this one.
  ui.printWindowSucceeds = false;
  click(page()->cmdarPrint);
  EXPECT_EQ(ui.messages(), QStringList{"Printer Error"});
  EXPECT_EQ(ui.shown.back().style, kit::MsgStyle::Critical);
}

}  // namespace
