/*
 * Works out from the listing-time size how many bytes a run of records had, and raises the error
 * when the file holds less.
 */
#include "records/listed_records.h"

#include <algorithm>

namespace records {

std::int64_t ListedRecords::heldAtListing(std::int32_t first, std::int32_t count) const noexcept {
  const std::int64_t start = std::int64_t{first - 1} * file_.recordLength();
  const std::int64_t end = start + std::int64_t{count} * file_.recordLength();
  // Size 850, length 566: record 2 held 284 bytes, record 3 none.
  return std::max<std::int64_t>(0, std::min(end, size_) - start);
}

void ListedRecords::cutShort(std::int32_t number) const {
  throw FileError(FileErrorNumber::InputPastEnd,
                  "record " + std::to_string(number) + " is no longer in \"" + file_.path() + "\" (file error 62)");
}

}  // namespace records
