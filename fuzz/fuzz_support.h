// What the fuzz targets share: a few money locales to read and write in, and a record
// file that holds the bytes of one input.
#pragma once

#include <sys/mman.h>
#include <unistd.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "money/money_text.h"
#include "records/record_file.h"

namespace fuzzing {

// Locales that differ in what matters: separators (de_DE), a blank for grouping (fr_FR),
// an apostrophe (de_CH), and digits other than ASCII (ar_EG).
inline const money::MoneyLocale& LocaleNumber(std::uint8_t n) {
  static const std::array<money::MoneyLocale, 5> locales{
      money::MoneyLocale("en_US"), money::MoneyLocale("de_DE"), money::MoneyLocale("fr_FR"),
      money::MoneyLocale("de_CH"), money::MoneyLocale("ar_EG")};
  return locales[n % locales.size()];
}
inline constexpr std::size_t LocaleCount = 5;

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// A record file in memory whose bytes are replaced by each input. It is opened by path, as
// the program opens its books, and reads whatever the memory file holds at the time.
class MemoryRecordFile {
 public:
  explicit MemoryRecordFile(std::int32_t recordLength)
      : fd_(::memfd_create("book", MFD_CLOEXEC)),
        file_("/proc/self/fd/" + std::to_string(fd_), recordLength) {}

  const records::RecordFile& holding(const std::uint8_t* data, std::size_t size) {
    if (::ftruncate(fd_, 0) != 0) std::abort();
    std::size_t done = 0;
    while (done < size) {
      const ssize_t n = ::pwrite(fd_, data + done, size - done, static_cast<off_t>(done));
      if (n <= 0) std::abort();
      done += static_cast<std::size_t>(n);
    }
    return file_;
  }

 private:
  int fd_;
  records::RecordFile file_;
};

}  // namespace fuzzing
