#include "window/last_books.h"

#include <QFileInfo>
#include <QSettings>

namespace window {
namespace {

QString KeyOf(Book book) {
  switch (book) {
    case Book::Invoices: return QStringLiteral("LastBooks/invoices");
    case Book::Ledger: return QStringLiteral("LastBooks/ledger");
    case Book::Receipts: return QStringLiteral("LastBooks/cashReceipts");
  }
  return {};
}

const QString FolderKey = QStringLiteral("LastBooks/folder");

}  // namespace

BookPaths LastBooks(const QSettings& settings) {
  BookPaths books;
  for (Book book : AllBooks) books[book] = settings.value(KeyOf(book)).toString();
  return books;
}

QString LastBookFolder(const QSettings& settings) { return settings.value(FolderKey).toString(); }

void RememberBook(QSettings& settings, Book book, const QString& path) {
  settings.setValue(KeyOf(book), path);
  settings.setValue(FolderKey, QFileInfo(path).absolutePath());
  // Written at once: a program ended by a crash or a logout still remembers the books.
  settings.sync();
}

}  // namespace window
