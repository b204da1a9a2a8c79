#pragma once
// A cabinet's pressure maps: one slot for each zone of the project, in the
// zones' order. A map holds atomics, counts and buffers of its own; a
// project of thousands of cabinets and zones would hold millions of them
// before any render asked for one, so a slot stays empty until the
// cabinet's calculation needs its zone's map.
//
// Slots are added and removed on the interface thread while no worker runs
// on the cabinet (a pause); a map is made by whichever thread needs it
// first (the interface thread before it starts the cabinet's run, or the
// run itself) and lives as long as its slot. The project counts the maps
// its cabinets have still to make (TMapsToMake): an empty slot is one.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <span>

#include "engine/maps_to_make.h"
#include "engine/zone_data.h"

namespace lumira {

class TZoneMaps {
public:
  TZoneMaps() = default;
  ~TZoneMaps() { clear(); }
  TZoneMaps(const TZoneMaps&) = delete;
  TZoneMaps& operator=(const TZoneMaps&) = delete;

  std::size_t size() const { return slots_.size(); }
  // The map of zone z (below size()), null while none was made.
  TZoneData* operator[](std::size_t z) const { return slots_[z].load(std::memory_order_acquire); }

  // The map of zone z, the one `made` offers when there is none yet (any
  // thread; of two offered at once the first is kept). True in `isNew`
  // when it is the offered one.
  TZoneData& Offer(std::size_t z, std::unique_ptr<TZoneData> made, bool& isNew);

  // --- Slots (interface thread, no worker on the cabinet) ---
  // Empty slots up to `zones`, counted in `toMake` (the project's).
  void GrowTo(std::size_t zones, const std::shared_ptr<TMapsToMake>& toMake);
  // The slot of a zone the project removes (its count goes with the zone).
  void Erase(std::size_t z);
  // The slots of `zones` (ascending) erased in one pass, the others packed.
  void Erase(std::span<const std::size_t> zones);
  void clear();

  // Marks the map of zone z (of every zone for -1) not calculated. A map
  // not made yet needs no mark, it is made not calculated; but a run that
  // makes one may have read the project before the change that asked for
  // the mark. So every mark is counted first: a run that made a map takes
  // the count before and voids its result when the count moved meanwhile
  // (a mark counted before the map was there is then seen by the run, or
  // finds the map and marks it).
  void Invalidate(int zone);
  // The marks that concern the map of zone z: the cabinet's own and those
  // of the zone (a mark of every cabinet's map of it, counted once in the
  // project's TMapsToMake).
  std::uint64_t Marks(std::size_t z) const { return marks_.load() + (toMake_ ? toMake_->MarksOf(z) : 0); }

private:
  // Gives back the map of slot z.
  void Drop(std::size_t z);

  std::deque<std::atomic<TZoneData*>> slots_;  // each map owned by its slot
  std::shared_ptr<TMapsToMake> toMake_;
  std::atomic<std::uint64_t> marks_{0};
  // Maps made: a mark of every zone of a cabinet with none (every cabinet
  // of a project opened and not rendered) reads no slot.
  std::atomic<std::size_t> made_{0};
};

}  // namespace lumira
