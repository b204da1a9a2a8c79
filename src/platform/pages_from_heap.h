#pragma once
// LUMIRA_PAGES_FROM_HEAP is defined where large zeroed buffers must come from
// the heap rather than be mapped from the system: off Linux, and under the
// address sanitizer, which checks each access to a heap block against its end.

#if defined(__SANITIZE_ADDRESS__)
#define LUMIRA_PAGES_FROM_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LUMIRA_PAGES_FROM_HEAP 1
#endif
#endif
#if !defined(__linux__)
#define LUMIRA_PAGES_FROM_HEAP 1
#endif

#include <cstddef>

namespace lumira {

// From this size on a buffer is mapped on its own: its pages stay zero and
// cost nothing until written, and go back to the system when it is freed.
// Smaller ones stay on the heap, where a mapping would cost more than
// their page faults.
inline constexpr std::size_t kPagesMappedFrom = std::size_t{256} << 10;

constexpr bool PagesMappedFromSystem(std::size_t bytes) {
#if defined(LUMIRA_PAGES_FROM_HEAP)
  (void)bytes;
  return false;
#else
  return bytes >= kPagesMappedFrom;
#endif
}

}  // namespace lumira
