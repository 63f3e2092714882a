// ExpectFileError: runs an action that must fail with the file error of a given number.
// FileErrorText: runs an action that may fail with a file error, for comparing two ways.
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

// Runs `action`; returns the text of the records::FileError it raises, or "no error".
template <class Action>
std::string FileErrorText(Action action) {
  try {
    action();
  } catch (const records::FileError& e) {
    return e.what();
  }
  return "no error";
}

}  // namespace records_test
