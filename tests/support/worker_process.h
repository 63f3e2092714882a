// WorkerProcess: the tests' second program (tests/workers/book_worker.cpp) running beside
// the test: started with its arguments, read line by line, killed or let go.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace testing_support {

class WorkerProcess {
 public:
  // Starts the worker with `args`; its standard output comes to this object, its standard
  // input stays open until finish() or kill().
  explicit WorkerProcess(const std::vector<std::string>& args);
  ~WorkerProcess();  // kills it if it still runs
  WorkerProcess(const WorkerProcess&) = delete;
  WorkerProcess& operator=(const WorkerProcess&) = delete;

  // The next line it wrote (without the line feed), waiting for it; nothing once it ended.
  std::optional<std::string> readLine();
  // Every line it wrote that was not read yet, after it ended.
  std::vector<std::string> remainingLines();
  // Kills it with SIGKILL and waits for it.
  void kill();
  // Ends its standard input (a holding worker then lets go and ends) and waits for it.
  // Its exit status.
  int finish();
  // Waits for it to end on its own; true when a SIGKILL ended it.
  bool waitKilled();

 private:
  int reap();

  pid_t pid_ = -1;
  int input_ = -1;
  int output_ = -1;
  std::string pending_;
  int status_ = 0;
};

}  // namespace testing_support
