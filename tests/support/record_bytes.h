// Fields put into a record's bytes by hand, where the layouts' own code is under test: a
// text blank-padded to its width, an amount 8 bytes little-endian in ten-thousandths.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace testing_support {

inline void PutText(std::vector<unsigned char>& bytes, std::size_t offset, std::size_t width,
                    const std::string& cp1252) {
  ASSERT_LE(cp1252.size(), width);
  for (std::size_t i = 0; i < width; ++i) bytes[offset + i] = i < cp1252.size() ? cp1252[i] : ' ';
}

inline void PutMoney(std::vector<unsigned char>& bytes, std::size_t offset, std::int64_t tenThousandths) {
  const auto value = static_cast<std::uint64_t>(tenThousandths);
  for (int i = 0; i < 8; ++i) bytes[offset + i] = static_cast<unsigned char>(value >> (8 * i));
}

}  // namespace testing_support
