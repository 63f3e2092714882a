// Writing a buffer whole at an offset, for the files this library writes beside the
// record files (the copy of a delete, the company file). Internal to the library.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "records/sys_calls.h"

namespace records {

// pwrite until every byte is written; EINTR is retried, a call that writes nothing and
// reports nothing counts as a full disk. Failures raise FileError naming `path`.
void WriteAll(SysCalls& sys, int fd, std::span<const std::byte> bytes, std::int64_t offset,
              const std::string& path);

}  // namespace records
