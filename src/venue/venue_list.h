#pragma once
// TVenueList: the venue object list ("Objects:" beside the venue tabs)
// without its widget: one item per listed zone or ornament, with the text
// of its tab. A chosen item selects that object's tab and highlights the
// object. Items hold their objects, not tab numbers, and an object being
// removed leaves the list at once, so no item ever points at a tab that
// has gone; a renamed object's item takes its tab's new text.

#include <string>
#include <vector>

#include "document/change.h"

namespace lumira {

class TControl3D;
class TProjectDocument;
class TVenueTabs;

struct TVenueListItem {
  std::string Text;
  TControl3D* Object = nullptr;
};

// The widgets that show the list and the venue tabs.
class IVenueListView {
public:
  virtual ~IVenueListView() = default;
  // The items or the chosen one changed.
  virtual void ItemsChanged() = 0;
  virtual void SetTabVisible(int tab, bool visible) = 0;
};

class TVenueList {
public:
  TVenueList(TProjectDocument& document, TVenueTabs& tabs, IVenueListView& view);
  TVenueList(const TVenueList&) = delete;
  TVenueList& operator=(const TVenueList&) = delete;

  const std::vector<TVenueListItem>& Items() const { return items_; }
  // -1: no item chosen.
  int ItemIndex() const { return itemIndex_; }

  // "List All Venue Objects": every zone, then every ornament, in project
  // order, each tab shown; no tab and no item chosen afterwards.
  void ListAllZonesActionExecute();
  // The selected zones and ornaments, in selection order.
  void ListSelectedVenueObjects();
  // The selection's zones and ornaments from member `startID` on, each tab
  // shown and listed; with `changeTab` the last one's tab and item chosen.
  // From 0 (and -1, which lists nothing) the list is emptied first.
  void ShowSelection(int startID, bool changeTab);
  // An item chosen (or none, -1): its object's tab selected and the
  // object highlighted; none clears the highlight.
  void ZonesListBoxClick(int itemIndex);
private:
  // A renamed object's items take its tab's text.
  void Rename(const TControl3D& object);
  void Clear();
  void Add(TControl3D& object);
  void Changed() const;

  TProjectDocument& document_;
  TVenueTabs& tabs_;
  IVenueListView& view_;
  std::vector<TVenueListItem> items_;
  int itemIndex_ = -1;
  TSubscription removals_;
  TSubscription names_;
};

}  // namespace lumira
