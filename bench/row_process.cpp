/*
 * Runs one bench row in a fresh copy of this executable and reads its standard output line by
 * line, each line waited for with poll until a deadline. The constructor spawns the child on one
 * gtest test with the row variable added, and keeps the read end of a pipe tied to the child's
 * stdout. NextLine collects chunks in pending_ and hands out whole lines. Kill, called on a
 * timeout and by the destructor, reaps the child. RunTableOrRow uses the same variable to decide
 * whether this process runs a single row or the whole table.
 */
#include "row_process.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

extern char** environ;

namespace lumira::bench {

Clock::time_point Deadline(double seconds) {
  return Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

TRowProcess::TRowProcess(const std::string& test, const std::string& variable, const std::string& row) {
  std::vector<std::string> variables;
  // The child inherits every current variable, and the row variable is appended after them.
  for (char** v = environ; *v != nullptr; ++v) variables.emplace_back(*v);
  variables.push_back(variable + "=" + row);
  std::vector<char*> env;
  // env holds pointers into `variables`, so that vector must stay alive and unchanged until
  // posix_spawn has returned.
  for (std::string& v : variables) env.push_back(v.data());
  env.push_back(nullptr);
  // The child is the same executable, located through the Linux /proc/self/exe link.
  std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  std::string filter = "--gtest_filter=" + test;
  std::array<char*, 3> argv{self.data(), filter.data(), nullptr};
  int out[2];
  // When the pipe cannot be made, running_ stays false, so NextLine returns none at once and the
  // destructor has nothing to kill.
  if (pipe(out) != 0) return;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // In the child, stdout becomes the pipe's write end, and both original pipe descriptors are then
  // closed, so stdout is the only writer left in the child.
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addclose(&actions, out[1]);
  running_ = posix_spawn(&pid_, self.c_str(), &actions, nullptr, argv.data(), env.data()) == 0;
  posix_spawn_file_actions_destroy(&actions);
  // The parent drops its write end so that read returns 0 once the child's stdout closes;
  // otherwise the pipe would never reach its end.
  close(out[1]);
  output_ = out[0];
}

TRowProcess::~TRowProcess() {
  Kill();
  if (output_ >= 0) close(output_);
}

void TRowProcess::Kill() {
  if (!running_) return;
  kill(pid_, SIGKILL);
  // After SIGKILL, waitpid reaps the child so that no zombie is left.
  waitpid(pid_, nullptr, 0);
  running_ = false;
}

std::optional<std::string> TRowProcess::NextLine(Clock::time_point deadline) {
  while (running_) {
    // A line already buffered is returned before the deadline is checked or anything more is read.
    const std::size_t end = pending_.find('\n');
    if (end != std::string::npos) {
      std::string line = pending_.substr(0, end);
      pending_.erase(0, end + 1);
      return line;
    }
    // With 2.5 s left this gives 2500 ms. poll then waits at most 1000 ms of it, and the loop
    // checks the deadline again.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) {
      late_ = true;
      Kill();
      break;
    }
    pollfd ready{output_, POLLIN, 0};
    // An interrupted poll (EINTR) is not an error. revents then stays 0 and the loop goes round
    // again.
    if (poll(&ready, 1, static_cast<int>(std::min<long long>(left, 1000))) < 0 && errno != EINTR) break;
    if (ready.revents == 0) continue;
    char chunk[4096];
    const ssize_t got = read(output_, chunk, sizeof chunk);
    if (got <= 0) {
      // Its output ended: the process ends with it.
      waitpid(pid_, nullptr, 0);
      running_ = false;
      break;
    }
    pending_.append(chunk, static_cast<std::size_t>(got));
  }
  return std::nullopt;
}

void RunTableOrRow(const char* rowVariable, const std::function<bool(const std::string& row)>& runRow,
                   const std::function<int()>& runTable) {
  // Each line as it is printed: a table's parent reads its rows' lines as
  // they come, and a user watches the table grow.
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  // Only a process started by a table has the row variable set. It runs just that row and returns
  // without running the table.
  if (const char* row = std::getenv(rowVariable)) {
    EXPECT_TRUE(runRow(row));
    return;
  }
  EXPECT_EQ(runTable(), 0);
}

}  // namespace lumira::bench
