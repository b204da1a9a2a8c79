/*
 * Keeps per-zone counts of maps to make, maps made and marks, and ties each zone's map size to its
 * write-ahead announcement. Zones sit behind unique_ptr because their atomics cannot be moved when
 * the vector grows or compacts.
 */
#include "engine/maps_to_make.h"

#include "platform/pages_from_heap.h"

namespace lumira {

void TMapsToMake::AddZone() { zones_.push_back(std::make_unique<TZone>()); }

void TMapsToMake::EraseZones(std::span<const std::size_t> places) {
  auto next = places.begin();
  std::size_t kept = 0;
  for (std::size_t i = 0; i < zones_.size(); ++i) {
    // Walks zones and places in step, so places must be ascending; with five zones and places {1,
    // 3}, zones 0, 2 and 4 move down to slots 0 to 2.
    if (next != places.end() && *next == i) {
      ++next;
      continue;
    }
    zones_[kept++] = std::move(zones_[i]);
  }
  zones_.resize(kept);
}

// Only buffers mapped from the system are written ahead: smaller ones come
// from the heap, whose pages the process holds already.
void TMapsToMake::SetMapBytes(std::size_t zone, std::size_t bytes) {
  if (zone >= zones_.size()) return;
  TZone& z = *zones_[zone];
  if (bytes == z.Bytes) return;
  z.Bytes = bytes;
  if (PagesMappedFromSystem(bytes)) {
    // Two buffers per map: ten maps counted announce twenty buffers of `bytes`.
    z.Ahead.Announce(bytes, 2 * z.Maps.load());
  } else {
    z.Ahead.Withdraw();
  }
}

void TMapsToMake::Add(std::size_t zone, int maps) noexcept {
  if (zone >= zones_.size()) return;
  TZone& z = *zones_[zone];
  z.Maps.fetch_add(maps);
  // A negative count withdraws parts the same way.
  z.Ahead.AddParts(2 * maps);
}

void TMapsToMake::AddMade(std::size_t zone, int maps) noexcept {
  if (zone < zones_.size()) zones_[zone]->Made.fetch_add(maps);
}

void TMapsToMake::Mark(std::size_t zone) noexcept {
  if (zone < zones_.size()) zones_[zone]->Marks.fetch_add(1);
}

}  // namespace lumira
