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
