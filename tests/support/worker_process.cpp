/*
 * Runs the worker with its standard input and output on two pipes, splits what it writes into
 * lines, and collects its end exactly once. Output left unread stays in the pipe and can still be
 * read after the worker has ended. A worker that writes more than the pipe holds blocks, so read
 * such output before calling finish() or waitKilled().
 */
#include "support/worker_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

#include "support/helper_programs.h"

extern char** environ;

namespace testing_support {

WorkerProcess::WorkerProcess(const std::vector<std::string>& args) {
  int in[2];
  int out[2];
  // Close-on-exec keeps the parent's ends out of the worker, which would otherwise hold its own
  // input open and never see it end. The dup2 copies do not carry the flag.
  if (::pipe2(in, O_CLOEXEC) != 0) throw std::runtime_error("no pipe for the worker");
  if (::pipe2(out, O_CLOEXEC) != 0) {
    ::close(in[0]);
    ::close(in[1]);
    throw std::runtime_error("no pipe for the worker");
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  std::vector<std::string> all{BookWorkerPath()};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // These pointers refer into `all`, which must stay unchanged until the spawn.
  for (std::string& arg : all) argv.push_back(arg.data());
  argv.push_back(nullptr);
  const int failed = ::posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(in[0]);
  ::close(out[1]);
  // With this process's copy of out[1] closed, reading can reach the end once the worker exits.
  input_ = in[1];
  output_ = out[0];
  if (failed) {
    pid_ = -1;
    throw std::runtime_error("cannot start " + all[0]);
  }
}

WorkerProcess::~WorkerProcess() {
  if (pid_ > 0) kill();
  if (input_ >= 0) ::close(input_);
  if (output_ >= 0) ::close(output_);
}

std::optional<std::string> WorkerProcess::readLine() {
  for (;;) {
    const auto end = pending_.find('\n');
    if (end != std::string::npos) {
      // One read may bring several lines or part of one: "ab\ncd" returns "ab" and keeps "cd" for
      // later.
      std::string line = pending_.substr(0, end);
      pending_.erase(0, end + 1);
      return line;
    }
    char buffer[4096];
    const ssize_t n = ::read(output_, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return std::nullopt;
    pending_.append(buffer, static_cast<std::size_t>(n));
  }
}

std::vector<std::string> WorkerProcess::remainingLines() {
  std::vector<std::string> lines;
  while (auto line = readLine()) lines.push_back(*line);
  return lines;
}

int WorkerProcess::reap() {
  if (pid_ > 0) {
    while (::waitpid(pid_, &status_, 0) < 0 && errno == EINTR) {
    }
    // Marks the child as collected: later calls return the stored status, and no signal goes to a
    // reused process id. The status is waitpid's raw value, to be decoded with macros such as
    // WEXITSTATUS.
    pid_ = -1;
  }
  return status_;
}

void WorkerProcess::kill() {
  if (pid_ > 0) ::kill(pid_, SIGKILL);
  reap();
}

int WorkerProcess::finish() {
  if (input_ >= 0) {
    ::close(input_);
    input_ = -1;
  }
  return reap();
}

bool WorkerProcess::waitKilled() {
  const int status = reap();
  return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

}  // namespace testing_support
