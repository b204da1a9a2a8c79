/*
 * Owns the TSOS sections of a bank and counts how often the whole set is replaced.
 */
#include "dsp/section_list.h"

namespace lumira {

// The new set is built in full before it takes the old one's place, so a count <= 0 keeps the old
// sections and Generation. Each new section gets the bank's grid and parent.
bool SectionList::Replace(int count, const TDSPSpace* space, const TPeqs* parent) {
  if (count <= 0) return false;
  std::vector<std::unique_ptr<TSOS>> fresh;
  fresh.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    fresh.push_back(std::make_unique<TSOS>(space));
    fresh.back()->SetParent(parent);
  }
  FSections = std::move(fresh);
  ++FGeneration;
  return true;
}

TSOS* SectionList::At(int index) {
  return index >= 0 && index < Count() ? FSections[static_cast<std::size_t>(index)].get() : nullptr;
}

const TSOS* SectionList::At(int index) const {
  return index >= 0 && index < Count() ? FSections[static_cast<std::size_t>(index)].get() : nullptr;
}

std::vector<const TSOS*> SectionList::Pointers() const {
  std::vector<const TSOS*> list;
  list.reserve(FSections.size());
  for (const auto& section : FSections) list.push_back(section.get());
  return list;
}

}  // namespace lumira
