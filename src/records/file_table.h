// The program's open record files, by file number.
//
// File numbers run from 1 to MaxNumber; a free number is the lowest one not in use.
// Opening a file that is already open under another number closes that older handle
// once the new one is open: every tab entry opens its file anew, and without this a long
// session would pile up descriptors for handles nobody uses again.
//
// Every open book is locked (file_lock.h) for as long as the program has it open under
// any number, so that a second copy of the program cannot open it (BookInUse): its stores
// would go to a file the first copy may replace with a delete. One lock serves every
// handle of the same file, so the program never meets its own lock; it passes from handle
// to handle as tabs are entered, and to the rewritten file after a delete. Taking a book's
// lock also removes the copies that a killed program left beside it (leftover_copies.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "records/record_file.h"

namespace records {

class FileTable {
 public:
  static constexpr std::int16_t MaxNumber = 511;

  explicit FileTable(SysCalls& sys = RealSysCalls());

  std::int16_t freeNumber() const;  // error 67 when every number is in use
  // Opens `path` under `number` (error 55 when the number is in use, 52 when it is out of
  // range, BookInUse when another copy of the program has it open) and returns the file.
  // `held` is a lock this program already holds on the file (the copy a delete renamed
  // over the book); it serves as the book's lock if it is on the file opened.
  RecordFile& open(std::int16_t number, const std::string& path, std::int32_t recordLength,
                   FileLock held = {});
  RecordFile& get(std::int16_t number);  // error 52 when nothing is open under it
  // The file open under `number` if it is the file `path` names; error 52 when nothing is
  // open under the number or another file is. A page stores through this with the number
  // and path it opened its book under, so a store can never reach a book opened later.
  RecordFile& book(std::int16_t number, const std::string& path);
  bool isOpen(std::int16_t number) const noexcept;
  void close(std::int16_t number) noexcept;  // nothing when not open
  void closeAll() noexcept;
  std::size_t openCount() const noexcept { return files_.size(); }
  SysCalls& sys() const noexcept { return *sys_; }

 private:
  struct OpenBook {
    RecordFile file;
    std::shared_ptr<const FileLock> lock;  // shared by every handle of the file; none where
                                           // the file system keeps no locks
  };
  std::shared_ptr<const FileLock> lockFor(const RecordFile& file, FileLock held);

  SysCalls* sys_;
  std::map<std::int16_t, OpenBook> files_;
};

// The opening procedures of the three books: each takes a free number, opens the path for
// record access with its layout's record length (creating a missing file empty) and says
// which number and length it used, for the caller's FileNumber and record length.
struct OpenedFile {
  std::int16_t number;
  std::int32_t recordLength;
};
OpenedFile OpenFile(FileTable& files, const std::string& invoicePath);   // 566
OpenedFile OpenARLFile(FileTable& files, const std::string& ledgerPath); // 500
OpenedFile OpenCRFile(FileTable& files, const std::string& receiptPath); // 111

}  // namespace records
