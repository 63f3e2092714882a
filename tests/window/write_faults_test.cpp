// Every operation that writes a file, failed at each of its system calls in turn.
//
// An operation is first run once without faults, which counts its calls and gives the
// files as they must be after it. Then, for each call that can fail (open, mkstemp, write,
// fsync, fdatasync, rename) and each time it is made, the operation is run again on the
// same books with that call failing from then on with the error of the row. Afterwards
// every file in the working folder is exactly as before or exactly as after the clean run
// (and nothing else lies there), the user was told exactly once, or not at all where the
// fault touched nothing the user depends on, and once the disk is well again the same
// operation succeeds and gives the intended files.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <tuple>

#include "company/company_page.h"
#include "invoices/invoice_page.h"
#include "journal/journal_page.h"
#include "kit/qt_ui.h"
#include "ledger/ledger_page.h"
#include "receipts/receipts_page.h"
#include "reports/month_end.h"
#include "support/grid_moves.h"
#include "support/window_fixture.h"

namespace {

namespace Tab = kit::Tab;
using records_test::Call;

// The calls that move a file towards its new content, in the order they come.
struct FailingCall {
  Call call;
  const char* name;
};
constexpr FailingCall FailingCalls[] = {
    {Call::Open, "open"},   {Call::Mkstemp, "mkstemp"},     {Call::Pwrite, "write"},
    {Call::Fsync, "fsync"}, {Call::Fdatasync, "fdatasync"}, {Call::Rename, "rename"},
};

struct Error {
  int number;
  const char* name;
  QStringList told;  // what the program may call it (a new file refused names the folder)
};
const Error Errors[] = {
    {ENOSPC, "DiskFull", {"Disk Full"}},
    {EACCES, "AccessRefused", {"Permission Denied", "Path/File Access Error"}},
    {EIO, "DeviceError", {"Device I/O Error"}},
};

// The working folder: file name to bytes.
using Folder = std::map<std::string, std::string>;

// Qt stamps each PDF with the moment it was made; two prints of the same page differ
// there only.
std::string WithoutPdfDates(std::string bytes) {
  for (const std::string key : {"/CreationDate (D:", "/ModDate (D:", "<xmp:CreateDate>", "<xmp:MetadataDate>",
                                "<xmp:ModifyDate>", "uuid:"}) {
    for (std::size_t at = bytes.find(key); at != std::string::npos; at = bytes.find(key, at + 1)) {
      for (std::size_t i = at + key.size(); i < bytes.size() && i < at + key.size() + 36; ++i) {
        const char c = bytes[i];
        if (c == ')' || c == '<') break;
        bytes[i] = '#';
      }
    }
  }
  return bytes;
}

std::string Describe(const Folder& folder) {
  std::ostringstream out;
  for (const auto& [name, bytes] : folder) out << "  " << name << " (" << bytes.size() << " bytes)\n";
  return out.str();
}

class WriteFaults : public testing_support::WindowTest,
                    public testing::WithParamInterface<std::tuple<int, int>> {
 protected:
  struct Operation {
    const char* name;
    std::function<void(WriteFaults&)> prepare;  // brings the window to the moment before
    std::function<void(WriteFaults&)> run;      // the user's one action
    // What the user may be told when the action fails with an error called `told`.
    std::function<QStringList(WriteFaults&, const QString& told)> messages;
    // The user's way on after the operation, before doing it once more (none: at once).
    std::function<void(WriteFaults&)> goOn = [](WriteFaults&) {};
  };

  static QStringList Plain(WriteFaults&, const QString& told) { return {told}; }

  static const std::vector<Operation>& Operations() {
    static const std::vector<Operation> operations{
        {"StoreInvoiceOnNext",
         [](WriteFaults& t) {
           t.clickTab(Tab::Invoices);
           t.typeInto(t.window->invoicePage->txtsiName, "Edited Customer");
         },
         [](WriteFaults& t) { t.click(t.window->invoicePage->cmdNext); }, Plain},
        {"StoreAccountOnLeavingAField",
         [](WriteFaults& t) {
           t.clickTab(Tab::Ledger);
           t.typeInto(t.window->ledgerPage->txtarlDebit[0], "5");
         },
         [](WriteFaults& t) {
           t.focusOn(t.window->ledgerPage->txtarlDebit[0]);
           t.pressTab();
         },
         Plain},
        {"StoreReceiptOnQuit",
         [](WriteFaults& t) {
           t.clickTab(Tab::Receipts);
           t.typeInto(t.window->receiptsPage->txtcrAccountCredited, "Edited Payer");
         },
         [](WriteFaults& t) { t.click(t.window->receiptsPage->cmdQuitCR); }, Plain,
         [](WriteFaults& t) { t.clickTab(Tab::Receipts); }},
        {"NewInvoice", [](WriteFaults& t) { t.clickTab(Tab::Invoices); },
         [](WriteFaults& t) { t.click(t.window->invoicePage->cmdNew); }, Plain},
        {"NewAccount", [](WriteFaults& t) { t.clickTab(Tab::Ledger); },
         [](WriteFaults& t) { t.click(t.window->ledgerPage->cmdarNew); }, Plain},
        {"NewReceipt", [](WriteFaults& t) { t.clickTab(Tab::Receipts); },
         [](WriteFaults& t) { t.click(t.window->receiptsPage->cmdNewcr); }, Plain},
        {"DeleteInvoice", [](WriteFaults& t) { t.clickTab(Tab::Invoices); },
         [](WriteFaults& t) { t.answerYesAndClick(t.window->invoicePage->cmdDelete); }, DeleteMessages,
         [](WriteFaults& t) { t.enterAgain(Tab::Invoices); }},
        {"DeleteAccount", [](WriteFaults& t) { t.clickTab(Tab::Ledger); },
         [](WriteFaults& t) { t.answerYesAndClick(t.window->ledgerPage->cmdarDelete); }, DeleteMessages,
         [](WriteFaults& t) { t.enterAgain(Tab::Ledger); }},
        {"DeleteReceipt", [](WriteFaults& t) { t.clickTab(Tab::Receipts); },
         [](WriteFaults& t) { t.answerYesAndClick(t.window->receiptsPage->cmdDeletecr); }, DeleteMessages,
         [](WriteFaults& t) { t.enterAgain(Tab::Receipts); }},
        {"SaveCompany",
         [](WriteFaults& t) {
           t.clickTab(Tab::Company);
           t.typeInto(t.window->companyPage->txtCompanyName, "New Letterhead Ltd");
           t.focusOn(t.window->companyPage->txtCompanyZip);
           t.pressTab();  // leaving the ZIP code offers Save
         },
         [](WriteFaults& t) { t.click(t.window->companyPage->cmdSave); }, Plain},
        {"InvoiceAsHtmlPage", [](WriteFaults& t) { t.clickTab(Tab::Invoices); },
         [](WriteFaults& t) {
           t.ui.files.push_back(QString::fromStdString(t.dir.file("invoice")));
           t.click(t.window->invoicePage->cmdHTML);
         },
         [](WriteFaults& t, const QString& told) {
           return QStringList{QString("The invoice page was not written to %1: %2")
                                  .arg(QString::fromStdString(t.dir.file("invoice.html")), told)};
         }},
        {"InvoicePrintedToPdf",
         [](WriteFaults& t) {
           t.printToPdf();
           t.clickTab(Tab::Invoices);
         },
         [](WriteFaults& t) { t.click(t.window->invoicePage->cmdPrint); },
         [](WriteFaults&, const QString&) {
           return QStringList{"Printer Error: the invoice was not printed, and no part of it was sent or saved."};
         }},
        {"LedgerPrintedToPdf",
         [](WriteFaults& t) {
           t.printToPdf();
           t.clickTab(Tab::Ledger);
         },
         [](WriteFaults& t) { t.click(t.window->ledgerPage->cmdarPrint); },
         [](WriteFaults&, const QString&) { return QStringList{"Printer Error"}; }},
        {"StatementPrintedToPdf",
         [](WriteFaults& t) {
           t.printToPdf();
           t.clickTab(Tab::Ledger);
         },
         [](WriteFaults& t) {
           t.ui.inputs = {"3/31/2026"};
           t.window->mnuCustomerStatement->trigger();
         },
         // The ledger and the company file are read first: a failing open there is told as
         // the file error it is, and nothing is printed.
         [](WriteFaults&, const QString& told) {
           return QStringList{told, "Printer Error: the statement was not printed, and no part of it was sent or saved."};
         }},
        {"AgedListPrintedToPdf",
         [](WriteFaults& t) {
           t.printToPdf();
           t.ui.inputs = {"3/31/2026"};
           t.window->mnuAgedReceivables->trigger();
         },
         [](WriteFaults& t) { t.click(t.window->monthEnd->agedListWindow()->cmdAgedPrint); },
         [](WriteFaults&, const QString&) {
           return QStringList{"Printer Error: the aged list was not printed, and no part of it was sent or saved."};
         }},
        {"JournalExportedToCsv", [](WriteFaults& t) { t.clickTab(Tab::Journal); },
         [](WriteFaults& t) {
           testing_support::ExportGrid(*t.window->journalPage->grdTable, t.ui, t.dir.file("list.csv"));
         },
         [](WriteFaults& t, const QString& told) {
           return QStringList{QString("The list was not exported to %1: %2")
                                  .arg(QString::fromStdString(t.dir.file("list.csv")), told)};
         }},
        {"PostSale", [](WriteFaults& t) { t.bookOfSales(1); },
         [](WriteFaults& t) {
           if (t.window->currentTab() != Tab::Journal) t.clickTab(Tab::Journal);
           t.clickGridCell(*t.window->journalPage->grdTable, 1, 2);
           t.ui.inputs.push_back("1");
           t.click(t.window->journalPage->cmdPost);
         },
         [](WriteFaults&, const QString& told) {
           return QStringList{told, QString("%1: nothing was posted to account 1.").arg(told)};
         },
         [](WriteFaults& t) { t.clickTab(Tab::Journal); }},
        {"PostUnposted", [](WriteFaults& t) { t.bookOfSales(2); },
         [](WriteFaults& t) {
           t.ui.answers.push_back(kit::Answer::Yes);
           testing_support::PostUnposted(*t.window->journalPage->grdTable);
         },
         [](WriteFaults&, const QString& told) {
           return QStringList{
               told, QString("%1: account 1 and the accounts after it were not posted; they are as they were.").arg(told),
               QString("%1: nothing was posted; the accounts are as they were.").arg(told)};
         },
         [](WriteFaults& t) { t.bookOfSales(3); }},
    };
    return operations;
  }

  // The sales book holds `count` invoices of Customer 1, whose account is the ledger's
  // first, and the journal shows them.
  void bookOfSales(int count) {
    std::vector<records::InvoiceRecord> invoices(static_cast<std::size_t>(count));
    for (int n = 0; n < count; ++n) {
      invoices[n].InvoiceNumber.assign("INV-" + std::to_string(n + 1));
      invoices[n].CustomerName.assign("Customer 1");
      invoices[n].Lines[0].LineDate.assign("03/0" + std::to_string(n + 1) + "/2026");
      invoices[n].InvoiceTotal = money::Currency::fromRaw(100000 * (n + 1));
    }
    testing_support::WriteInvoiceFile(dir.file("sales.iv"), invoices);
    std::vector<records::LedgerRecord> accounts = testing_support::ReadLedgerFile(dir.file("customers.arl"));
    accounts[0].AccountName.assign("Customer 1");
    testing_support::WriteLedgerFile(dir.file("customers.arl"), accounts);
    clickTab(Tab::Title);
    clickTab(Tab::Journal);
  }

  static QStringList DeleteMessages(WriteFaults&, const QString& told) {
    return {told, QString("The record was deleted, but the file could not be opened again (%1). "
                          "Leave the tab and enter it again to go on.")
                      .arg(told)};
  }

  const Operation& operation() const { return Operations()[std::get<0>(GetParam())]; }
  const Error& error() const { return Errors[std::get<1>(GetParam())]; }

  // A delete that could not open the book again asks for this; the next operation starts
  // from here in every run.
  void enterAgain(int tab) {
    clickTab(Tab::Title);
    clickTab(tab);
  }

  void answerYesAndClick(QAbstractButton* button) {
    ui.answers.push_back(kit::Answer::Yes);
    click(button);
  }

  // Prints go into a PDF file through Qt's real printing and the window's system calls.
  void printToPdf() {
    printing = std::make_unique<kit::QtUi>(window.get(), sys);
    printing->setPdfOutput(QString::fromStdString(dir.file("printed.pdf")));
    ui.printingUi = printing.get();
  }

  // A new window on books of three records each, a letterhead and an earlier page, print
  // and list, so that every file an operation replaces is there before it.
  void restart() {
    window.reset();
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) std::filesystem::remove_all(entry.path());
    std::vector<records::LedgerRecord> accounts(3);
    std::vector<records::InvoiceRecord> invoices(3);
    std::vector<records::CashReceiptRecord> receipts(3);
    for (int n = 0; n < 3; ++n) {
      const std::string number = std::to_string(n + 1);
      receipts[n].AccountCredited.assign("Payer " + number);
      accounts[n].AccountName.assign("Account " + number);
      invoices[n].InvoiceNumber.assign("INV-" + number);
      invoices[n].CustomerName.assign("Customer " + number);
    }
    testing_support::WriteLedgerFile(dir.file("customers.arl"), accounts);
    testing_support::WriteInvoiceFile(dir.file("sales.iv"), invoices);
    testing_support::WriteReceiptFile(dir.file("cash.cr"), receipts);
    const std::string earlier = "an earlier file of this name\r\n";
    for (const char* name : {"company", "invoice.html", "printed.pdf", "list.csv"})
      testing_support::WriteBytes(dir.file(name), {earlier.begin(), earlier.end()});

    ui.clearShown();
    ui.answers.clear();
    ui.files.clear();
    ui.filters.clear();
    ui.printingUi = nullptr;
    sys.heal();
    window = std::make_unique<window::frmAR>(ui, money::MoneyLocale(moneyLocale), sys);
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    openBooks();
    operation().prepare(*this);
    ui.clearShown();
  }

  Folder folder() const {
    Folder files;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
      const std::vector<unsigned char> bytes = testing_support::ReadBytes(entry.path().string());
      std::string content(bytes.begin(), bytes.end());
      const std::string name = entry.path().filename().string();
      files[name] = name == "printed.pdf" ? WithoutPdfDates(std::move(content)) : std::move(content);
    }
    return files;
  }

  // The user's messages, the operation's own questions left out.
  QStringList told() const {
    QStringList messages;
    for (const testing_support::Shown& shown : ui.shown) {
      if (shown.kind == testing_support::Shown::Message && (shown.style & 0x0F) != kit::MsgStyle::YesNo)
        messages << shown.text;
    }
    return messages;
  }

  std::unique_ptr<kit::QtUi> printing;

 public:
  static std::string Name(const testing::TestParamInfo<std::tuple<int, int>>& info) {
    return std::string(Operations()[std::get<0>(info.param)].name) + "_" + Errors[std::get<1>(info.param)].name;
  }
  static int OperationCount() { return static_cast<int>(Operations().size()); }
};

TEST_P(WriteFaults, EachFailingCallLeavesTheFilesOldOrNewTellsOnceAndTheRetrySucceeds) {
  const Operation& op = operation();
  const Error& err = error();

  // The clean run: the calls it makes and the files as they must be after it.
  restart();
  const Folder before = folder();
  sys.heal();  // counts from here
  op.run(*this);
  ASSERT_EQ(told(), QStringList()) << "the clean run failed";
  const Folder intended = folder();
  ASSERT_NE(intended, before) << "the operation wrote nothing";
  std::map<Call, int> made;
  for (const FailingCall& c : FailingCalls) made[c.call] = sys.calls(c.call);
  // And once more: the files as they must be when the operation is done again.
  op.goOn(*this);
  op.run(*this);
  ASSERT_EQ(told(), QStringList()) << "the clean run failed the second time";
  const Folder intendedTwice = folder();

  QStringList allowed;
  for (const QString& name : err.told) allowed += op.messages(*this, name);

  int points = 0, old = 0, updated = 0, unsaid = 0;
  for (const FailingCall& c : FailingCalls) {
    for (int nth = 1; nth <= made[c.call]; ++nth) {
      SCOPED_TRACE(std::string(c.name) + " number " + std::to_string(nth) + " fails");
      ++points;
      restart();
      ASSERT_EQ(folder(), before);
      sys.fail(c.call, err.number, nth - 1);
      bool renamed = false;  // the new file took the old one's place before the fault
      sys.after(Call::Rename, [&renamed] { renamed = true; });
      op.run(*this);
      const Folder now = folder();
      const QStringList messages = told();
      sys.heal();

      const bool isOld = now == before;
      const bool isNew = now == intended;
      old += isOld;
      updated += isNew;
      EXPECT_TRUE(isOld || isNew) << "before:\n" << Describe(before) << "intended:\n" << Describe(intended)
                                  << "found:\n" << Describe(now);
      // Every fault is told, once, but one that only hit what comes after the new file
      // took the old one's place (the folder's flush), which may pass unsaid.
      if (messages.isEmpty()) {
        EXPECT_TRUE(isNew && renamed) << "a failure passed unsaid";
        ++unsaid;
      }
      EXPECT_LE(messages.size(), 1) << messages.join(" | ").toStdString();
      for (const QString& message : messages) EXPECT_TRUE(allowed.contains(message)) << message.toStdString();

      // The disk is well again: doing it again gives the intended files, silently. A store
      // whose flush failed was written but not taken as done (the user was told, the page
      // stayed where it was): done again, it gives the files of the clean run.
      ui.clearShown();
      const bool undone = isOld || c.call == Call::Fdatasync;
      if (!undone) op.goOn(*this);
      op.run(*this);
      EXPECT_EQ(folder(), undone ? intended : intendedTwice) << "the next try after the fault went wrong";
      EXPECT_EQ(told(), QStringList());
    }
  }
  // Every operation writes, so each can fail at a write, and each write reaches the disk.
  EXPECT_GT(made[Call::Pwrite], 0);
  EXPECT_GT(made[Call::Fsync] + made[Call::Fdatasync], 0);
  std::cout << "[ figures  ] " << op.name << " " << err.name << ": " << points << " failure points, " << old
            << " left as before, " << updated << " as intended, " << unsaid << " of them unsaid\n";
}

INSTANTIATE_TEST_SUITE_P(Operations, WriteFaults,
                         testing::Combine(testing::Range(0, WriteFaults::OperationCount()), testing::Range(0, 3)),
                         WriteFaults::Name);

}  // namespace
