// ExpectFileError: runs an action that must fail with the file error of a given number.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "records/file_error.h"

namespace records_test {

// Runs `action`, expecting a records::FileError with `number`; returns its text.
template <class Action>
std::string ExpectFileError(int number, Action action) {
  try {
    action();
  } catch (const records::FileError& e) {
    EXPECT_EQ(e.number(), number) << e.what();
    return e.what();
  }
  ADD_FAILURE() << "no FileError " << number;
  return {};
}

}  // namespace records_test
