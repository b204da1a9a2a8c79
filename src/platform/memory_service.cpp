/*
 * Reads memory figures from /proc texts. Each file is read whole into a string, and small parsers
 * pick out "Key: N kB" lines or statm fields, turning any failure into 0 rather than an error. The
 * process size comes from VmRSS in status, with a fallback to statm's resident pages times the
 * page size when that gives 0. Trimming asks the C library to release free heap memory.
 */
#include "platform/memory_service.h"

#include <malloc.h>
#include <unistd.h>

#include <charconv>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>
#include <string>

namespace lumira {
namespace {

constexpr std::uint64_t kKiB = 1024;

// Drops only spaces and tabs, because from_chars does not skip leading blanks itself.
std::string_view TrimLeft(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
    text.remove_prefix(1);
  }
  return text;
}

// Reads the leading unsigned integer of `text` (after blanks).
std::optional<std::uint64_t> LeadingNumber(std::string_view text) {
  text = TrimLeft(text);
  std::uint64_t value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  // No digits, or a value too large for 64 bits, gives nullopt rather than 0.
  if (result.ec != std::errc() || result.ptr == text.data()) return std::nullopt;
  return value;
}

// The value in bytes of a "Key:   123 kB" line, if `text` has that key.
std::optional<std::uint64_t> KilobyteField(std::string_view text,
                                           std::string_view key) {
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    // The key must begin the line and be followed at once by ':', so a line whose key merely
    // starts with it does not match.
    if (line.size() > key.size() && line.substr(0, key.size()) == key &&
        line[key.size()] == ':') {
      const auto kib = LeadingNumber(line.substr(key.size() + 1));
      // The kB figure is multiplied by 1024, so "MemTotal: 16384 kB" gives 16777216; a figure
      // whose product would pass 64 bits is treated as missing.
      if (!kib || *kib > std::numeric_limits<std::uint64_t>::max() / kKiB) {
        return std::nullopt;
      }
      return *kib * kKiB;
    }
    start = end + 1;
  }
  return std::nullopt;
}

std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // An unreadable file yields empty text, which every parser turns into zeros.
  if (!in) return {};
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::int64_t ToSigned(std::uint64_t bytes) {
  constexpr auto kMax =
      static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
  return static_cast<std::int64_t>(bytes > kMax ? kMax : bytes);
}

}  // namespace

SystemMemory ParseMemInfo(std::string_view text) {
  SystemMemory memory;
  memory.totalBytes = KilobyteField(text, "MemTotal").value_or(0);
  if (const auto available = KilobyteField(text, "MemAvailable")) {
    memory.availableBytes = *available;
  } else {
    // Each missing term counts as 0, so the sum is 0 only when all three are missing.
    memory.availableBytes = KilobyteField(text, "MemFree").value_or(0) +
                            KilobyteField(text, "Buffers").value_or(0) +
                            KilobyteField(text, "Cached").value_or(0);
  }
  return memory;
}

std::int64_t ParseStatusResidentBytes(std::string_view text) {
  return ToSigned(KilobyteField(text, "VmRSS").value_or(0));
}

std::int64_t ParseStatmResidentBytes(std::string_view text,
                                     std::int64_t pageSize) {
  // Fields: total program size, resident set, ... (in pages).
  text = TrimLeft(text);
  const auto gap = text.find_first_of(" \t");
  // sysconf gives -1 when the page size is unknown; that, and a text with a single field, give 0.
  // Example: "2500 310 ..." with 4096-byte pages gives 310 × 4096 = 1269760.
  if (gap == std::string_view::npos || pageSize <= 0) return 0;
  const auto pages = LeadingNumber(text.substr(gap));
  if (!pages) return 0;
  const auto page = static_cast<std::uint64_t>(pageSize);
  if (*pages > std::numeric_limits<std::uint64_t>::max() / page) return 0;
  return ToSigned(*pages * page);
}

SystemMemory ProcMemoryService::QuerySystemMemory() {
  return ParseMemInfo(ReadWholeFile("/proc/meminfo"));
}

std::int64_t ProcMemoryService::ProcessWorkingSetBytes(std::uint32_t processId) {
  const std::string folder = "/proc/" + std::to_string(processId);
  const std::int64_t fromStatus =
      ParseStatusResidentBytes(ReadWholeFile(folder + "/status"));
  // A 0 from status, whether from a missing file or a missing VmRSS, falls back to statm.
  if (fromStatus > 0) return fromStatus;
  return ParseStatmResidentBytes(ReadWholeFile(folder + "/statm"),
                                 sysconf(_SC_PAGESIZE));
}

std::uint32_t ProcMemoryService::CurrentProcessId() {
  return static_cast<std::uint32_t>(getpid());
}

void ProcMemoryService::TrimWorkingSet() { malloc_trim(0); }

}  // namespace lumira
