#include "venue/venue_tabs.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>

#include "document/project_document.h"
#include "model/acoustic_project.h"
#include "model/mapping_zone.h"
#include "model/ornament.h"

namespace lumira {

namespace {

// Sought from the end: a new ornament, whose tab is being made, is last.
int PlaceOf(const TAcousticProject& project, const TOrnament& ornament) {
  const auto& list = project.Ornaments;
  const auto it = std::find_if(list.rbegin(), list.rend(), [&](const auto& o) { return o.get() == &ornament; });
  return static_cast<int>(list.rend() - it);
}

// The text of an object's tab; an ornament's place in the project's list
// from `ornamentPlace`.
template <class Place>
std::string TabText(const TControl3D& object, Place ornamentPlace) {
  if (const auto* zone = dynamic_cast<const TMappingZone*>(&object)) {
    return "Zone " + std::to_string(zone->ZoneIndexID + 1) + ": " + zone->Name;
  }
  if (const auto* ornament = dynamic_cast<const TOrnament*>(&object)) {
    return "Orna " + std::to_string(ornamentPlace(*ornament)) + ": " + ornament->Name;
  }
  return {};
}

}  // namespace

std::string VenueTabText(const TAcousticProject& project, const TControl3D& object) {
  return TabText(object, [&](const TOrnament& ornament) { return PlaceOf(project, ornament); });
}

int TVenueTabs::Add(TControl3D& object, std::string text, IEditorFrame* editor) {
  tabs_.push_back({&object, editor, std::move(text)});
  const int index = Count() - 1;
  object.SetTag(index);
  Tell(TVenueTabChange::Added, index);
  SetActiveIndex(index);
  return index;
}

void TVenueTabs::Remove(const TControl3D& object) {
  const int index = IndexOf(object);
  if (index < 0) return;
  Tell(TVenueTabChange::Removing, index);
  tabs_.erase(tabs_.begin() + index);
  if (active_ >= Count() || active_ == index) active_ = std::min(index, Count() - 1);
  else if (active_ > index) --active_;
}

void TVenueTabs::Clear() {
  while (!tabs_.empty()) Remove(*tabs_.back().Object);
}

// The object's Tag is its tab's index unless a removal before it has not
// been sorted yet; then sought from the end, where a clear removes.
int TVenueTabs::IndexOf(const TControl3D& object) const {
  const int64_t tag = object.Tag();
  if (tag >= 0 && tag < Count() && tabs_[static_cast<std::size_t>(tag)].Object == &object) return static_cast<int>(tag);
  const auto it = std::find_if(tabs_.rbegin(), tabs_.rend(), [&](const TVenueTab& t) { return t.Object == &object; });
  return it == tabs_.rend() ? -1 : static_cast<int>(tabs_.rend() - it) - 1;
}

void TVenueTabs::SetActiveIndex(int index) {
  active_ = index >= 0 && index < Count() ? index : -1;
  Tell(TVenueTabChange::Activated, active_);
}

TControl3D* TVenueTabs::ActiveObject() const { return active_ >= 0 ? tabs_[static_cast<std::size_t>(active_)].Object : nullptr; }

void TVenueTabs::SetText(int index, std::string text) {
  if (index < 0 || index >= Count() || tabs_[static_cast<std::size_t>(index)].Text == text) return;
  tabs_[static_cast<std::size_t>(index)].Text = std::move(text);
  Tell(TVenueTabChange::TextChanged, index);
}

// The ornaments' places are counted once, not sought for each tab.
void TVenueTabs::SortVenueTabs(const TAcousticProject& project) {
  std::unordered_map<const TOrnament*, int> places;
  for (std::size_t i = 0; i < project.Ornaments.size(); ++i) {
    places.emplace(project.Ornaments[i].get(), static_cast<int>(i) + 1);
  }
  // One not in the list (as PlaceOf finds it): after the last.
  const auto placeOf = [&](const TOrnament& ornament) {
    const auto it = places.find(&ornament);
    return it != places.end() ? it->second : static_cast<int>(places.size()) + 1;
  };
  for (int i = 0; i < Count(); ++i) {
    TControl3D& object = *tabs_[static_cast<std::size_t>(i)].Object;
    object.SetTag(i);
    if (std::string text = TabText(object, placeOf); !text.empty()) SetText(i, std::move(text));
  }
}

void TVenueTabs::SortWhenEditEnds(const TProjectDocument& document, const TAcousticProject& project) {
  document.Once(this, [this, &project] { SortVenueTabs(project); });
}

void TVenueTabs::Tell(TVenueTabChange change, int index) const {
  if (observer_) observer_(change, index);
}

}  // namespace lumira
