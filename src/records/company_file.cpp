/*
 * Turns the five company values into quoted lines and back, and moves those bytes to and from
 * disk. Both directions walk the same ordered list of field pointers, so a value's place in that
 * list is its line in the file. Quotes are doubled and undoubled on code page bytes: conversion
 * comes first when writing and last when reading.
 */
#include "records/company_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>

#include "records/atomic_write.h"
#include "records/code_page.h"
#include "records/file_error.h"

namespace records {
namespace {

std::array<const std::string*, 5> Fields(const CompanyInfo& info) {
  return {&info.name, &info.address, &info.city, &info.state, &info.zip};
}
// Picked for a non-const info, so that parsing can store through the pointers. Its order must
// match the const overload, or values would come back in the wrong fields.
std::array<std::string*, 5> Fields(CompanyInfo& info) {
  return {&info.name, &info.address, &info.city, &info.state, &info.zip};
}

std::string ValueOfLine(std::string_view line) {
  const auto first = line.find('"');
  if (first == std::string_view::npos) return std::string(line);
  const auto last = line.rfind('"');
  if (last == first) return std::string(line.substr(first + 1));
  const std::string_view inner = line.substr(first + 1, last - first - 1);
  // "" stands for one quote; a single quote, as older versions wrote it, stays as it is.
  std::string value;
  value.reserve(inner.size());
  for (std::size_t i = 0; i < inner.size(); ++i) {
    value += inner[i];
    // The second quote of a pair is skipped: ab""c gives ab"c, and three quotes in a row give two.
    if (inner[i] == '"' && i + 1 < inner.size() && inner[i + 1] == '"') ++i;
  }
  return value;
}

}  // namespace

std::string CompanyFileBytes(const CompanyInfo& info) {
  std::string bytes;
  for (const std::string* value : Fields(info)) {
    bytes += '"';
    for (char c : ToCodePage(*value)) {
      if (c == '"') bytes += '"';
      // A line break inside a value would shift every later line; the value stays on its line.
      bytes += (c == '\r' || c == '\n') ? ' ' : c;
    }
    bytes += "\"\r\n";
  }
  return bytes;
}

CompanyInfo ParseCompanyFile(std::string_view bytes) {
  CompanyInfo info;
  std::size_t start = 0;
  for (std::string* field : Fields(info)) {
    // After a last line without a line feed, start is one past the size, where substr would throw;
    // the remaining fields stay empty.
    if (start > bytes.size()) break;
    auto end = bytes.find('\n', start);
    if (end == std::string_view::npos) end = bytes.size();
    std::string_view line = bytes.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    *field = FromCodePage(ValueOfLine(line));
    start = end + 1;
  }
  return info;
}

CompanyInfo ReadCompanyFile(const std::string& path, SysCalls& sys) {
  const int fd = sys.open(path.c_str(), O_RDONLY | O_CLOEXEC, 0);
  if (fd < 0) {
    if (errno == ENOENT) return {};
    ThrowFileError(errno, "open", path);
  }
  std::string bytes;
  char buffer[4096];
  for (;;) {
    const ssize_t n = sys.pread(fd, buffer, sizeof buffer, static_cast<off_t>(bytes.size()));
    if (n < 0) {
      if (errno == EINTR) continue;
      // close may change errno, so the cause is saved first.
      const int err = errno;
      sys.close(fd);
      ThrowFileError(err, "read", path);
    }
    if (n == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  sys.close(fd);
  return ParseCompanyFile(bytes);
}

void WriteCompanyFile(const std::string& path, const CompanyInfo& info, SysCalls& sys) {
  WriteFileAtomically(path, CompanyFileBytes(info), sys);
}

}  // namespace records
