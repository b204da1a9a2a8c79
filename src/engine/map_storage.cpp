#include "engine/map_storage.h"

#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

#include "platform/pages_from_heap.h"

// Under the address sanitizer every map comes from the heap, where the
// sanitizer checks each access against the buffer's end.
#if defined(LUMIRA_PAGES_FROM_HEAP)
#define LUMIRA_MAPS_FROM_HEAP 1
#endif

namespace lumira {

namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;
// Smaller buffers (small zones, one-cell maps) stay on the heap: a mapping
// of their own would cost more than their page faults.
constexpr std::size_t kMappedFrom = std::size_t{256} << 10;

#if defined(LUMIRA_MAPS_FROM_HEAP)
constexpr bool kMapsFromHeap = true;
#else
constexpr bool kMapsFromHeap = false;
#endif

bool MappedDirectly(std::size_t bytes) { return !kMapsFromHeap && bytes >= kMappedFrom; }

#if !defined(LUMIRA_MAPS_FROM_HEAP)
std::size_t PageSize() {
  static const std::size_t size = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  return size;
}

std::size_t RoundUp(std::size_t bytes, std::size_t unit) { return (bytes + unit - 1) / unit * unit; }

void* MapPages(std::size_t length) {
  void* at = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (at == MAP_FAILED) throw std::bad_alloc();
  return at;
}

// A mapping of `bytes` (whole pages), from a huge page boundary when it
// holds one: one huge page more is mapped, and what lies outside the
// aligned part unmapped.
void* MapAligned(std::size_t bytes) {
  const std::size_t length = RoundUp(bytes, PageSize());
  if (bytes < kHugePage) return MapPages(length);
  void* raw = MapPages(length + kHugePage);
  auto* const first = static_cast<char*>(raw);
  const std::uintptr_t address = reinterpret_cast<std::uintptr_t>(first);
  const std::size_t head = RoundUp(address, kHugePage) - address;
  char* const start = first + head;
  if (head != 0) munmap(first, head);
  munmap(start + length, kHugePage - head);
  // The first fault of a new mapping takes the process-wide memory lock; a
  // small page written now takes it briefly, where a huge page's zeroing
  // would hold it long and stall every thread that maps or allocates.
  start[length - PageSize()] = 0;
  // Only the whole huge pages: the last part keeps small pages, so a buffer
  // never holds more than it asked for.
  madvise(start, bytes / kHugePage * kHugePage, MADV_HUGEPAGE);
  return start;
}
#endif

}  // namespace

void* AllocateMapBytes(std::size_t bytes) {
#if !defined(LUMIRA_MAPS_FROM_HEAP)
  if (MappedDirectly(bytes)) return MapAligned(bytes);
#endif
  return ::operator new(bytes);
}

void FreeMapBytes(void* at, std::size_t bytes) noexcept {
#if !defined(LUMIRA_MAPS_FROM_HEAP)
  if (MappedDirectly(bytes)) {
    munmap(at, RoundUp(bytes, PageSize()));
    return;
  }
#else
  (void)bytes;
#endif
  ::operator delete(at);
}

void ReleaseMapTail(void* at, std::size_t bytes, std::size_t keep) noexcept {
#if defined(LUMIRA_MAPS_FROM_HEAP)
  (void)at;
  (void)bytes;
  (void)keep;
#else
  if (!MappedDirectly(bytes)) return;
  const std::size_t from = RoundUp(keep, PageSize());
  const std::size_t length = RoundUp(bytes, PageSize());
  if (from < length) madvise(static_cast<char*>(at) + from, length - from, MADV_FREE);
#endif
}

void ReuseOrFree(TMapValues& values, std::size_t count) noexcept {
  const std::size_t capacity = values.capacity();
  values.clear();
  const std::size_t bytes = capacity * sizeof(float);
  if (count <= capacity && MappedDirectly(bytes)) {
    ReleaseMapTail(values.data(), bytes, count * sizeof(float));
    return;
  }
  // A heap buffer is kept only while its unused part stays small.
  if (count > capacity || count < capacity / 2) values = TMapValues();
}

}  // namespace lumira
