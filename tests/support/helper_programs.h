// The programs the tests start beside them, found from the place of the test program that
// runs: the build puts them at fixed places relative to it, in whichever folder it builds.
#pragma once

#include <string>

namespace testing_support {

// The tests' second program (tests/workers/book_worker.cpp).
std::string BookWorkerPath();
// The generator of the sample books (samples/make_sample_books.cpp).
std::string SampleBooksMakerPath();

}  // namespace testing_support
