// The company file reader over any bytes: five values, whatever the file holds; saving
// them and reading the saved file gives the same file again.
#include "fuzz_support.h"
#include "records/company_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const records::CompanyInfo read = records::ParseCompanyFile(fuzzing::Text(data, size));
  const std::string saved = records::CompanyFileBytes(read);
  if (records::CompanyFileBytes(records::ParseCompanyFile(saved)) != saved) std::abort();
  return 0;
}
