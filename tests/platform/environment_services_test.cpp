/*
 * Tests the platform services and their Linux versions. A process-wide registry maps each
 * interface to a shared instance; scoped replacements restore what they found, and lookups from
 * other threads may run during replacement. The memory service parses /proc texts, the file
 * version service answers a built-in version, and the process service splits parameter text and
 * starts programs waiting or detached, reporting errno on failure.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include <unistd.h>

#include "platform/cursor_service.h"
#include "platform/file_version_service.h"
#include "platform/memory_service.h"
#include "platform/process_service.h"
#include "platform/service_registry.h"

namespace lumira {
namespace {

namespace fs = std::filesystem;

// Only the first line is read; a missing file yields an empty string, which keeps the detached
// poll below looping.
std::string ReadText(const fs::path& path) {
  std::ifstream in(path);
  std::string text;
  std::getline(in, text);
  return text;
}

ProcessRequest Request(std::string program, std::vector<std::string> arguments,
                       std::string workDir, bool wait) {
  ProcessRequest request;
  request.program = std::move(program);
  request.arguments = std::move(arguments);
  request.workDir = std::move(workDir);
  request.wait = wait;
  return request;
}

// A shell script that waits (a minute at most) for `file` to exist, then
// runs `command`; without the file it ends having done nothing.
std::string AfterFileAppears(const std::string& file, const std::string& command) {
  // Checks every 10 ms up to 6000 times, about a minute; the final test keeps the command from
  // running when the file never appeared.
  return "for i in $(seq 6000); do [ -e " + file + " ] && break; sleep 0.01; done; [ -e " + file + " ] && " + command;
}

// The process id in the name keeps parallel runs apart, and the folder is emptied first so
// leftovers from an earlier run cannot satisfy the checks.
fs::path FreshFolder(const std::string& name) {
  const fs::path folder =
      fs::temp_directory_path() / (name + "_" + std::to_string(getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  return folder;
}

}  // namespace

TEST(ServiceRegistry, SetGetRemoveAndScopedReplacement) {
  ServiceRegistry& registry = ServiceRegistry::Current();
  // Precondition: no cursor service is registered when the test begins.
  ASSERT_FALSE(registry.Supports<ICursorService>());
  EXPECT_EQ(registry.Get<ICursorService>(), nullptr);
  auto first = std::make_shared<RecordingCursorService>();
  {
    ScopedService<ICursorService> scoped(first);
    EXPECT_EQ(registry.Get<ICursorService>(), first);
    auto second = std::make_shared<RecordingCursorService>();
    // Set returns the instance it replaced and Remove the one it removed.
    EXPECT_EQ(registry.Set<ICursorService>(second), first);
    EXPECT_EQ(registry.Remove<ICursorService>(), second);
    EXPECT_FALSE(registry.Supports<ICursorService>());
  }
  // The scope restores what it found on entry, which was nothing, so ending it does not bring back
  // the first service.
  EXPECT_FALSE(registry.Supports<ICursorService>());
  // The services a headless program always has.
  EXPECT_TRUE(registry.Supports<IMemoryService>());
  EXPECT_TRUE(registry.Supports<IFileVersionService>());
  EXPECT_TRUE(registry.Supports<IProcessService>());
}

TEST(ServiceRegistry, LookupsFromOtherThreadsWhileReplacing) {
  // Memory figures are read from worker threads while the interface
  // thread may swap services.
  std::atomic<bool> stop{false};
  std::vector<std::thread> readers;
  std::atomic<int> lookups{0};
  for (int i = 0; i < 3; ++i) {
    readers.emplace_back([&] {
      while (!stop) {
        if (auto memory = ServiceRegistry::Current().Get<IMemoryService>()) {
          memory->CurrentProcessId();
        }
        ++lookups;
      }
    });
  }
  // 200 install-and-restore cycles while three threads keep looking the service up.
  for (int i = 0; i < 200; ++i) {
    ScopedService<IMemoryService> scoped(std::make_shared<ScriptedMemoryService>());
  }
  while (lookups < 100) std::this_thread::yield();
  stop = true;
  for (std::thread& reader : readers) reader.join();
  // After every scope has ended, the /proc-based service is current again.
  EXPECT_NE(dynamic_cast<ProcMemoryService*>(
                ServiceRegistry::Current().Get<IMemoryService>().get()),
            nullptr);
}

TEST(MemoryService, ParsesProcTexts) {
  const char* meminfo =
      "MemTotal:       16318412 kB\n"
      "MemFree:         1000000 kB\n"
      "MemAvailable:    8000000 kB\n"
      "Buffers:          200000 kB\n";
  SystemMemory memory = ParseMemInfo(meminfo);
  // Values are in kB, so each is multiplied by 1024.
  EXPECT_EQ(memory.totalBytes, 16318412ull * 1024);
  EXPECT_EQ(memory.availableBytes, 8000000ull * 1024);
  // Without MemAvailable: free + buffers + cached.
  memory = ParseMemInfo("MemTotal: 100 kB\nMemFree: 10 kB\nBuffers: 2 kB\nCached: 3 kB\n");
  // Without MemAvailable: 10 + 2 + 3 = 15 kB.
  EXPECT_EQ(memory.availableBytes, 15u * 1024);
  // An unparseable number leaves both totals at zero.
  memory = ParseMemInfo("garbage\nMemTotal: lots\n");
  EXPECT_EQ(memory.totalBytes, 0u);
  EXPECT_EQ(memory.availableBytes, 0u);

  // VmRSS is taken, not VmHWM: 812 kB is 831488 bytes.
  EXPECT_EQ(ParseStatusResidentBytes("Name:\tx\nVmHWM:\t 900 kB\nVmRSS:\t  812 kB\n"),
            812 * 1024);
  // The key must match exactly, so VmRSSx gives 0.
  EXPECT_EQ(ParseStatusResidentBytes("Name:\tx\nVmRSSx: 5 kB\n"), 0);
  // A number too large for the result gives 0.
  EXPECT_EQ(ParseStatusResidentBytes("VmRSS: 99999999999999999999 kB\n"), 0);
  // The second field of statm is resident pages, times the page size: 1200 * 4096.
  EXPECT_EQ(ParseStatmResidentBytes("5000 1200 300 1 0 800 0\n", 4096), 1200 * 4096);
  // A missing second field, or an empty text, gives 0.
  EXPECT_EQ(ParseStatmResidentBytes("5000\n", 4096), 0);
  EXPECT_EQ(ParseStatmResidentBytes("", 4096), 0);
}

TEST(MemoryService, ReadsThisMachineAndProcess) {
  ProcMemoryService service;
  const SystemMemory memory = service.QuerySystemMemory();
  EXPECT_GT(memory.totalBytes, 0u);
  EXPECT_LE(memory.availableBytes, memory.totalBytes);
  EXPECT_GT(service.ProcessWorkingSetBytes(service.CurrentProcessId()), 0);
  // No such process (pid_max is at most 2^22).
  EXPECT_EQ(service.ProcessWorkingSetBytes(4'000'000'000u), 0);
  // Only called, to show it completes.
  service.TrimWorkingSet();
}

TEST(FileVersionService, AnswersTheProjectVersion) {
  const auto version = BuiltInFileVersionService().ProgramFileVersion();
  ASSERT_TRUE(version.has_value());
  EXPECT_EQ(version->major, 1);
  EXPECT_EQ(version->minor, 4);
  EXPECT_EQ(version->release, 0);
  EXPECT_EQ(version->build, 0);
}

TEST(ProcessService, SplitsParameterText) {
  using Words = std::vector<std::string>;
  EXPECT_EQ(SplitCommandLine(""), Words{});
  // Spaces and tabs separate words, and repeated separators give no empty words.
  EXPECT_EQ(SplitCommandLine("  a  b\tc "), (Words{"a", "b", "c"}));
  // Quotes keep spaces inside one word, and "" gives an empty word.
  EXPECT_EQ(SplitCommandLine("/S \"C:/Program Files/x\" \"\""),
            (Words{"/S", "C:/Program Files/x", ""}));
}

TEST(ProcessService, StartsWaitsAndReportsFailures) {
  PosixProcessService service;
  const fs::path folder = FreshFolder("lumira_process");
  // Waiting start in a given folder.
  ProcessStart start = service.Start(Request("/bin/sh", {"-c", "pwd > out.txt"}, folder.string(), true));
  EXPECT_TRUE(start.started);
  // Both sides are made canonical because the temporary path may pass through symbolic links.
  EXPECT_EQ(fs::canonical(ReadText(folder / "out.txt")), fs::canonical(folder));

  // Only the standard descriptors reach the program.
  {
    const fs::path list = folder / "fds.txt";
    // Descriptors this process holds open (not close-on-exec).
    std::ifstream held1("/proc/self/status"), held2("/proc/self/status"),
        held3("/proc/self/status");
    ASSERT_TRUE(service.Start(Request("/bin/sh", {"-c", "ls /proc/self/fd > " + list.string()}, "", true)).started);
    std::ifstream in(list);
    int count = 0;
    for (std::string line; std::getline(in, line);) ++count;
    // 0, 1, 2, the descriptor of the output file and the one ls reads with.
    EXPECT_LE(count, 5);
  }

  // Waiting while something else keeps running: the program ends only
  // after the second call while waiting has let it, and the wait ends
  // only after the program.
  int polls = 0;
  ProcessRequest slow =
      Request("/bin/sh", {"-c", AfterFileAppears("go", "echo ended > ended.txt")}, folder.string(), true);
  // whileWaiting is called repeatedly during the wait; only the second call creates the file the
  // script waits for, so the script ends only if the calls happen.
  slow.whileWaiting = [&] {
    if (++polls == 2) std::ofstream(folder / "go").put('\n');
  };
  EXPECT_TRUE(service.Start(slow).started);
  EXPECT_GE(polls, 2);
  EXPECT_EQ(ReadText(folder / "ended.txt"), "ended");

  // Detached start: returns at once (before the program may end), the
  // program still runs to its end.
  const fs::path go = folder / "go-detached", marker = folder / "detached.txt";
  // The file the script waits for is written only after Start returns, so a Start that waited for
  // the program would hang until the script's one-minute limit.
  start =
      service.Start(Request("sh", {"-c", AfterFileAppears(go.string(), "echo done > " + marker.string())}, "", false));
  EXPECT_TRUE(start.started);
  std::ofstream(go).put('\n');
  // Polls up to 60 s for the detached program to write its marker.
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (ReadText(marker) != "done" && std::chrono::steady_clock::now() < limit) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_EQ(ReadText(marker), "done");

  // Both waiting and detached starts must report ENOENT for a missing program and for a missing
  // working folder.
  for (bool wait : {false, true}) {
    start = service.Start(Request((folder / "missing-program").string(), {}, "", wait));
    EXPECT_FALSE(start.started);
    EXPECT_EQ(start.errorCode, ENOENT);
    start = service.Start(Request("/bin/true", {}, (folder / "missing-folder").string(), wait));
    EXPECT_FALSE(start.started);
    EXPECT_EQ(start.errorCode, ENOENT);
  }
  // An empty request does not start.
  EXPECT_FALSE(service.Start({}).started);
  fs::remove_all(folder);
}

}  // namespace lumira
