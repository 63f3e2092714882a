#include "window/book_arguments.h"

#include <QCoreApplication>
#include <QDir>

#include "kit/ui.h"

namespace window {
namespace {

QString Tr(const char* text) { return QCoreApplication::translate("window::BookArguments", text); }

// "a.iv", "a.iv and b.iv", "a.iv, b.iv and c.iv"
QString NameList(const QStringList& names) {
  if (names.size() < 2) return names.join(QString());
  return names.mid(0, names.size() - 1).join(QStringLiteral(", ")) + Tr(" and ") + names.last();
}

}  // namespace

QString BookWords(Book book) {
  switch (book) {
    case Book::Invoices: return Tr("invoice book");
    case Book::Ledger: return Tr("ledger");
    case Book::Receipts: return Tr("cash receipts book");
  }
  return {};
}

std::optional<Book> BookOfPath(const QString& path) {
  // Case-sensitive, as the tabs check the path on entry: "sales.IV" would be refused there.
  if (path.endsWith(QLatin1String(".iv"))) return Book::Invoices;
  if (path.endsWith(QLatin1String(".arl"))) return Book::Ledger;
  if (path.endsWith(QLatin1String(".cr"))) return Book::Receipts;
  return std::nullopt;
}

BookArguments ParseBookArguments(const QStringList& arguments, const QString& workingFolder) {
  const QDir folder(workingFolder);
  std::array<QStringList, 3> named;  // the arguments of each kind, as typed
  std::array<QStringList, 3> paths;  // the same as full paths, each once
  BookArguments result;
  for (const QString& argument : arguments) {
    if (const std::optional<Book> book = BookOfPath(argument)) {
      const auto kind = static_cast<std::size_t>(*book);
      const QString path = QDir::cleanPath(folder.absoluteFilePath(argument));
      if (paths[kind].contains(path)) continue;  // one book named twice is one book
      named[kind] << argument;
      paths[kind] << path;
    } else {
      result.problems << Tr("%1 is not a book: %2 opens invoice books (*.iv), ledgers (*.arl) and cash "
                            "receipts books (*.cr).")
                             .arg(argument, kit::ProgramTitle);
    }
  }
  for (Book book : AllBooks) {
    const auto kind = static_cast<std::size_t>(book);
    if (paths[kind].size() == 1)
      result.books[book] = paths[kind].front();
    else if (paths[kind].size() > 1)
      result.problems << Tr("More than one %1 was named: %2. Only one can be open at a time, so none of them "
                            "was opened.")
                             .arg(BookWords(book), NameList(named[kind]));
  }
  return result;
}

}  // namespace window
