// NumericValue reads the leading number of any text and never fails.
#include <cmath>

#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const double value = money::NumericValue(fuzzing::Text(data, size));
  if (std::isnan(value)) std::abort();  // a number or an infinity, never "not a number"
  return 0;
}
