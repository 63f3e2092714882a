// The books chosen last, kept in the program's settings between runs: "Open Last Books"
// chooses them again, and the Files menu's dialogs start in the folder of the book chosen
// last. The window is given the settings to keep them in (tests give a file of their own).
#pragma once

#include <QString>

#include "window/book_arguments.h"

class QSettings;

namespace window {

// The book of each kind chosen last; an empty path for a kind never chosen.
BookPaths LastBooks(const QSettings& settings);
// The folder of the book chosen last, of any kind; empty when none was.
QString LastBookFolder(const QSettings& settings);
// Keeps `path` (a full path) as the book of its kind chosen last, and its folder.
void RememberBook(QSettings& settings, Book book, const QString& path);

}  // namespace window
