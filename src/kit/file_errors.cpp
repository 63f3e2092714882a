/*
 * Turns file errors into the text the user sees. An error object is first tested for the two types
 * with wording of their own, then its number is looked up in a fixed table.
 */
#include "kit/file_errors.h"

#include <array>
#include <utility>

#include "kit/ui.h"
#include "records/file_error.h"

namespace kit {

// The array's size must match its rows: a spare entry would be {0, nullptr}, and number 0 would
// then give an empty text instead of the undetermined one.
QString FileErrorMessage(int errorNumber) {
  // Looked up in this order; the first matching row wins.
  static const std::array<std::pair<int, const char*>, 18> table{{
      {68, "That device appears unavailable"},
      {71, "Disk is not ready.  Insert disk in the drive and close the door."},
      {57, "Device I/O Error"},
      {75, "Path/File Access Error"},
      {76, "Path not found"},
      {52, "Bad File Name or Number"},
      {54, "Bad File Mode"},
      {53, "File not Found"},
      {55, "File Already Open"},
      {58, "File Already Exists"},
      {59, "Bad Record Length"},
      {61, "Disk Full"},
      {62, "Input Past End"},
      {63, "Bad Record Number"},
      {64, "Bad File Name"},
      {70, "Permission Denied"},
      {74, "Can't Rename with Different Drive"},
      {482, "Printer Error"},
  }};
  for (const auto& [number, message] : table)
    if (number == errorNumber) return QString::fromLatin1(message);
  return QStringLiteral("Undetermined error = ") + QString::number(errorNumber);
}

QString FileErrorMessage(const records::FileError& error) {
  // Tested by type before the number, which could not supply the path.
  if (const auto* inUse = dynamic_cast<const records::BookInUse*>(&error)) return BookInUseMessage(inUse->path());
  // The callers name the file already.
  if (dynamic_cast<const records::OpenBookNotReplaced*>(&error))
    return QStringLiteral("it is a book open in %1; choose another name").arg(ProgramTitle);
  return FileErrorMessage(error.number());
}

QString BookInUseMessage(const std::string& path) {
  // Both values go into one arg() call, so a "%2" within the path is not taken for a placeholder.
  return QStringLiteral("%1 is open in another %2 window.").arg(QString::fromStdString(path), ProgramTitle);
}

}  // namespace kit
