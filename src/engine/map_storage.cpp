#include "engine/map_storage.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <set>
#include <vector>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

#include "platform/call_inbox.h"
#include "platform/pages_from_heap.h"

namespace lumira {

namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;
// The mapping smaller buffers are cut from: in a virtual machine the first
// touch of a small page costs about three times the same bytes on huge pages.
constexpr std::size_t kChunk = std::size_t{32} << 20;

// Smaller buffers (small zones, one-cell maps) stay on the heap, and under
// the address sanitizer every map does: it checks each access against the
// buffer's end.
bool MappedDirectly(std::size_t bytes) { return PagesMappedFromSystem(bytes); }

#if !defined(LUMIRA_PAGES_FROM_HEAP)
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

// Freed map buffers, kept for the next maps: a project opened after
// another, cabinets added after others were removed, a grid finer for some
// cabinets and coarser for others take pages the process holds already,
// where new ones cost a fault and their zeroing each, and in a virtual
// machine also the host's providing them, several times the cost of the
// computation that fills them. They are kept as they are, written: pages
// marked for the system to take back (MADV_FREE) cost a virtual machine
// much the same again when written anew. The unused rests of new mappings
// are kept too, marked unwritten. At most an eighth of the machine's
// memory is kept; beyond it buffers go back to the system. Any thread
// frees without a lock (the interface thread frees a removed cabinet's
// maps); the threads that size maps take under a lock of their own.
class TFreedMaps {
public:
  // Which kept buffers a take may cut: written ones first, else unwritten
  // ones; or unwritten ones only (for writing them ahead).
  enum class TFrom : uint8_t { WrittenFirst, UnwrittenOnly };

  void Keep(char* at, std::size_t length, bool written) noexcept {
    if (total_.fetch_add(length) + length > Cap()) {
      total_.fetch_sub(length);
      munmap(at, length);
      return;
    }
    try {
      inbox_.Push({[this, at, length, written] { kept_.push_back({at, length, written}); }, nullptr});
    } catch (const std::bad_alloc&) {
      total_.fetch_sub(length);
      munmap(at, length);
    }
  }

  std::size_t Total() const noexcept { return total_.load(); }
  // At most an eighth of the machine's memory is kept.
  static std::size_t Cap() noexcept {
    static const std::size_t cap =
        static_cast<std::size_t>(sysconf(_SC_PHYS_PAGES)) * static_cast<std::size_t>(sysconf(_SC_PAGESIZE)) / 8;
    return cap;
  }

  // Unwritten rests go first (they cost nothing to map again), then the
  // largest written buffers.
  void ReleaseBeyond(std::size_t bytes) noexcept {
    std::vector<TRange> released;
    {
      const std::lock_guard lock(mutex_);
      TakeInbox();
      std::sort(kept_.begin(), kept_.end(), [](const TRange& a, const TRange& b) {
        return a.Written != b.Written ? a.Written : a.Length < b.Length;
      });
      while (!kept_.empty() && total_.load() > bytes) {
        released.push_back(kept_.back());
        total_.fetch_sub(kept_.back().Length);
        kept_.pop_back();
      }
    }
    for (const TRange& r : released) munmap(r.At, r.Length);
  }
  bool HasRoomFor(std::size_t length) const noexcept { return total_.load() + length <= Cap(); }

  // A kept mapping of `length` bytes (whole pages) at the start of the
  // smallest one that holds them; null when none does.
  char* Take(std::size_t length, TFrom from) {
    std::vector<TRange> surplus;
    char* found = nullptr;
    {
      const std::lock_guard lock(mutex_);
      TakeInbox();
      auto best = kept_.end();
      if (from == TFrom::WrittenFirst) best = BestFit(length, true);
      if (best == kept_.end()) best = BestFit(length, false);
      if (best == kept_.end()) return nullptr;
      found = best->At;
      const TRange rest{best->At + length, best->Length - length, best->Written};
      kept_.erase(best);
      total_.fetch_sub(length);
      if (IsKeptRest(rest.Length)) {
        kept_.push_back(rest);
      } else if (rest.Length > 0) {
        total_.fetch_sub(rest.Length);
        surplus.push_back(rest);
      }
    }
    for (const TRange& r : surplus) munmap(r.At, r.Length);
    return found;
  }

  // Of buffers of `lengths` (whole pages), those that the written kept
  // buffers cannot serve, taken as Take cuts them, the largest first.
  std::vector<std::size_t> NotServedWritten(std::vector<std::size_t> lengths) {
    std::multiset<std::size_t> written;
    {
      const std::lock_guard lock(mutex_);
      TakeInbox();
      for (const TRange& r : kept_) {
        if (r.Written) written.insert(r.Length);
      }
    }
    std::sort(lengths.begin(), lengths.end(), std::greater<>());
    std::vector<std::size_t> notServed;
    for (const std::size_t length : lengths) {
      const auto fit = written.lower_bound(length);
      if (fit == written.end()) {
        notServed.push_back(length);
        continue;
      }
      const std::size_t rest = *fit - length;
      written.erase(fit);
      if (IsKeptRest(rest)) written.insert(rest);
    }
    return notServed;
  }

private:
  struct TRange {
    char* At;
    std::size_t Length;
    bool Written;
  };

  // A large rest of a cut buffer stays kept; a small one goes back.
  static bool IsKeptRest(std::size_t length) { return length >= kPagesMappedFrom; }

  // With mutex_.
  void TakeInbox() {
    inbox_.TakeAll([](TCallInbox::TCall&& call) { call.call(); });
  }
  std::vector<TRange>::iterator BestFit(std::size_t length, bool written) {
    auto best = kept_.end();
    for (auto it = kept_.begin(); it != kept_.end(); ++it) {
      if (it->Written == written && it->Length >= length && (best == kept_.end() || it->Length < best->Length)) {
        best = it;
      }
    }
    return best;
  }

  TCallInbox inbox_;
  std::mutex mutex_;
  std::vector<TRange> kept_;  // with mutex_
  std::atomic<std::size_t> total_{0};
};

TFreedMaps& FreedMaps() {
  static TFreedMaps freed;
  return freed;
}

// A buffer of `length` bytes (whole pages) from new mappings.
char* NewBuffer(std::size_t bytes, std::size_t length) {
  if (length >= kChunk) return static_cast<char*>(MapAligned(bytes));
  // Buffers smaller than a chunk share one, so that they too are on huge
  // pages; the chunk's rest is kept for the next ones (untouched, it
  // costs nothing). The chunk has a page beyond its huge pages for the
  // mapping's first write (see MapAligned), so that all of them can be used.
  const std::size_t chunk = kChunk + PageSize();
  char* const at = static_cast<char*>(MapAligned(chunk));
  FreedMaps().Keep(at + length, chunk - length, false);
  return at;
}
#endif

}  // namespace

void* AllocateMapBytes(std::size_t bytes) {
#if !defined(LUMIRA_PAGES_FROM_HEAP)
  if (MappedDirectly(bytes)) {
    const std::size_t length = RoundUp(bytes, PageSize());
    if (char* kept = FreedMaps().Take(length, TFreedMaps::TFrom::WrittenFirst)) return kept;
    return NewBuffer(bytes, length);
  }
#endif
  return ::operator new(bytes);
}

void FreeMapBytes(void* at, std::size_t bytes) noexcept {
#if !defined(LUMIRA_PAGES_FROM_HEAP)
  if (MappedDirectly(bytes)) {
    FreedMaps().Keep(static_cast<char*>(at), RoundUp(bytes, PageSize()), true);
    return;
  }
#else
  (void)bytes;
#endif
  ::operator delete(at);
}

std::vector<std::size_t> MapBytesNotKeptWritten(const std::vector<std::size_t>& bytes) {
#if defined(LUMIRA_PAGES_FROM_HEAP)
  (void)bytes;
  return {};
#else
  std::vector<std::size_t> lengths;
  for (const std::size_t b : bytes) {
    if (MappedDirectly(b)) lengths.push_back(RoundUp(b, PageSize()));
  }
  return FreedMaps().NotServedWritten(std::move(lengths));
#endif
}

bool WriteMapBytesAhead(std::size_t bytes) noexcept {
#if defined(LUMIRA_PAGES_FROM_HEAP)
  (void)bytes;
  return false;
#else
  if (!MappedDirectly(bytes)) return false;
  const std::size_t length = RoundUp(bytes, PageSize());
  if (!FreedMaps().HasRoomFor(length)) return false;
  char* at = FreedMaps().Take(length, TFreedMaps::TFrom::UnwrittenOnly);
  try {
    if (at == nullptr) at = NewBuffer(bytes, length);
  } catch (const std::bad_alloc&) {
    return false;
  }
  for (std::size_t page = 0; page < length; page += PageSize()) at[page] = 0;
  FreedMaps().Keep(at, length, true);
  return true;
#endif
}

std::size_t KeptMapBytes() noexcept {
#if defined(LUMIRA_PAGES_FROM_HEAP)
  return 0;
#else
  return FreedMaps().Total();
#endif
}

std::size_t MostKeptMapBytes() noexcept {
#if defined(LUMIRA_PAGES_FROM_HEAP)
  return 0;
#else
  return TFreedMaps::Cap();
#endif
}

void ReleaseKeptMapBytesBeyond(std::size_t bytes) noexcept {
#if defined(LUMIRA_PAGES_FROM_HEAP)
  (void)bytes;
#else
  FreedMaps().ReleaseBeyond(bytes);
#endif
}

void ReuseOrFree(TMapValues& values, std::size_t count) noexcept {
  const std::size_t capacity = values.capacity();
  values.clear();
  const std::size_t bytes = capacity * sizeof(float);
  // A mapped buffer that holds them is kept whole: pages given back to the
  // system cost a fault each when written again (in a virtual machine more
  // than the computation that fills them), and the next finer grid wants
  // them anyway.
  if (count <= capacity && MappedDirectly(bytes)) return;
  // A heap buffer is kept only while its unused part stays small.
  if (count > capacity || count < capacity / 2) values = TMapValues();
}

}  // namespace lumira
