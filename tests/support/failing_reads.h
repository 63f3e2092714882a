// Reads of a record file that fail where they would read given bytes, the same from any
// thread: for the passes that read a book's halves at once.
#pragma once

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

#include "records/sys_calls.h"

namespace testing_support {

class FailingReads : public records::SysCalls {
 public:
  struct Fault {
    std::int64_t offset;  // of a byte that cannot be read
    int err;
    // The read fails only after this long: a part of a pass failing after a later one has.
    std::chrono::milliseconds late{0};
  };
  explicit FailingReads(std::vector<Fault> faults) : faults_(std::move(faults)) {}

  // A read over several faults fails with the first one's error, as a disk reading in order.
  ssize_t pread(int fd, void* buffer, size_t count, off_t offset) override {
    const Fault* first = nullptr;
    for (const Fault& fault : faults_)
      if (fault.offset >= offset && fault.offset < offset + static_cast<off_t>(count) &&
          (!first || fault.offset < first->offset))
        first = &fault;
    if (!first) return SysCalls::pread(fd, buffer, count, offset);
    std::this_thread::sleep_for(first->late);
    errno = first->err;
    return -1;
  }

 private:
  const std::vector<Fault> faults_;
};

}  // namespace testing_support
