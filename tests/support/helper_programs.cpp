#include "support/helper_programs.h"

#include <filesystem>

namespace testing_support {
namespace {

// `relative` is the helper's path from the folder of the test programs.
std::string BesideTheTests(const char* relative) {
  const std::filesystem::path tests = std::filesystem::read_symlink("/proc/self/exe").parent_path();
  return (tests / relative).lexically_normal().string();
}

}  // namespace

std::string BookWorkerPath() { return BesideTheTests(QUILLMERE_BOOK_WORKER); }
std::string SampleBooksMakerPath() { return BesideTheTests(QUILLMERE_MAKE_SAMPLE_BOOKS); }

}  // namespace testing_support
