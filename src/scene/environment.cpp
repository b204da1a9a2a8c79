/*
 * Platform helpers that look up their service in the current registry on each call and fall back
 * to a neutral result (an empty point, "?", zero or ENOSYS) when none is registered. They give the
 * mouse position, start a process, format the program's file version and report memory figures.
 */
#include "scene/environment.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>

#include "platform/file_version_service.h"
#include "platform/memory_service.h"
#include "platform/mouse_service.h"
#include "platform/process_service.h"
#include "platform/service_registry.h"
#include "platform/ui_queue.h"

namespace lumira {
namespace {

template <class Service>
std::shared_ptr<Service> Registered() {
  return ServiceRegistry::Current().Get<Service>();
}

// Trunc(bytes x factor) kept inside the 32-bit range.
std::int32_t Megabytes(std::uint64_t bytes, double factor) {
  const double mb = std::trunc(static_cast<double>(bytes) * factor);
  constexpr double kMax = std::numeric_limits<std::int32_t>::max();
  // Values beyond the int32 maximum are pinned there: 3e15 bytes x 1e-6 = 3e9 gives 2147483647.
  return static_cast<std::int32_t>(mb > kMax ? kMax : mb);
}

std::string FolderOf(const std::string& fileName) {
  // parent_path drops the trailing separator already.
  return std::filesystem::path(fileName).parent_path().string();
}

}  // namespace

TPointF GetMousePosition() {
  const auto mouse = Registered<IMouseService>();
  return mouse ? mouse->GetMousePos() : TPointF{};
}

bool RunProcess(const std::string& FileName, const std::string& Params,
                const std::string& WorkDir, bool Wait, bool /*WaitForIdle*/,
                bool /*Minimized*/, std::int32_t& ErrorCode) {
  const auto processes = Registered<IProcessService>();
  if (!processes) {
    ErrorCode = ENOSYS;
    return false;
  }
  ProcessRequest request;
  request.program = FileName;
  request.arguments = SplitCommandLine(Params);
  // An empty work folder becomes the program's own: "tools/run.exe" runs in "tools".
  request.workDir = WorkDir.empty() ? FolderOf(FileName) : WorkDir;
  request.wait = Wait;
  // The message pump is handed over only when the call waits.
  if (Wait) request.whileWaiting = [] { MessagePump().ProcessMessages(); };
  const ProcessStart start = processes->Start(request);
  // ErrorCode is written only on failure; success leaves it as passed in.
  if (!start.started) ErrorCode = start.errorCode;
  return start.started;
}

std::string GetFileVersionString() {
  const auto versions = Registered<IFileVersionService>();
  if (!versions) return "?";
  const auto version = versions->ProgramFileVersion();
  if (!version) return "?";
  char text[32];
  // snprintf stops at 31 characters plus the terminator.
  std::snprintf(text, sizeof text, "%d.%d.%d.%d", version->major,
                version->minor, version->release, version->build);
  return text;
}

void TrimWorkingSet() {
  if (const auto memory = Registered<IMemoryService>()) memory->TrimWorkingSet();
  // Messages are pumped even with no memory service.
  MessagePump().ProcessMessages();
}

void GetMemoryStatus(std::int32_t& TotalMB, std::int32_t& AvailableMB) {
  // Stays as constructed when no memory service is registered.
  SystemMemory figures;
  if (const auto memory = Registered<IMemoryService>()) {
    figures = memory->QuerySystemMemory();
  }
  TotalMB = Megabytes(figures.totalBytes, 1e-6);
  AvailableMB = Megabytes(figures.availableBytes, 9.8e-7);
}

std::int64_t GetProcessMemoryUsage(std::uint32_t ProcessId) {
  const auto memory = Registered<IMemoryService>();
  return memory ? memory->ProcessWorkingSetBytes(ProcessId) : 0;
}

std::int64_t GetOwnProcessMemoryUsage() {
  const auto memory = Registered<IMemoryService>();
  // The process id comes from the same service.
  return memory ? memory->ProcessWorkingSetBytes(memory->CurrentProcessId()) : 0;
}

}  // namespace lumira
