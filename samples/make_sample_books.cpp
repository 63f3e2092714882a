// Writes a small example company into a folder: the company file and three books
// (sales.iv, customers.arl, cash.cr) with a few invoices, accounts and receipts whose
// amounts add up. Refuses to touch a folder that already holds any of these files, so the
// user's own books are never overwritten.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "records/company_file.h"
#include "records/file_table.h"
#include "records/layouts.h"
#include "records/record_file.h"

namespace {

using money::Currency;
using records::CashReceiptRecord;
using records::InvoiceRecord;
using records::LedgerRecord;

// A raw Currency unit is a hundredth of a cent, so whole cents are scaled by 100: 3150 cents, or
// 31.50, becomes raw 315000. The amounts in the tables below are cents and pass through here
// before they reach a record.
Currency Money(std::int64_t cents) { return Currency::fromRaw(cents * 100); }

// One invoice line as typed in the tables of main. It is an aggregate, so the braced lists there
// fill it by position and the member order must stay as it is.
struct Item {
  const char* date;
  const char* description;
  std::int16_t units;
  std::int64_t priceCents;
};

// Derives the line totals, subtotal, tax and invoice total from units and prices, so the tables in
// main never state a sum that could disagree. Item i goes to line i, so `items` may hold at most
// as many entries as the record has lines; the remaining lines keep their default contents.
InvoiceRecord Invoice(const char* number, const char* date, const char* customer, const char* address,
                      const char* city, const char* state, const char* zip, std::vector<Item> items,
                      int taxPercent) {
  InvoiceRecord r;
  r.InvoiceNumber.assign(number);
  r.InvoiceDate.assign(date);
  r.CustomerName.assign(customer);
  r.Address.assign(address);
  r.City.assign(city);
  r.State.assign(state);
  r.Zip.assign(zip);
  std::int64_t subtotalCents = 0;
  for (size_t i = 0; i < items.size(); ++i) {
    records::InvoiceLine& line = r.Lines[i];
    line.LineDate.assign(items[i].date);
    line.Description.assign(items[i].description);
    line.Units = items[i].units;
    line.Price = Money(items[i].priceCents);
    line.LineTotal = Money(items[i].units * items[i].priceCents);
    subtotalCents += items[i].units * items[i].priceCents;
  }
  // Adding 50 before the integer division rounds to the nearest cent, half a cent upwards. Invoice
  // 1042 has a subtotal of 44348 cents; at 6 percent that is 266088, plus 50 is 266138, giving
  // 2661 cents where plain division would give 2660.
  const std::int64_t taxCents = (subtotalCents * taxPercent + 50) / 100;
  r.Subtotal = Money(subtotalCents);
  r.SalesTax = Money(taxCents);
  r.InvoiceTotal = Money(subtotalCents + taxCents);
  return r;
}

// A charge lands in the Debit column and a payment in Credit; the tables leave the other one at 0.
struct Entry {
  const char* date;
  const char* description;
  std::int64_t chargeCents;
  std::int64_t paymentCents;
};

// Fills the entry lines and works out the running balance. BalanceForward is stored on its own and
// does not enter that balance.
LedgerRecord Account(const char* name, const char* address, const char* city, const char* state, const char* zip,
                     std::int64_t forwardCents, std::vector<Entry> entries) {
  LedgerRecord r;
  r.BalanceForward = Money(forwardCents);
  r.AccountName.assign(name);
  r.Address.assign(address);
  r.City.assign(city);
  r.State.assign(state);
  r.Zip.assign(zip);
  Currency balance;
  // Runs over every line of the record, not just the given entries, so that unused lines get a
  // balance too. Entries beyond EntryCount are dropped.
  for (size_t i = 0; i < records::LedgerRecord::EntryCount; ++i) {
    records::LedgerEntry& e = r.Entries[i];
    if (i < entries.size()) {
      e.EntryDate.assign(entries[i].date);
      e.Description.assign(entries[i].description);
      e.Debit = Money(entries[i].chargeCents);
      e.Credit = Money(entries[i].paymentCents);
    }
    balance = balance + e.Debit - e.Credit;
    e.Balance = balance;  // a line without amounts carries the balance above
  }
  return r;
}

// The same amount goes into both columns, which keeps the receivables credit and the cash debit
// equal.
CashReceiptRecord Receipt(const char* date, const char* account, const char* invoice, std::int64_t cents) {
  CashReceiptRecord r;
  r.ReceiptDate.assign(date);
  r.AccountCredited.assign(account);
  r.ReceiptInvoiceNumber.assign(invoice);
  r.ARCredit = Money(cents);
  r.CashDebit = Money(cents);
  return r;
}

// The record type sets both the file's record length and the layout written, so the two cannot
// differ.
template <class Record>
void WriteBook(const std::string& path, const std::vector<Record>& book) {
  records::RecordFile file(path, Record::Length);
  // Record numbers start at 1, while the vector's index starts at 0.
  for (size_t i = 0; i < book.size(); ++i) file.write(static_cast<std::int32_t>(i + 1), book[i]);
  file.sync();
}

}  // namespace

// Exits with 2 for a wrong command line, 1 when it refuses or fails, and 0 once everything is
// written.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_sample_books FOLDER\n");
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  // All four names are checked before anything is created, so a refusal leaves the folder as it
  // was. A file added to the sample below needs its name here as well.
  for (const char* name : {"company", "sales.iv", "customers.arl", "cash.cr"}) {
    if (std::filesystem::exists(folder / name)) {
      std::fprintf(stderr, "%s already holds %s; nothing written\n", folder.c_str(), name);
      return 1;
    }
  }
  try {
    // Creates missing parent folders too; a folder that already exists is accepted.
    std::filesystem::create_directories(folder);
    const auto path = [&](const char* name) { return (folder / name).string(); };

    WriteBook<InvoiceRecord>(
        path("sales.iv"),
        {Invoice("1041", "03/02/2026", "Harbor Bakery", "18 Wharf Street", "Portland", "ME", "04101",
                 {{"03/02/2026", "Flour, 50 lb sacks", 4, 3150}, {"03/02/2026", "Delivery", 1, 2500}}, 6),
         Invoice("1042", "03/15/2026", "Elm Street Cafe", "220 Elm Street", "Burlington", "VT", "05401",
                 {{"03/15/2026", "Espresso beans, 5 lb", 6, 4875},
                  {"03/15/2026", "Paper cups, case of 1000", 2, 6299},
                  {"03/15/2026", "Delivery", 1, 2500}},
                 6),
         Invoice("1043", "03/28/2026", "Northfield Grocers", "9 Mill Road", "Concord", "NH", "03301",
                 {{"03/28/2026", "Canning jars, dozen", 10, 1425}}, 0)});

    WriteBook<LedgerRecord>(
        path("customers.arl"),
        {Account("Harbor Bakery", "18 Wharf Street", "Portland", "ME", "04101", 0,
                 {{"02/10/2026", "Invoice 1038", 41250, 0}, {"02/28/2026", "Check 2207", 0, 41250}}),
         Account("Elm Street Cafe", "220 Elm Street", "Burlington", "VT", "05401", 15000,
                 {{"02/20/2026", "Invoice 1040", 18900, 0}}),
         Account("Northfield Grocers", "9 Mill Road", "Concord", "NH", "03301", 0, {})});

    // The first receipt matches the ledger's Check 2207 in date, customer and amount, so change
    // both together.
    WriteBook<CashReceiptRecord>(path("cash.cr"), {Receipt("02/28/2026", "Harbor Bakery", "1038", 41250),
                                                   Receipt("03/05/2026", "Elm Street Cafe", "1040", 10000)});

    records::WriteCompanyFile(path("company"),
                              {"Quillmere Provisions Co.", "41 Quarry Lane", "Montpelier", "VT", "05602"});
  } catch (const std::exception& e) {
    // Files written before the failure stay in place, so another run on the same folder can stop
    // at the check above.
    std::fprintf(stderr, "cannot write the sample books: %s\n", e.what());
    return 1;
  }
  std::printf("sample books written to %s\n", folder.c_str());
  return 0;
}
