/*
 * Keeps one atomic slot per zone, each owning a map made on demand, and keeps the project's
 * TMapsToMake counts in step: an empty slot counts as one map to make, and a filled slot counts as
 * one made. Offer fills a slot, Drop empties it, GrowTo, Erase and clear reshape the slots, and
 * Invalidate counts a mark before marking the maps already made.
 */
#include "engine/zone_maps.h"

namespace lumira {

TZoneData& TZoneMaps::Offer(std::size_t z, std::unique_ptr<TZoneData> made, bool& isNew) {
  TZoneData* found = nullptr;
  // Compare-exchange from null: when another thread filled the slot first, `found` receives that
  // map and `made` is destroyed on return.
  isNew = slots_[z].compare_exchange_strong(found, made.get());
  if (!isNew) return *found;
  made_.fetch_add(1);
  if (toMake_) {
    toMake_->Add(z, -1);
    toMake_->AddMade(z, 1);
  }
  // Released only after the slot holds the pointer, so the slot owns it.
  return *made.release();
}

void TZoneMaps::GrowTo(std::size_t zones, const std::shared_ptr<TMapsToMake>& toMake) {
  toMake_ = toMake;
  while (slots_.size() < zones) {
    if (toMake_) toMake_->Add(slots_.size(), 1);
    slots_.emplace_back(nullptr);
  }
}

void TZoneMaps::Erase(std::size_t z) { Erase(std::span<const std::size_t>(&z, 1)); }

// Atomics do not move: each slot kept takes the map of the one it stands for.
void TZoneMaps::Erase(std::span<const std::size_t> zones) {
  // Packing starts at the first erased zone. For example, with 5 slots and zones {1,3}: slot 1 is
  // dropped, 2 moves to 1, 3 is dropped, 4 moves to 2, and 3 slots remain.
  std::size_t kept = zones.empty() ? slots_.size() : zones.front();
  auto next = zones.begin();
  for (std::size_t i = kept; i < slots_.size(); ++i) {
    if (next != zones.end() && *next == i) {
      Drop(i);
      ++next;
      continue;
    }
    slots_[kept++].store(slots_[i].load());
  }
  while (slots_.size() > kept) slots_.pop_back();
}

void TZoneMaps::Drop(std::size_t z) {
  std::unique_ptr<TZoneData> map(slots_[z].exchange(nullptr));
  if (!map) return;
  made_.fetch_sub(1);
  if (toMake_) toMake_->AddMade(z, -1);
}

void TZoneMaps::clear() {
  for (std::size_t z = 0; z < slots_.size(); ++z) {
    // An empty slot's to-make count is removed here; Drop removes a made map's count.
    if (slots_[z].load() == nullptr && toMake_) toMake_->Add(z, -1);
    Drop(z);
  }
  slots_.clear();
}

void TZoneMaps::Invalidate(int zone) {
  // Counted before the made_ check, so a run that makes a map meanwhile still sees the count move.
  marks_.fetch_add(1);
  const auto mark = [](std::atomic<TZoneData*>& slot) {
    if (TZoneData* map = slot.load()) map->Invalidate();
  };
  if (made_.load() == 0) return;
  if (zone == -1) {
    for (auto& slot : slots_) mark(slot);
  } else if (zone >= 0 && static_cast<std::size_t>(zone) < slots_.size()) {
    mark(slots_[static_cast<std::size_t>(zone)]);
  }
}

}  // namespace lumira
