// The copies a killed program leaves behind. Replacing a file (a delete's rewrite of a
// book) writes a hidden copy beside it, named as CreateTempBeside names it; a program
// killed before the rename leaves that copy for good, as large as the book.
#pragma once

#include <string>

#include "records/sys_calls.h"

namespace records {

// Removes the copies of `bookPath` left beside it: regular files named as its copies are
// named that no running program holds (a copy being written is locked, file_lock.h). A
// copy whose lock cannot be had, or that is not a plain file of one name, stays; so does
// everything where the file system keeps no locks. Returns how many were removed; a copy
// that cannot be removed only takes room, so failures are not raised.
int RemoveLeftoverCopies(const std::string& bookPath, SysCalls& sys = RealSysCalls()) noexcept;

}  // namespace records
