#pragma once
// Storage of the pressure maps. Over all cabinets and zones the maps of a
// fine grid take gigabytes, written for the first time after each change of
// grid: large buffers are mapped straight from the system on a 2 MiB
// boundary (smaller ones cut from such mappings) and asked for transparent
// huge pages, so that first touching them takes one page fault per 2 MiB
// instead of one per 4 KiB, and freed ones are kept for the next maps.

#include <cstddef>
#include <new>
#include <utility>
#include <vector>

namespace lumira {

// Bytes for a map buffer, holding what they held before when freed ones
// are reused; throws std::bad_alloc when they cannot be had.
void* AllocateMapBytes(std::size_t bytes);
void FreeMapBytes(void* at, std::size_t bytes) noexcept;
// Bytes of freed buffers kept for the next maps, and the most that are.
std::size_t KeptMapBytes() noexcept;
std::size_t MostKeptMapBytes() noexcept;
// Gives kept buffers back to the system until at most `bytes` are kept:
// the maps of a project that was closed serve only the next project's
// maps, none after File > New, and after an open those it announced.
void ReleaseKeptMapBytesBeyond(std::size_t bytes) noexcept;
// For writing map memory ahead: of buffers of `bytes` each, the lengths
// (whole pages, the largest first) of those the kept written buffers
// cannot serve.
std::vector<std::size_t> MapBytesNotKeptWritten(const std::vector<std::size_t>& bytes);
// Writes a buffer of `bytes` ahead: cut from the unwritten rests kept or
// newly mapped, each page written once, and kept for the next maps as
// written. False when the kept buffers are at their bound or the memory
// cannot be had, and where maps come from the heap.
bool WriteMapBytesAhead(std::size_t bytes) noexcept;

template <typename T>
class TMapAllocator {
public:
  using value_type = T;

  TMapAllocator() = default;
  template <typename U>
  TMapAllocator(const TMapAllocator<U>&) noexcept {}  // NOLINT(google-explicit-constructor): rebinding

  T* allocate(std::size_t n) {
    if (n > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
    return static_cast<T*>(AllocateMapBytes(n * sizeof(T)));
  }
  void deallocate(T* at, std::size_t n) noexcept { FreeMapBytes(at, n * sizeof(T)); }

  // What resize() adds is left unset (default-initialised), for the thread
  // that writes every value before anything reads them; assign() fills.
  template <typename U>
  void construct(U* at) noexcept {
    ::new (static_cast<void*>(at)) U;
  }
  template <typename U, typename... Args>
  void construct(U* at, Args&&... args) {
    ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
  }

  friend bool operator==(const TMapAllocator&, const TMapAllocator&) { return true; }
};

using TMapValues = std::vector<float, TMapAllocator<float>>;

// Empties `values`, keeping the buffer when `count` values fit in it (a
// small buffer: while they fill half of it); otherwise frees it, so that
// the old buffer never lives on beside the new one.
void ReuseOrFree(TMapValues& values, std::size_t count) noexcept;

}  // namespace lumira
