#include "engine/zone_maps.h"

namespace lumira {

TZoneData& TZoneMaps::Offer(std::size_t z, std::unique_ptr<TZoneData> made, bool& isNew) {
  TZoneData* found = nullptr;
  isNew = slots_[z].compare_exchange_strong(found, made.get());
  if (!isNew) return *found;
  made_.fetch_add(1);
  if (toMake_) toMake_->Add(z, -1);
  return *made.release();
}

void TZoneMaps::GrowTo(std::size_t zones, const std::shared_ptr<TMapsToMake>& toMake) {
  toMake_ = toMake;
  while (slots_.size() < zones) {
    if (toMake_) toMake_->Add(slots_.size(), 1);
    slots_.emplace_back(nullptr);
  }
}

void TZoneMaps::Erase(std::size_t z) {
  if (z >= slots_.size()) return;
  Drop(slots_[z]);
  // Atomics do not move: the slots after it take their successor's map.
  for (std::size_t i = z + 1; i < slots_.size(); ++i) slots_[i - 1].store(slots_[i].load());
  slots_.pop_back();
}

void TZoneMaps::Drop(std::atomic<TZoneData*>& slot) {
  std::unique_ptr<TZoneData> map(slot.exchange(nullptr));
  if (map) made_.fetch_sub(1);
}

void TZoneMaps::clear() {
  for (std::size_t z = 0; z < slots_.size(); ++z) {
    if (slots_[z].load() == nullptr && toMake_) toMake_->Add(z, -1);
    Drop(slots_[z]);
  }
  slots_.clear();
}

void TZoneMaps::Invalidate(int zone) {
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
