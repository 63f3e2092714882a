// File errors, numbered as the window's file-error messages expect them.
//
// Every failure of the file system that this library meets is raised as a FileError with
// one of these numbers, so the window can show the matching message. The operating
// system's errno is kept beside it for diagnostics.
#pragma once

#include <stdexcept>
#include <string>

namespace records {

namespace FileErrorNumber {
inline constexpr int Overflow = 6;  // a count or offset beyond its integer type
inline constexpr int BadFileNameOrNumber = 52;
inline constexpr int FileNotFound = 53;
inline constexpr int BadFileMode = 54;
inline constexpr int FileAlreadyOpen = 55;
inline constexpr int DeviceIOError = 57;
inline constexpr int FileAlreadyExists = 58;
inline constexpr int BadRecordLength = 59;
inline constexpr int DiskFull = 61;
inline constexpr int InputPastEnd = 62;
inline constexpr int BadRecordNumber = 63;
inline constexpr int BadFileName = 64;
inline constexpr int TooManyFiles = 67;
inline constexpr int DeviceUnavailable = 68;
inline constexpr int PermissionDenied = 70;
inline constexpr int DiskNotReady = 71;
inline constexpr int RenameAcrossDrives = 74;
inline constexpr int PathFileAccessError = 75;
inline constexpr int PathNotFound = 76;
}  // namespace FileErrorNumber

class FileError : public std::runtime_error {
 public:
  FileError(int number, const std::string& what, int systemError = 0);
  int number() const noexcept { return number_; }
  int systemError() const noexcept { return systemError_; }

 private:
  int number_;
  int systemError_;
};

// A book that another running copy of the program has open (it holds the book's FileLock,
// file_lock.h). Its number is 70, the one a locked file gets from the system; the window
// tells the user which book it is and why (app/file_errors.h).
class BookInUse : public FileError {
 public:
  explicit BookInUse(const std::string& path);
  const std::string& path() const noexcept { return path_; }

 private:
  std::string path_;
};

// A book that a running copy of the program (this one or another) holds open, which a
// file written whole (an exported list, a printed file) must not replace: the book would
// be gone and the window would go on storing into the replaced file. Number 70, as for
// BookInUse.
class OpenBookNotReplaced : public FileError {
 public:
  explicit OpenBookNotReplaced(const std::string& path);
  const std::string& path() const noexcept { return path_; }

 private:
  std::string path_;
};

// The file-error number for an errno value met while working on a path. ENOENT means a
// missing file (53) unless the operation creates files, where it means a missing folder
// (76).
int FileErrorNumberFromErrno(int err, bool creating);

// Raises FileError for errno `err`, naming the operation and the path in the text.
[[noreturn]] void ThrowFileError(int err, const std::string& operation, const std::string& path,
                                 bool creating = false);

}  // namespace records
