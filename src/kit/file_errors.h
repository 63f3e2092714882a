// The file-error messages: the message for a file-error number, as the user sees it.
#pragma once

#include <QString>
#include <string>

namespace records {
class FileError;
}

namespace kit {

// "Disk Full" for 61, "Undetermined error = 11" for a number without a message of its own.
QString FileErrorMessage(int errorNumber);

// The message for a file error the program met: the one for its number, except for a book
// that another copy of the program has open (records::BookInUse), which names the book.
QString FileErrorMessage(const records::FileError& error);

// "/home/me/sales.iv is open in another Quillmere Accounting window."
QString BookInUseMessage(const std::string& path);

}  // namespace kit
