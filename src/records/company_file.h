// The company file: five quoted text lines (name, address, city, state, ZIP), each a
// double quote, the text, a double quote, CR LF, in Windows-1252.
//
// A double quote inside a value is written doubled ("") so that it reads back; reading
// takes the text between the first and the last double quote of each line and turns each
// doubled quote into one, so files holding plain values read as before. Reading is
// tolerant: a missing file or missing lines give empty values, a line without quotes is
// taken whole.
#pragma once

#include <string>
#include <string_view>

#include "records/sys_calls.h"

namespace records {

inline constexpr const char* CompanyFileName = "company";

struct CompanyInfo {
  std::string name;
  std::string address;
  std::string city;
  std::string state;
  std::string zip;
  friend bool operator==(const CompanyInfo&, const CompanyInfo&) = default;
};

std::string CompanyFileBytes(const CompanyInfo& info);
CompanyInfo ParseCompanyFile(std::string_view bytes);

// Missing file: empty values. Other failures raise FileError.
CompanyInfo ReadCompanyFile(const std::string& path, SysCalls& sys = RealSysCalls());

// Replaces the file whole (written beside it, flushed, renamed over it), so a failure
// (read-only folder, full disk) leaves the old file as it was and raises FileError.
void WriteCompanyFile(const std::string& path, const CompanyInfo& info, SysCalls& sys = RealSysCalls());

}  // namespace records
