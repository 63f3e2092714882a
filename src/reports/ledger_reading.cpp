/*
 * Opens the ledger read-only and takes its record count from the file's size, measured before the
 * handle moves into the result.
 */
#include "reports/ledger_reading.h"

#include "records/layouts.h"

namespace reports {

LedgerReading OpenLedgerForReading(const std::string& path, records::SysCalls& sys) {
  records::RecordFile file(path, records::LedgerRecord::Length, records::RecordFile::Access::ReadOnly, sys);
  const std::int32_t count =
      records::RecordCountFromSize(file.size(), records::LedgerRecord::Length, records::CountRule::AtLeastOne);
  return {std::move(file), count};
}

}  // namespace reports
