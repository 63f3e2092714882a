// The plain text of an exact sum of amounts.
#include "money/exact_sum.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

using money::ExactSum;
using money::ExactSumText;

TEST(ExactSumText, WritesTheTenThousandthsAsAPlainDecimal) {
  const ExactSum top = ExactSum(std::numeric_limits<std::int64_t>::max());
  struct Case {
    ExactSum value;
    const char* text;
  } const cases[] = {
      {0, "0"},
      {12345000, "1234.5"},
      {10000, "1"},
      {1, "0.0001"},
      {-1, "-0.0001"},
      {-12345678, "-1234.5678"},
      {100100, "10.01"},
      {top + 1, "922337203685477.5808"},
      {-(top + 1) * 2, "-1844674407370955.1616"},
      {ExactSum(1) << 100, "126765060022822940149670320.5376"},
      // The most negative sum has a magnitude one beyond the most positive.
      {-(ExactSum(1) << 126) * 2, "-17014118346046923173168730371588410.5728"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ExactSumText(c.value), c.text);
  }
}

}  // namespace
