// How many decimal digits a number has, without dividing: a column's texts are grouped by
// it, and a delimited text writes a number's digits straight into place by it.
//
// No Qt: the row builders beside the pages use it.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

namespace kit {

// 10^0 to 10^19, every power of ten a std::uint64_t holds.
inline constexpr std::array<std::uint64_t, 20> PowersOfTen = [] {
  std::array<std::uint64_t, 20> powers{};
  std::uint64_t power = 1;
  for (std::uint64_t& p : powers) {
    p = power;
    power *= 10;
  }
  return powers;
}();

// The digits of `n` as it is written; 0 has one.
constexpr int DigitCount(std::uint64_t n) noexcept {
  // The count from the number's bits (1233 / 4096 ≈ log10(2)), one too few from the next
  // power of ten on, settled by one look. n | 1 has the count of n, zero included.
  const int guess = std::bit_width(n | 1) * 1233 >> 12;
  return guess + ((n | 1) >= PowersOfTen[static_cast<std::size_t>(guess)] ? 1 : 0);
}

}  // namespace kit
