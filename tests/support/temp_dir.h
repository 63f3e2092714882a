// A temporary working folder per test: created empty, made the current folder (the
// company file and File.TMP live in the working folder), and removed with everything in
// it afterwards, the previous working folder restored.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::string file(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
  std::filesystem::path previous_;
};

std::vector<unsigned char> ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const std::vector<unsigned char>& bytes);
// Bytes from hex text with optional blanks: "48 E8 01 00".
std::vector<unsigned char> Hex(const std::string& text);

}  // namespace testing_support
