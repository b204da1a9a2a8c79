/*
 * Keeps the venue object list in step with the document. The constructor subscribes to removals
 * and name changes, which drop or retitle an item found through the map from object to place. The
 * listing commands rebuild the items from their tabs, and every change reaches the view through
 * Changed. Dropped items stay as null gaps until Pack runs on the next read, so Items and
 * ItemIndex pack before they use a place.
 */
#include "venue/venue_list.h"

#include <algorithm>

#include "document/follow.h"
#include "document/project_document.h"
#include "model/acoustic_project.h"
#include "model/mapping_zone.h"
#include "model/ornament.h"
#include "venue/venue_tabs.h"

namespace lumira {

namespace {

// Only mapping zones and ornaments are listed; any other selected object is skipped.
bool IsVenueObject(const TZeControl3D* object) {
  return dynamic_cast<const TMappingZone*>(object) != nullptr || dynamic_cast<const TOrnament*>(object) != nullptr;
}

}  // namespace

TVenueList::TVenueList(TProjectDocument& document, TVenueTabs& tabs, IVenueListView& view)
    : document_(document), tabs_(tabs), view_(view) {
  // A removed object's item is dropped at once, so no item outlives its object.
  removals_ = document_.SubscribeRemoving([this](const TObjectRef& object) {
    if (const TControl3D* gone = object.Control()) Drop(*gone);
  });
  names_ = FollowKind(document_, TChangeKind::Changed, [this](const TChange& change) {
    // Only a name change retitles an item; changes to other fields leave its text as it is.
    if ((change.Fields & FieldBit::Name) != 0 && change.Object.Control() != nullptr) Rename(*change.Object.Control());
  });
}

const std::vector<TVenueListItem>& TVenueList::Items() const {
  Pack();
  return items_;
}

int TVenueList::ItemIndex() const {
  Pack();
  // With no chosen object, or one no longer listed, the index is -1.
  const auto it = chosen_ != nullptr ? placeOf_.find(chosen_) : placeOf_.end();
  return it == placeOf_.end() ? -1 : static_cast<int>(it->second);
}

void TVenueList::Pack() const {
  // If nothing was dropped since the last pack, places still match positions. For items A, B and C
  // with B dropped, the pack leaves A and C and moves C's place from 2 to 1.
  if (dropped_ == 0) return;
  std::erase_if(items_, [](const TVenueListItem& item) { return item.Object == nullptr; });
  dropped_ = 0;
  placeOf_.clear();
  for (std::size_t i = 0; i < items_.size(); ++i) placeOf_.emplace(items_[i].Object, i);
}

void TVenueList::Drop(const TControl3D& object) {
  const auto it = placeOf_.find(&object);
  if (it == placeOf_.end()) return;
  // Nulling the item instead of erasing it keeps the other places valid, so each removal costs one
  // lookup.
  items_[it->second].Object = nullptr;
  placeOf_.erase(it);
  ++dropped_;
  if (chosen_ == &object) chosen_ = nullptr;
  Changed();
}

void TVenueList::Clear() {
  items_.clear();
  placeOf_.clear();
  dropped_ = 0;
  chosen_ = nullptr;
}

void TVenueList::Add(TControl3D& object) { Add(object, tabs_.IndexOf(object)); }

void TVenueList::Add(TControl3D& object, int tab) {
  // The map insert is also the duplicate check, so an object already listed is not added twice. An
  // object with no tab is not listed.
  if (tab < 0 || !placeOf_.emplace(&object, items_.size()).second) return;
  items_.push_back({tabs_.At(tab).Text, &object});
}

void TVenueList::Changed() const {
  // Keyed by this object, so several changes within one hold reach the view once.
  document_.Once(this, [this] { view_.ItemsChanged(); });
}

void TVenueList::ListAllZonesActionExecute() {
  Clear();
  const TAcousticProject& project = document_.Project();
  std::vector<TControl3D*> objects;
  for (const auto& zone : project.MappingZones) objects.push_back(zone.get());
  for (const auto& ornament : project.Ornaments) objects.push_back(ornament.get());
  // All zones come before all ornaments, in the order they were gathered above.
  for (TControl3D* object : objects) {
    const int tab = tabs_.IndexOf(*object);
    if (tab >= 0) view_.SetTabVisible(tab, true);
    Add(*object, tab);
  }
  tabs_.SetActiveIndex(-1);
  Changed();
}

void TVenueList::ListSelectedVenueObjects() {
  Clear();
  for (TZeControl3D* object : document_.SelectedObjList()) {
    if (IsVenueObject(object)) Add(*object);
  }
  Changed();
}

// The members are read where they stand: a selection appended one by one
// asks for its last member each time. Only the last one's tab is chosen:
// choosing each in turn would build each one's editor.
void TVenueList::ShowSelection(int startID, bool changeTab) {
  // From 0 or -1 the list is emptied first; -1 then lists nothing, since the loop needs startID >=
  // 0. From 3, the listed items stay and members 3 onward are added.
  if (startID <= 0) Clear();
  const TWorkingList<TZeControl3D>& selected = document_.SelectedObjList();
  TZeControl3D* last = nullptr;
  int lastTab = -1;
  for (int i = std::max(startID, 0); startID >= 0 && i < selected.Count(); ++i) {
    TZeControl3D* object = selected.At(i);
    if (!IsVenueObject(object)) continue;
    const int tab = tabs_.IndexOf(*object);
    if (tab < 0) continue;
    view_.SetTabVisible(tab, true);
    Add(*object, tab);
    last = object;
    lastTab = tab;
  }
  if (changeTab && last != nullptr) {
    tabs_.SetActiveIndex(lastTab);
    chosen_ = last;
  }
  Changed();
}

void TVenueList::ZonesListBoxClick(int itemIndex) {
  const std::vector<TVenueListItem>& items = Items();
  // Items packs first, so a valid index never yields a dropped item. Any index out of range,
  // including -1, chooses nothing.
  const bool valid = itemIndex >= 0 && itemIndex < static_cast<int>(items.size());
  chosen_ = valid ? items[static_cast<std::size_t>(itemIndex)].Object : nullptr;
  if (chosen_ == nullptr) {
    document_.HighLightOFF();
    return;
  }
  TControl3D* object = items[static_cast<std::size_t>(itemIndex)].Object;
  tabs_.SetActiveIndex(tabs_.IndexOf(*object));
  document_.SetHighLight(dynamic_cast<TZeControl3D*>(object));
}

void TVenueList::Rename(const TControl3D& object) {
  const auto it = placeOf_.find(&object);
  const int tab = tabs_.IndexOf(object);
  // An object that is unlisted or has no tab has no item to retitle.
  if (it == placeOf_.end() || tab < 0) return;
  items_[it->second].Text = tabs_.At(tab).Text;
  Changed();
}

}  // namespace lumira
