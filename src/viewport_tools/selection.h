#pragma once
// TSelection: the selection every editing command works on, kept in the
// document's SelectedObjList in the order objects were selected. It keeps
// the counts per kind, the selection's box, the status summary and the
// enabled state of the commands that follow the selection, and runs the
// select commands. Any insertion into or removal from the list marks the
// selection changed; the refreshes run only while it is marked, and the
// editors' refresh (ShowSelectionForEdition) clears the mark.
//
// Where the outcome shows (status text, commands, editor tabs, cameras,
// the level distribution) is the view's, bound by the window.

#include <functional>
#include <string>
#include <string_view>

#include "document/project_document.h"
#include "platform/scene3d/mouse_dispatch.h"
#include "viewport_tools/selection_kinds.h"

namespace lumira {

struct TSelectionView {
  std::function<void(const std::string&)> StatusText;
  std::function<void(std::string_view command, bool enabled)> Enable;
  std::function<void(std::string_view command, int tag)> SetTag;
  std::function<void(const TBoundingBox&)> CenterCamerasOnSelection;
  // The editor tabs and frames of the members from `startID` on (0 or -1:
  // every tab hidden first).
  std::function<void(int startID)> ShowForEdition;
  std::function<void()> ShowDistribution;
  std::function<void(TCabinet&, bool)> CabinetRow;
  std::function<void()> ListSelectedVenueObjects;
};

class TSelection {
public:
  explicit TSelection(TProjectDocument& document);
  TSelection(const TSelection&) = delete;
  TSelection& operator=(const TSelection&) = delete;

  void SetView(TSelectionView view) { view_ = std::move(view); }
  TWorkingList<TZeControl3D>& SelectedObjList() const { return document_.SelectedObjList(); }

  // --- refreshes ------------------------------------------------------------
  bool IsSelectionChanged() const { return changed_; }
  void UpdateAllSelection();
  void UpdateLastSelection();
  void ShowSelectionOptionsMenu(int startID);
  void CountSelectedByType(int startID);
  void CalcSelectionBounding(int startID);
  void ShowSelectionForEdition(int startID);
  void EnableSelectionActions(bool enable);

  int NCabinetsSelected() const { return counts_[Index(TSelKind::SingleCabinet)]; }
  int NArraysSelected() const { return counts_[Index(TSelKind::Array)]; }
  int NClustersSelected() const { return counts_[Index(TSelKind::Cluster)]; }
  int NBeamsSelected() const { return counts_[Index(TSelKind::Beam)]; }
  int NZonesSelected() const { return counts_[Index(TSelKind::Zone)]; }
  int NOrnasSelected() const { return counts_[Index(TSelKind::Ornament)]; }
  const TBoundingBox& SelectionBounding() const { return bounding_; }

  // --- select and unselect ----------------------------------------------------
  void UnSelectAllObjects();
  // Every object of a kind flagged and appended, one refresh each; the
  // unselect operations only clear the flags.
  void SelectAll(TSelKind kind);
  void UnselectAll(TSelKind kind);
  // An object flagged and appended, with the refresh of the last member.
  void Append(TZeControl3D& object);

  // --- commands -----------------------------------------------------------------
  void SelectAllAction();
  void SelectAllCabsAction();
  void SelectLineArrayAction();
  void SelectSingleCabsAction();
  void SelectZonesAction();
  void SelectOrnasAction();
  void SelectVenueAction();
  void SelectAllHiddenActionExecute();
  void SelectAllLockedActionExecute();

  // A press on an object (Ctrl toggles, Ctrl+right adds, a plain press
  // replaces the selection or makes a selected object the last one, Shift
  // on a selected object keeps the selection); true when the press added
  // the object to a Ctrl selection (AddingOneObjToSel).
  bool SelectByClick(TZeControl3D& object, TMouseButton button, TShiftState shift);

  // The selected flag of an object, as its kind shows it; the list is the
  // caller's.
  void Flag(TZeControl3D& object, bool value) const { SetSelected(object, value, view_.CabinetRow); }
  // The project's objects of a kind, in list order.
  std::vector<TZeControl3D*> ObjectsOf(TSelKind kind) const;

private:
  static std::size_t Index(TSelKind kind) { return static_cast<std::size_t>(kind); }
  void Refresh(int startID);
  // A select command: the listed kinds unselected, then the others selected
  // in order, under the hour-glass.
  void Command(std::initializer_list<TSelKind> unselect, std::initializer_list<TSelKind> select);
  void Enable(std::string_view command, bool enabled) const;

  TProjectDocument& document_;
  TSelectionView view_;
  TSubscription listening_;
  bool changed_ = false;
  std::array<int, 6> counts_{};
  TBoundingBox bounding_;
};

}  // namespace lumira
