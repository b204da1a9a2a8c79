#include "venue/venue_list.h"

#include <algorithm>

#include "document/follow.h"
#include "document/project_document.h"
#include "model/acoustic_project.h"
#include "model/mapping_zone.h"
#include "model/ornament.h"
#include "venue/venue_tabs.h"

namespace lumira {

TVenueList::TVenueList(TProjectDocument& document, TVenueTabs& tabs, IVenueListView& view)
    : document_(document), tabs_(tabs), view_(view) {
  removals_ = document_.SubscribeRemoving([this](const TObjectRef& object) {
    const TControl3D* gone = object.Control();
    const auto it = std::find_if(items_.begin(), items_.end(), [gone](const TVenueListItem& i) { return i.Object == gone; });
    if (gone == nullptr || it == items_.end()) return;
    const int index = static_cast<int>(it - items_.begin());
    items_.erase(it);
    if (itemIndex_ == index) itemIndex_ = -1;
    else if (itemIndex_ > index) --itemIndex_;
    Changed();
  });
  names_ = FollowKind(document_, TChangeKind::Changed, [this](const TChange& change) {
    if ((change.Fields & FieldBit::Name) != 0 && change.Object.Control() != nullptr) Rename(*change.Object.Control());
  });
}

void TVenueList::Clear() {
  items_.clear();
  itemIndex_ = -1;
}

void TVenueList::Add(TControl3D& object) {
  const int tab = tabs_.IndexOf(object);
  if (tab < 0) return;
  items_.push_back({tabs_.At(tab).Text, &object});
}

void TVenueList::Changed() const { view_.ItemsChanged(); }

void TVenueList::ListAllZonesActionExecute() {
  Clear();
  const TAcousticProject& project = document_.Project();
  std::vector<TControl3D*> objects;
  for (const auto& zone : project.MappingZones) objects.push_back(zone.get());
  for (const auto& ornament : project.Ornaments) objects.push_back(ornament.get());
  for (TControl3D* object : objects) {
    if (tabs_.IndexOf(*object) >= 0) view_.SetTabVisible(tabs_.IndexOf(*object), true);
    Add(*object);
  }
  tabs_.SetActiveIndex(-1);
  Changed();
}

void TVenueList::ListSelectedVenueObjects() {
  Clear();
  for (TZeControl3D* object : document_.SelectedObjList().Snapshot()) {
    if (dynamic_cast<TMappingZone*>(object) != nullptr || dynamic_cast<TOrnament*>(object) != nullptr) Add(*object);
  }
  Changed();
}

void TVenueList::ShowSelection(int startID, bool changeTab) {
  if (startID <= 0) Clear();
  const std::vector<TZeControl3D*> selected = document_.SelectedObjList().Snapshot();
  for (std::size_t i = static_cast<std::size_t>(std::max(startID, 0)); startID >= 0 && i < selected.size(); ++i) {
    TZeControl3D* object = selected[i];
    if (dynamic_cast<TMappingZone*>(object) == nullptr && dynamic_cast<TOrnament*>(object) == nullptr) continue;
    const int tab = tabs_.IndexOf(*object);
    if (tab < 0) continue;
    view_.SetTabVisible(tab, true);
    Add(*object);
    if (!changeTab) continue;
    tabs_.SetActiveIndex(tab);
    itemIndex_ = static_cast<int>(items_.size()) - 1;
  }
  Changed();
}

void TVenueList::ZonesListBoxClick(int itemIndex) {
  itemIndex_ = itemIndex >= 0 && itemIndex < static_cast<int>(items_.size()) ? itemIndex : -1;
  if (itemIndex_ < 0) {
    document_.HighLightOFF();
    return;
  }
  TControl3D* object = items_[static_cast<std::size_t>(itemIndex_)].Object;
  tabs_.SetActiveIndex(tabs_.IndexOf(*object));
  document_.SetHighLight(dynamic_cast<TZeControl3D*>(object));
}

void TVenueList::Rename(const TControl3D& object) {
  const int tab = tabs_.IndexOf(object);
  bool renamed = false;
  for (TVenueListItem& item : items_) {
    if (item.Object != &object || tab < 0) continue;
    item.Text = tabs_.At(tab).Text;
    renamed = true;
  }
  if (renamed) Changed();
}

}  // namespace lumira
