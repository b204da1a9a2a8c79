#pragma once
// TVenueTabs: the venue tabs (ZonesTabControl) without widgets: one tab
// per zone and per ornament in creation order, each holding its object
// and its editor frame, with the object's Tag holding the tab's index.
// After a removal SortVenueTabs writes every text and Tag again from the
// tab order. The tab control on screen mirrors it.

#include <functional>
#include <string>
#include <vector>

namespace lumira {

class IEditorFrame;
class TAcousticProject;
class TControl3D;
class TProjectDocument;

struct TVenueTab {
  TControl3D* Object = nullptr;
  IEditorFrame* Editor = nullptr;
  std::string Text;
};

enum class TVenueTabChange : unsigned char { Added, Removing, TextChanged, Activated };

// "Zone " + (ZoneIndexID + 1) + ": " + name for a zone; "Orna " + its place
// in the project's ornament list from 1 + ": " + name for an ornament.
std::string VenueTabText(const TAcousticProject& project, const TControl3D& object);

class TVenueTabs {
public:
  using TObserver = std::function<void(TVenueTabChange change, int index)>;

  void SetObserver(TObserver observer) { observer_ = std::move(observer); }

  // A new last tab, made the active one; returns its index (also the
  // object's Tag).
  int Add(TControl3D& object, std::string text, IEditorFrame* editor);
  // The tab of `object` goes (nothing when it has none); the others keep
  // their texts until SortVenueTabs.
  void Remove(const TControl3D& object);
  void Clear();

  int Count() const { return static_cast<int>(tabs_.size()); }
  const TVenueTab& At(int index) const { return tabs_.at(static_cast<std::size_t>(index)); }
  int IndexOf(const TControl3D& object) const;

  // -1: no tab active.
  int ActiveIndex() const { return active_; }
  void SetActiveIndex(int index);
  TControl3D* ActiveObject() const;

  void SetText(int index, std::string text);
  // Every tab's text and its object's Tag from the tab order.
  void SortVenueTabs(const TAcousticProject& project);
  // SortVenueTabs once the document's held changes have gone out (at once
  // when none are held): a command that removes thousands sorts once.
  void SortWhenEditEnds(const TProjectDocument& document, const TAcousticProject& project);

private:
  void Tell(TVenueTabChange change, int index) const;

  std::vector<TVenueTab> tabs_;
  int active_ = -1;
  TObserver observer_;
};

}  // namespace lumira
