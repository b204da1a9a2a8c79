#pragma once
// The maps a project's cabinets have still to make, counted per zone, and
// the memory they will take announced to be written ahead (see
// map_bytes_ahead.h). A cabinet makes a zone's map only when its
// calculation needs it (see zone_maps.h), so nothing else tells, before
// the render after an open, a grid change or new cabinets, what memory
// that render will write for the first time; in a virtual machine that
// first write costs several times the computation that fills it.
//
// Each zone also counts the maps made of it and the marks of all its maps
// at once (a zone changed: every cabinet's map of it is stale). A zone's
// change then walks the cabinets only when some made a map of it: a
// project opened and not rendered has thousands of zones and cabinets and
// no map.
//
// Zones are added and removed, and their maps' size set, on the interface
// thread while no worker runs (a pause); a count changes from any thread
// (a worker that makes a map).

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/map_bytes_ahead.h"

namespace lumira {

class TMapsToMake {
public:
  // A zone at the end of the list, with no map to make yet.
  void AddZone();
  // The zones at `places` (ascending) leave the list, in one pass.
  void EraseZones(std::span<const std::size_t> places);
  void clear() { zones_.clear(); }
  std::size_t Zones() const { return zones_.size(); }

  // Each map of the zone takes two buffers of `bytes` (none for a zone
  // without maps of its own to compute).
  void SetMapBytes(std::size_t zone, std::size_t bytes);
  // `maps` more of the zone's maps to make (a cabinet's new slot), or fewer
  // (a map made, an empty slot dropped). Lock-free.
  void Add(std::size_t zone, int maps) noexcept;
  int MapsOf(std::size_t zone) const { return zone < zones_.size() ? zones_[zone]->Maps.load() : 0; }

  // A map of the zone made (a slot's map given) or given back. Lock-free.
  void AddMade(std::size_t zone, int maps) noexcept;
  int MadeOf(std::size_t zone) const { return zone < zones_.size() ? zones_[zone]->Made.load() : 0; }
  // Counts a mark of every map of the zone (see TZoneMaps::Marks).
  void Mark(std::size_t zone) noexcept;
  std::uint64_t MarksOf(std::size_t zone) const { return zone < zones_.size() ? zones_[zone]->Marks.load() : 0; }

private:
  struct TZone {
    std::atomic<int> Maps{0};
    std::atomic<int> Made{0};
    std::atomic<std::uint64_t> Marks{0};
    std::size_t Bytes = 0;
    TMapBuffersAhead Ahead;
  };
  std::vector<std::unique_ptr<TZone>> zones_;
};

}  // namespace lumira
