#pragma once
// TSelection: the selection every editing command works on, kept in the
// document's SelectedObjList in the order objects were selected. It keeps
// the counts per kind, the selection's box, the status summary and the
// enabled state of the commands that follow the selection, and runs the
// select commands. A select command, or emptying the selection, changes
// the flags and the list under one hold of the document's changes, so the
// list is heard changing once, and refreshes once: its cost grows with the
// objects it changes, not with their square. Any insertion into or removal from the list marks the
// selection changed, at once (also inside a bulk edit, which holds the
// document's change notes back); the refreshes run only while it is
// marked, and the editors' refresh (ShowSelectionForEdition) clears the
// mark. Inside a bulk edit the refresh of the last members (an object
// appended, as a load, paste or duplication appends each of its objects)
// shows the summary at once and the box and editors once when the edit
// ends, from the first member appended: the editors' refresh lays out all
// the cabinets' rows, so n of them would cost n layouts.
//
// Where the outcome shows (status text, editor tabs, cameras, the level
// distribution, the venue object list) is the view's (ISelectionView); the
// commands it enables are the window's (ICommandStates).

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "document/project_document.h"
#include "platform/scene3d/mouse_dispatch.h"
#include "viewport_tools/command_states.h"
#include "viewport_tools/selection_kinds.h"

namespace lumira {

class ISelectionView {
public:
  virtual ~ISelectionView() = default;
  // The status label's summary of the selection.
  virtual void StatusText(const std::string& text) = 0;
  // The cameras' target follows the selection's box.
  virtual void CenterCamerasOnSelection(const TBoundingBox& box) = 0;
  // The editor tabs and frames of the members from `startID` on (0 or -1:
  // every tab hidden first).
  virtual void ShowForEdition(int startID) = 0;
  // The level distribution of the selected zones (all zones when none is).
  virtual void ShowDistribution() = 0;
  // The venue object list marks the selected zones and ornaments.
  virtual void ListSelectedVenueObjects() = 0;
};

class TSelection {
public:
  TSelection(TProjectDocument& document, ICommandStates& commands);
  TSelection(const TSelection&) = delete;
  TSelection& operator=(const TSelection&) = delete;

  // Where the selection shows; set before the first refresh.
  void SetView(ISelectionView& view) { view_ = &view; }
  TWorkingList<TZeControl3D>& SelectedObjList() const { return document_.SelectedObjList(); }

  // --- refreshes ------------------------------------------------------------
  bool IsSelectionChanged() const { return SelectedObjList().Revision() != shown_; }
  void UpdateAllSelection();
  void UpdateLastSelection();
  void ShowSelectionOptionsMenu(int startID);
  void CountSelectedByType(int startID);
  void CalcSelectionBounding(int startID);
  void ShowSelectionForEdition(int startID);
  void EnableSelectionActions(bool enable);
  // The commands on members follow the list's emptiness (heard on the
  // change channel).
  void SelectionNotify();

  int NCabinetsSelected() const { return counts_[Index(TSelKind::SingleCabinet)]; }
  int NArraysSelected() const { return counts_[Index(TSelKind::Array)]; }
  int NClustersSelected() const { return counts_[Index(TSelKind::Cluster)]; }
  int NBeamsSelected() const { return counts_[Index(TSelKind::Beam)]; }
  int NZonesSelected() const { return counts_[Index(TSelKind::Zone)]; }
  int NOrnasSelected() const { return counts_[Index(TSelKind::Ornament)]; }
  const TBoundingBox& SelectionBounding() const { return bounding_; }
  // The status summary last shown: the objects copied, then the selection.
  const std::string& Summary() const { return summary_; }

  // --- select and unselect ----------------------------------------------------
  void UnSelectAllObjects();
  // The selection replaced by `members`, in their order, every other
  // object's flag cleared: one change of the list and one refresh,
  // however many they are.
  void SelectOnly(std::span<TZeControl3D* const> members);
  // Every object of a kind flagged and appended, as one change with one
  // refresh of the members it appended; the unselect operations only clear
  // the flags.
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
  void Flag(TZeControl3D& object, bool value) const { SetSelected(document_, object, value); }
  // The project's objects of a kind, in list order.
  std::vector<TZeControl3D*> ObjectsOf(TSelKind kind) const;

private:
  static std::size_t Index(TSelKind kind) { return static_cast<std::size_t>(kind); }
  void Refresh(int startID);
  // The list emptied and the flags of the kinds `unflag` cleared, then
  // `members` flagged and listed, all heard as one change; then one
  // refresh.
  void Select(std::span<TZeControl3D* const> members, std::span<const TSelKind> unflag);
  // The box and editors of the members from `startID` on, once the bulk
  // edit ends.
  void ShowWhenEditEnds(int startID);
  // A select command: the listed kinds unselected, then the others selected
  // in order, under the hour-glass.
  void Command(std::initializer_list<TSelKind> unselect, std::initializer_list<TSelKind> select);
  void Enable(std::string_view command, bool enabled) const { commands_.Enable(command, enabled); }
  void ShowSummary(bool whenChanged);

  TProjectDocument& document_;
  ICommandStates& commands_;
  ISelectionView* view_ = nullptr;
  TSubscription listening_;
  // The list's revision the editors last showed.
  std::uint64_t shown_ = 0;
  // The first member whose box and editors wait for the bulk edit's end,
  // and the list's revision the summary counted meanwhile.
  std::optional<int> showFrom_;
  std::uint64_t summarised_ = 0;
  std::array<int, 6> counts_{};
  TBoundingBox bounding_;
  std::string selectionText_;  // the summary's part after the copy count
  std::string summary_;
};

}  // namespace lumira
