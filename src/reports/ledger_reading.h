// The ledger as the month-end reports read it: opened for reading only, so that no report
// can change a book whatever it does, and counted as the ledger tab counts it (an empty
// file holds one blank account).
#pragma once

#include <cstdint>
#include <string>

#include "records/record_file.h"
#include "records/sys_calls.h"

namespace reports {

struct LedgerReading {
  records::RecordFile file;
  std::int32_t count;
};

// Raises records::FileError when the file cannot be opened or measured.
LedgerReading OpenLedgerForReading(const std::string& path, records::SysCalls& sys);

}  // namespace reports
