#pragma once
// TVenueList: the venue object list ("Objects:" beside the venue tabs)
// without its widget: one item per listed zone or ornament, with the text
// of its tab. A chosen item selects that object's tab and highlights the
// object. Items hold their objects, not tab numbers, and an object being
// removed leaves the list at once, so no item ever points at a tab that
// has gone; a renamed object's item takes its tab's new text.
//
// The view hears one change per command, however many objects it listed
// or removed: while the document holds its changes (a delete, a clear, a
// close, a selection of thousands), the view is told once when the hold
// ends. An object is found in the list by a map, not a search, so a
// removal of n objects costs n.

#include <cstddef>
#include <string>
#include <unordered_map>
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

  const std::vector<TVenueListItem>& Items() const;
  // -1: no item chosen.
  int ItemIndex() const;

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
  // A renamed object's item takes its tab's text.
  void Rename(const TControl3D& object);
  // The object's item leaves the list (packed when next read).
  void Drop(const TControl3D& object);
  void Clear();
  // Nothing when the object has no tab or is listed already.
  void Add(TControl3D& object);
  void Add(TControl3D& object, int tab);
  // The view is told, once per hold of the document's changes.
  void Changed() const;
  // Removed items leave the vector; the places are counted again.
  void Pack() const;

  TProjectDocument& document_;
  TVenueTabs& tabs_;
  IVenueListView& view_;
  // Packed lazily: a removed object's item has no object until then.
  mutable std::vector<TVenueListItem> items_;
  mutable std::unordered_map<const TControl3D*, std::size_t> placeOf_;
  mutable std::size_t dropped_ = 0;
  const TControl3D* chosen_ = nullptr;
  TSubscription removals_;
  TSubscription names_;
};

}  // namespace lumira
