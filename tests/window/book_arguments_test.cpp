// The books named on the command line: told apart by extension, made full paths, and one
// message for each argument that names no single book.
#include <gtest/gtest.h>

#include "support/scripted_ui.h"  // prints Qt texts in failure messages
#include "window/book_arguments.h"

namespace {

using window::Book;

// One row holds an argument list and everything the parse must give for it. An empty path means
// that no book of that kind may be taken, whether none was named or several were.
struct ArgumentsCase {
  const char* name;
  QStringList arguments;
  QString invoices, ledger, receipts;  // full paths expected
  QStringList problems;                // messages expected, in order
  // GoogleTest finds this by argument-dependent lookup and prints the row's name when a case
  // fails, in place of the raw bytes of the struct.
  friend void PrintTo(const ArgumentsCase& c, std::ostream* out) { *out << c.name; }
};

class BookArguments : public ::testing::TestWithParam<ArgumentsCase> {};

// Relative names are resolved against the folder passed here, so the expected paths don't depend
// on the directory the test runs in.
TEST_P(BookArguments, AreToldApartByExtension) {
  const ArgumentsCase& c = GetParam();
  const window::BookArguments parsed = window::ParseBookArguments(c.arguments, "/home/ann/books");
  EXPECT_EQ(parsed.books[Book::Invoices], c.invoices);
  EXPECT_EQ(parsed.books[Book::Ledger], c.ledger);
  EXPECT_EQ(parsed.books[Book::Receipts], c.receipts);
  // The whole list is compared, so a missing, extra or misplaced message fails. With x.cr, a.arl,
  // b.arl, c.arl and y.cr the ledger message comes first although a receipts book was the first
  // argument.
  EXPECT_EQ(parsed.problems, c.problems);
}

// The text starts with a space because each row puts the argument in front of it as it was typed.
const QString NotABook = " is not a book: Quillmere Accounting opens invoice books (*.iv), ledgers (*.arl) and "
                         "cash receipts books (*.cr).";

// Paths are tidied as well as completed: from /home/ann/books, "../shared/./customers.arl" goes up
// to /home/ann and drops the "./", giving /home/ann/shared/customers.arl. Repeats are judged by
// the full path, so the three spellings of cash.cr count as one book. Two different books of a
// kind cancel only that kind: a.iv and b.iv leave customers.arl taken. "salesiv" shows that the
// dot belongs to the extension.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, BookArguments,
    ::testing::Values(
        ArgumentsCase{"None", {}, "", "", "", {}},
        ArgumentsCase{"AllThreeInMenuOrder",
                      {"sales.iv", "customers.arl", "cash.cr"},
                      "/home/ann/books/sales.iv",
                      "/home/ann/books/customers.arl",
                      "/home/ann/books/cash.cr",
                      {}},
        ArgumentsCase{"AnyOrder",
                      {"cash.cr", "sales.iv", "customers.arl"},
                      "/home/ann/books/sales.iv",
                      "/home/ann/books/customers.arl",
                      "/home/ann/books/cash.cr",
                      {}},
        ArgumentsCase{"ASubset", {"cash.cr"}, "", "", "/home/ann/books/cash.cr", {}},
        ArgumentsCase{"FullAndRelativePaths",
                      {"/srv/2024/sales.iv", "../shared/./customers.arl"},
                      "/srv/2024/sales.iv",
                      "/home/ann/shared/customers.arl",
                      "",
                      {}},
        ArgumentsCase{"AFourthKindIsNamedAndTheOthersAreTaken",
                      {"sales.iv", "notes.txt", "cash.cr"},
                      "/home/ann/books/sales.iv",
                      "",
                      "/home/ann/books/cash.cr",
                      {"notes.txt" + NotABook}},
        ArgumentsCase{"TheExtensionIsCaseSensitiveAsTheTabsCheckIt",
                      {"SALES.IV", "ledger.ARL", "salesiv"},
                      "",
                      "",
                      "",
                      {"SALES.IV" + NotABook, "ledger.ARL" + NotABook, "salesiv" + NotABook}},
        ArgumentsCase{"TwoOfOneKindTakeNeither",
                      {"a.iv", "customers.arl", "b.iv"},
                      "",
                      "/home/ann/books/customers.arl",
                      "",
                      {"More than one invoice book was named: a.iv and b.iv. Only one can be open at a time, so "
                       "none of them was opened."}},
        ArgumentsCase{"ThreeLedgersAndTwoReceiptsBooks",
                      {"x.cr", "a.arl", "b.arl", "c.arl", "y.cr"},
                      "",
                      "",
                      "",
                      {"More than one ledger was named: a.arl, b.arl and c.arl. Only one can be open at a time, so "
                       "none of them was opened.",
                       "More than one cash receipts book was named: x.cr and y.cr. Only one can be open at a time, "
                       "so none of them was opened."}},
        ArgumentsCase{"OneBookNamedTwiceIsOneBook",
                      {"cash.cr", "./cash.cr", "/home/ann/books/cash.cr"},
                      "",
                      "",
                      "/home/ann/books/cash.cr",
                      {}}));

}  // namespace
