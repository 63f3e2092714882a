// A text field of N characters as the record files hold it: N bytes of Windows-1252,
// left-aligned and padded with blanks. Assigning a longer text keeps its first N
// characters.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "records/code_page.h"

namespace records {

template <std::size_t N>
class FixedText {
 public:
  static constexpr std::size_t Size = N;

  FixedText() noexcept { bytes_.fill(' '); }
  explicit FixedText(std::string_view utf8) { assign(utf8); }

  // Stores a UTF-8 text: converted to the code page, then cut or padded to N bytes.
  void assign(std::string_view utf8) {
    const std::string encoded = ToCodePage(utf8);
    assignBytes(encoded);
  }
  // Stores code-page bytes as they are, cut or padded to N.
  void assignBytes(std::string_view bytes) noexcept {
    const std::size_t n = std::min(bytes.size(), N);
    std::copy_n(bytes.begin(), n, bytes_.begin());
    std::fill(bytes_.begin() + n, bytes_.end(), ' ');
  }

  // The whole field as UTF-8, padding included.
  std::string text() const { return FromCodePage(view()); }
  // The field as UTF-8 without leading and trailing blanks.
  std::string trimmed() const {
    std::string_view v = view();
    const auto first = v.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const auto last = v.find_last_not_of(' ');
    return FromCodePage(v.substr(first, last - first + 1));
  }
  bool isBlank() const noexcept { return view().find_first_not_of(' ') == std::string_view::npos; }

  std::string_view view() const noexcept { return {bytes_.data(), N}; }
  const std::array<char, N>& bytes() const noexcept { return bytes_; }

  friend bool operator==(const FixedText&, const FixedText&) = default;

 private:
  std::array<char, N> bytes_;
};

}  // namespace records
