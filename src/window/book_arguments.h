// The books named on the command line ("quillmere sales.iv customers.arl cash.cr"), told
// apart by their extensions, as a file manager's "Open with" passes them.
#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace window {

// The three kinds of book, in the order the Files menu lists them.
enum class Book { Invoices, Ledger, Receipts };
inline constexpr std::array<Book, 3> AllBooks{Book::Invoices, Book::Ledger, Book::Receipts};

// One path per kind of book; an empty path where none was named.
struct BookPaths {
  std::array<QString, 3> paths;
  QString& operator[](Book book) { return paths[static_cast<std::size_t>(book)]; }
  const QString& operator[](Book book) const { return paths[static_cast<std::size_t>(book)]; }
  bool operator==(const BookPaths&) const = default;
};

// What a user calls a book of the kind: "invoice book", "ledger", "cash receipts book".
QString BookWords(Book book);

// What the command line names: the books, each made absolute against `workingFolder`
// (the title tab and the last books show full paths), and one message per problem:
// a name of no book's kind, or two or more names of one kind (none of which is taken).
// The extensions are those the tabs check, exactly: ".iv", ".arl", ".cr".
struct BookArguments {
  BookPaths books;
  QStringList problems;
  bool operator==(const BookArguments&) const = default;
};
BookArguments ParseBookArguments(const QStringList& arguments, const QString& workingFolder);

// The kind of book a path names by its extension, if any.
std::optional<Book> BookOfPath(const QString& path);

}  // namespace window
