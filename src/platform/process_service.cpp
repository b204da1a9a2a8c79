#include "platform/process_service.h"

#include <fcntl.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

namespace lumira {
namespace {

// Owns the two ends of a pipe; closes what is still open.
class Pipe {
public:
  Pipe() {
    if (pipe2(ends_, O_CLOEXEC) != 0) ends_[0] = ends_[1] = -1;
  }
  ~Pipe() {
    CloseRead();
    CloseWrite();
  }
  Pipe(const Pipe&) = delete;
  Pipe& operator=(const Pipe&) = delete;

  bool Valid() const { return ends_[0] >= 0; }
  int ReadEnd() const { return ends_[0]; }
  int WriteEnd() const { return ends_[1]; }
  void CloseRead() { Close(ends_[0]); }
  void CloseWrite() { Close(ends_[1]); }

private:
  static void Close(int& fd) {
    if (fd >= 0) close(fd);
    fd = -1;
  }
  int ends_[2] = {-1, -1};
};

// In a forked child only async-signal-safe calls are made from here on.
[[noreturn]] void FailChild(int errorPipe, int error) {
  [[maybe_unused]] const ssize_t n = write(errorPipe, &error, sizeof error);
  _exit(127);
}

[[noreturn]] void ExecChild(const char* workDir, char* const* argv,
                            int errorPipe) {
  // The program inherits no descriptors of ours beyond the standard three
  // (best effort: older kernels lack the call).
  close_range(3, ~0u, CLOSE_RANGE_CLOEXEC);
  if (workDir != nullptr && chdir(workDir) != 0) FailChild(errorPipe, errno);
  execvp(argv[0], argv);
  FailChild(errorPipe, errno);
}

// Reads the child's error number; 0 when the pipe closed without one
// (the exec succeeded).
int ReadChildError(int readEnd) {
  int error = 0;
  ssize_t got = 0;
  do {
    got = read(readEnd, &error, sizeof error);
  } while (got < 0 && errno == EINTR);
  return got == static_cast<ssize_t>(sizeof error) ? error : 0;
}

void Reap(pid_t child) {
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
}

// Waits for the program's end, calling `whileWaiting` between polls.
void AwaitEnd(pid_t child, const std::function<void()>& whileWaiting) {
  if (!whileWaiting) {
    Reap(child);
    return;
  }
  constexpr auto kPoll = std::chrono::milliseconds(5);
  int status = 0;
  for (;;) {
    const pid_t done = waitpid(child, &status, WNOHANG);
    if (done == child || (done < 0 && errno != EINTR)) return;
    whileWaiting();
    std::this_thread::sleep_for(kPoll);
  }
}

}  // namespace

std::vector<std::string> SplitCommandLine(const std::string& params) {
  std::vector<std::string> arguments;
  std::string current;
  bool inQuotes = false;
  bool inArgument = false;
  for (char c : params) {
    if (c == '"') {
      inQuotes = !inQuotes;
      inArgument = true;
    } else if ((c == ' ' || c == '\t') && !inQuotes) {
      if (inArgument) arguments.push_back(current);
      current.clear();
      inArgument = false;
    } else {
      current += c;
      inArgument = true;
    }
  }
  if (inArgument) arguments.push_back(current);
  return arguments;
}

ProcessStart PosixProcessService::Start(const ProcessRequest& request) {
  if (request.program.empty()) return {false, ENOENT};
  // Everything the child needs is built before forking.
  std::vector<std::string> words;
  words.push_back(request.program);
  words.insert(words.end(), request.arguments.begin(), request.arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  const char* workDir = request.workDir.empty() ? nullptr : request.workDir.c_str();

  Pipe errors;
  if (!errors.Valid()) return {false, errno};
  const pid_t child = fork();
  if (child < 0) return {false, errno};
  if (child == 0) {
    close(errors.ReadEnd());
    setsid();
    if (request.wait) ExecChild(workDir, argv.data(), errors.WriteEnd());
    // Detached: a grandchild runs the program; the child ends at once so
    // the program is adopted by init and never becomes our zombie.
    const pid_t grandchild = fork();
    if (grandchild < 0) FailChild(errors.WriteEnd(), errno);
    if (grandchild == 0) ExecChild(workDir, argv.data(), errors.WriteEnd());
    _exit(0);
  }
  errors.CloseWrite();
  const int error = ReadChildError(errors.ReadEnd());
  // Waiting mode: the child is the program itself; otherwise it is the
  // short-lived intermediate and ends at once.
  if (!request.wait || error != 0) Reap(child);
  if (error != 0) return {false, error};
  if (request.wait) AwaitEnd(child, request.whileWaiting);
  return {true, 0};
}

}  // namespace lumira
