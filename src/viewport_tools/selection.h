#pragma once
// TSelection: the selection every editing command works on, kept in the
// document's SelectedObjList in the order objects were selected. It keeps
// the counts per kind, the selection's box, the status summary and the
// enabled state of the commands that follow the selection, and runs the
// select commands.
//
// It shows the list as the change channel reports it, whoever changed it
// (a press, a band, a command, an editor's box, a removal, a load): each
// change of the list is heard once, so one operation, or one bulk edit
// however many objects it adds or removes, is one refresh, when it ends.
// A refresh counts, boxes and shows only the members appended since the
// last one when nothing left the list meanwhile, and the whole list
// otherwise: so the summary, the rows, the tabs and the command states
// always show every member once, and appending objects one by one costs in
// proportion to them. Code that reads the counts or the box inside a bulk
// edit (a paste aims at its copies) brings them up to date at once with
// UpdateAllSelection. A change of the clipboard shows again in the
// summary, which counts the copies.
//
// Where the outcome shows (status text, editor tabs, cameras, the level
// distribution, the venue object list) is the view's (ISelectionView); the
// commands it enables are the window's (ICommandStates).

#include <cstdint>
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
  // The summary, box and editors show the list now (nothing when they show
  // it already).
  void UpdateAllSelection();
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
  // object's flag cleared: one change of the list, shown at once (also
  // inside a bulk edit), however many they are.
  void SelectOnly(std::span<TZeControl3D* const> members);
  // Every object of a kind flagged and appended, as one change of the
  // list; the unselect operations only clear the flags.
  void SelectAll(TSelKind kind);
  void UnselectAll(TSelKind kind);
  // An object flagged and appended.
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
  // on a selected object keeps the selection).
  void SelectByClick(TZeControl3D& object, TMouseButton button, TShiftState shift);

  // The selected flag of an object, as its kind shows it; the list is the
  // caller's.
  void Flag(TZeControl3D& object, bool value) const { SetSelected(document_, object, value); }
  // The project's objects of a kind, in list order.
  std::vector<TZeControl3D*> ObjectsOf(TSelKind kind) const;

private:
  static std::size_t Index(TSelKind kind) { return static_cast<std::size_t>(kind); }
  void Heard(const TChange& change);
  // The first member the counts leave out: the members counted last when
  // objects were only appended since, the first otherwise.
  int FirstNotCounted() const;
  // The summary's text and the commands that follow the counts;
  // `whenChanged`: the status bar written only when the text changed.
  void ShowSummary(bool whenChanged);
  // The list emptied and the flags of the kinds `unflag` cleared, then
  // `members` flagged and listed, all heard as one change; then shown.
  void Select(std::span<TZeControl3D* const> members, std::span<const TSelKind> unflag);
  // A select command: the listed kinds unselected, then the others selected
  // in order, under the hour-glass.
  void Command(std::initializer_list<TSelKind> unselect, std::initializer_list<TSelKind> select);
  void Enable(std::string_view command, bool enabled) const { commands_.Enable(command, enabled); }

  TProjectDocument& document_;
  ICommandStates& commands_;
  ISelectionView* view_ = nullptr;
  TSubscription listening_;
  // The list's revision the editors last showed.
  std::uint64_t shown_ = 0;
  // The list as the counts last saw it: its cuts and its length.
  struct TCounted {
    std::uint64_t Cuts = 0;
    int Count = 0;
  };
  TCounted counted_;
  std::array<int, 6> counts_{};
  TBoundingBox bounding_;
  std::string summary_;
};

}  // namespace lumira
