#pragma once
// Memory figures of the machine and of processes, and the request to give
// unused memory back to the system. The Linux implementation reads /proc;
// every figure is 0 when it cannot be read.

#include <cstdint>
#include <string_view>
#include <vector>

namespace lumira {

struct SystemMemory {
  std::uint64_t totalBytes = 0;      // installed physical memory
  std::uint64_t availableBytes = 0;  // available without swapping
};

class IMemoryService {
public:
  virtual ~IMemoryService() = default;
  virtual SystemMemory QuerySystemMemory() = 0;
  // Resident size of the process in bytes; 0 when it cannot be read.
  virtual std::int64_t ProcessWorkingSetBytes(std::uint32_t processId) = 0;
  virtual std::uint32_t CurrentProcessId() = 0;
  // Hands pages this process no longer uses back to the system.
  virtual void TrimWorkingSet() = 0;
};

// Parsers of the /proc texts (kept apart so tests can feed sample text).
// MemTotal and MemAvailable of /proc/meminfo; a missing MemAvailable (old
// kernels) is read as MemFree + Buffers + Cached. Zeros when unreadable.
SystemMemory ParseMemInfo(std::string_view text);
// VmRSS of /proc/<pid>/status in bytes; 0 when missing or malformed.
std::int64_t ParseStatusResidentBytes(std::string_view text);
// Second field (resident pages) of /proc/<pid>/statm times the page size.
std::int64_t ParseStatmResidentBytes(std::string_view text,
                                     std::int64_t pageSize);

class ProcMemoryService final : public IMemoryService {
public:
  SystemMemory QuerySystemMemory() override;
  std::int64_t ProcessWorkingSetBytes(std::uint32_t processId) override;
  std::uint32_t CurrentProcessId() override;
  void TrimWorkingSet() override;
};

// Headless double answering scripted figures and counting trims.
class ScriptedMemoryService final : public IMemoryService {
public:
  // A machine of 16 GB, 8 of them available.
  static constexpr SystemMemory kSixteenGB{16'000'000'000ull, 8'000'000'000ull};

  SystemMemory system;
  std::int64_t workingSetBytes = 0;
  std::uint32_t processId = 1;
  int trimCalls = 0;
  int systemQueries = 0;
  std::vector<std::uint32_t> queriedProcesses;

  SystemMemory QuerySystemMemory() override {
    ++systemQueries;
    return system;
  }
  std::int64_t ProcessWorkingSetBytes(std::uint32_t id) override {
    queriedProcesses.push_back(id);
    return workingSetBytes;
  }
  std::uint32_t CurrentProcessId() override { return processId; }
  void TrimWorkingSet() override { ++trimCalls; }

  // Available memory the program reads as `mb` megabytes (it counts them
  // 2 % low: bytes x 9.8e-7).
  void SetAvailableMB(double mb) { system.availableBytes = static_cast<std::uint64_t>(mb / 9.8e-7); }
};

}  // namespace lumira
