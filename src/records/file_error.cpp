/*
 * Gives failures their file-error number and message text. ThrowFileError looks up the number for
 * an errno and throws a FileError carrying both, while the two book exceptions set number 70
 * themselves without a lookup. Both routes end in the FileError constructor, which keeps the text,
 * the number and the errno.
 */
#include "records/file_error.h"

#include <cerrno>
#include <system_error>

namespace records {

FileError::FileError(int number, const std::string& what, int systemError)
    : std::runtime_error(what), number_(number), systemError_(systemError) {}

// EAGAIN is set by hand, as no errno is passed in; the mapping below would turn it into 75, not
// 70.
BookInUse::BookInUse(const std::string& path)
    : FileError(FileErrorNumber::PermissionDenied,
                "\"" + path + "\" is open in another copy of the program (file error 70)", EAGAIN),
      path_(path) {}

OpenBookNotReplaced::OpenBookNotReplaced(const std::string& path)
    : FileError(FileErrorNumber::PermissionDenied,
                "\"" + path + "\" is a book open in the program and is not replaced (file error 70)", EAGAIN),
      path_(path) {}

int FileErrorNumberFromErrno(int err, bool creating) {
  namespace E = FileErrorNumber;
  switch (err) {
    case ENOENT: return creating ? E::PathNotFound : E::FileNotFound;
    case ENOTDIR: return E::PathNotFound;
    case EACCES:
    case EPERM:
    case EROFS: return E::PermissionDenied;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return E::DiskFull;
    case EEXIST: return E::FileAlreadyExists;
    case EIO: return E::DeviceIOError;
    case EISDIR: return E::PathFileAccessError;
    case ENAMETOOLONG: return E::BadFileName;
    case EMFILE:
    case ENFILE: return E::TooManyFiles;
    case EBADF: return E::BadFileNameOrNumber;
    case EXDEV: return E::RenameAcrossDrives;
    case ENXIO:
    case ENODEV: return E::DeviceUnavailable;
    // An errno not listed above, 0 included, becomes 75.
    default: return E::PathFileAccessError;
  }
}

void ThrowFileError(int err, const std::string& operation, const std::string& path, bool creating) {
  const int number = FileErrorNumberFromErrno(err, creating);
  std::string text = operation + " \"" + path + "\": ";
  // With err 0 there is no system message to quote, so the text ends in: failed (file error 75).
  text += err ? std::system_category().message(err) : std::string("failed");
  text += " (file error " + std::to_string(number) + ")";
  throw FileError(number, text, err);
}

}  // namespace records
