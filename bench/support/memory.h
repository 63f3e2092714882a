// The process's resident memory, for the benchmarks that report what a step adds to it.
#pragma once

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace bench_support {

// A field of /proc/self/status in kilobytes ("VmRSS:", "VmHWM:"), -1 when missing.
inline long StatusKilobytes(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind(field, 0) == 0) return std::strtol(line.c_str() + std::strlen(field), nullptr, 10);
  return -1;
}

inline long ResidentKilobytes() { return StatusKilobytes("VmRSS:"); }
inline long PeakKilobytes() { return StatusKilobytes("VmHWM:"); }
// Restarts the peak count from the resident memory of now.
inline void ResetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

}  // namespace bench_support
