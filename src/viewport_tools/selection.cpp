#include "viewport_tools/selection.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "model/acoustic_project.h"
#include "model/cab_array.h"
#include "model/cabinet.h"
#include "model/cluster.h"
#include "model/mapping_zone.h"
#include "model/ornament.h"
#include "scene/smart_cursor.h"

namespace lumira {
namespace {

// Flat or inverted within this on any axis: no volume to add.
constexpr float kFlat = 0.0001f;

bool HasVolume(const TBoundingBox& box) {
  const TPoint3D size = box.Size();
  return size.X > kFlat && size.Y > kFlat && size.Z > kFlat;
}

TBoundingBox Unite(const TBoundingBox& a, const TBoundingBox& b) {
  if (!HasVolume(b)) return a;
  if (!HasVolume(a)) return b;
  return {{std::min(a.Min.X, b.Min.X), std::min(a.Min.Y, b.Min.Y), std::min(a.Min.Z, b.Min.Z)},
          {std::max(a.Max.X, b.Max.X), std::max(a.Max.Y, b.Max.Y), std::max(a.Max.Z, b.Max.Z)}};
}

template <typename List>
void Collect(const List& list, std::vector<TZeControl3D*>& out) {
  for (const auto& object : list) out.push_back(dynamic_cast<TZeControl3D*>(object.get()));
}

// The summary's piece for a kind: ", n Cabinets".
void AddCount(std::string& text, int count, const char* what) {
  if (count > 0) text += ", " + std::to_string(count) + what;
}

// Every kind a selection holds, in the order an unselect clears them.
constexpr TSelKind kAllKinds[] = {TSelKind::Array,    TSelKind::SingleCabinet, TSelKind::Zone,
                                  TSelKind::Ornament, TSelKind::Cluster,       TSelKind::Beam};

constexpr const char* kSelectionActions[] = {"DeleteAction",          "DuplicateOffsetAction",
                                             "DuplicateSymXAction",   "DuplicateSymYAction",
                                             "CreateAndAssignLayerAction", "ApplyOfssetAction",
                                             "OnCabinetsAction",      "OffCabinetsAction"};

}  // namespace

TSelection::TSelection(TProjectDocument& document, ICommandStates& commands)
    : document_(document), commands_(commands) {
  listening_ = document_.SubscribeKind(TChangeKind::ListChanged, [this](const TChange& change) { Heard(change); });
}

// Held changes of several lists come as one: the selection shown, or else
// the summary of the copies.
void TSelection::Heard(const TChange& change) {
  const bool selection = (change.Fields & ListBit::SelectedObjList) != 0;
  if (selection) SelectionNotify();
  if (view_ == nullptr) return;
  if (selection && IsSelectionChanged()) {
    UpdateAllSelection();
  } else if ((change.Fields & ListBit::CopyObjList) != 0) {
    ShowSummary(true);
  }
}

// Whatever fills or empties the list (a delete, a removed object, a new
// project), the commands that act on members are enabled exactly while
// there is one.
void TSelection::SelectionNotify() {
  const bool members = !SelectedObjList().Empty();
  EnableSelectionActions(members);
  Enable("LockSelAction", members);
  Enable("CopyAction", members);
}

std::vector<TZeControl3D*> TSelection::ObjectsOf(TSelKind kind) const {
  const TAcousticProject& p = document_.Project();
  std::vector<TZeControl3D*> all;
  switch (kind) {
    case TSelKind::SingleCabinet: Collect(p.Cabinets, all); break;
    case TSelKind::Array: Collect(p.CabArrays, all); break;
    case TSelKind::Cluster: Collect(p.Clusters, all); break;
    case TSelKind::Beam: Collect(p.Beams, all); break;
    case TSelKind::Zone: Collect(p.MappingZones, all); break;
    case TSelKind::Ornament: Collect(p.Ornaments, all); break;
    case TSelKind::None: break;
  }
  std::erase(all, nullptr);
  return all;
}

// --- refreshes ------------------------------------------------------------------

void TSelection::UpdateAllSelection() {
  if (view_ == nullptr || !IsSelectionChanged()) return;
  const int from = FirstNotCounted();
  ShowSelectionOptionsMenu(from);
  CalcSelectionBounding(from);
  ShowSelectionForEdition(from);
}

int TSelection::FirstNotCounted() const {
  const TWorkingList<TZeControl3D>& list = SelectedObjList();
  return list.Cuts() == counted_.Cuts && counted_.Count <= list.Count() ? counted_.Count : 0;
}

void TSelection::CountSelectedByType(int startID) {
  const TWorkingList<TZeControl3D>& list = SelectedObjList();
  if (startID <= 0) counts_.fill(0);
  if (startID < 0) {
    counted_ = {list.Cuts(), 0};
    return;
  }
  bool zones = false;
  for (int i = startID; i < list.Count(); ++i) {
    const TSelKind kind = SelKindOf(*list.At(i));
    if (kind == TSelKind::None) continue;
    ++counts_[Index(kind)];
    zones = zones || kind == TSelKind::Zone;
  }
  counted_ = {list.Cuts(), list.Count()};
  // The distribution covers every selected zone: shown once, not per zone,
  // and once per bulk edit that selects them one by one (a paste, a
  // duplication).
  if (zones) document_.Once(&counts_, [this] { view_->ShowDistribution(); });
}

void TSelection::EnableSelectionActions(bool enable) {
  for (const char* command : kSelectionActions) Enable(command, enable);
}

void TSelection::ShowSelectionOptionsMenu(int startID) {
  CountSelectedByType(startID);
  ShowSummary(false);
}

// The count of objects copied leads the summary; it follows the copy list
// whatever empties it (a delete, a layer deleted, a new project), so the
// status never offers objects that are gone. `whenChanged`: shown only when
// the summary changed, another word on the status bar staying otherwise.
void TSelection::ShowSummary(bool whenChanged) {
  std::string text;
  const int copied = document_.CopyObjList().Count();
  if (copied > 0) text = std::to_string(copied) + " Objects Copied.    ";
  const int members = SelectedObjList().Count();
  SelectionNotify();
  if (members == 0) {
    commands_.SetTag("DuplicateOffsetAction", 1);
    for (const char* command : {"UnlockSelAction", "MoveToLayerAction", "MoveToLayerMenuItem", "MoveToLayerMenuMain"})
      Enable(command, false);
  } else {
    text += std::to_string(members) + " Objects Selected";
    if (!document_.LockedList().Empty()) Enable("UnlockSelAction", true);
    const bool layers = document_.Layers().Count() > 1;
    Enable("MoveToLayerAction", layers);
    Enable("MoveToLayerMenuItem", layers);
    Enable("MoveToLayerMenuMain", layers);
  }
  const int sources = NCabinetsSelected() + NArraysSelected() + NClustersSelected() + NBeamsSelected();
  Enable("AssignDSPProcessAction", sources >= 1);
  Enable("CreateAndAssigNewDSPProcessAction", sources >= 1);
  // One line array, cluster or column is already a system of several
  // cabinets; a lone single cabinet is not.
  const int groups = NArraysSelected() + NClustersSelected() + NBeamsSelected();
  Enable("SaveSoundSystemAction", sources >= 2 || groups >= 1);
  if (NCabinetsSelected() >= 1) {
    Enable("DeleteCabsAction", true);
    Enable("DelCabsMenuItem", true);
  }
  AddCount(text, NCabinetsSelected(), " Cabinets");
  AddCount(text, NZonesSelected(), " Zones");
  if (NArraysSelected() >= 1)
    for (const char* command : {"ShowMechanicalItem", "DuplicateArraySymYB", "AutoSplashMenuItem",
                                "ArrayProcessingMenuItem"})
      Enable(command, true);
  AddCount(text, NArraysSelected(), " Arrays");
  AddCount(text, NOrnasSelected(), " Ornaments");
  Enable("ExplodeClusterAction", NClustersSelected() >= 1);
  AddCount(text, NClustersSelected(), " Clusters");
  AddCount(text, NBeamsSelected(), " Beam Steerings");
  if (whenChanged && text == summary_) return;
  summary_ = std::move(text);
  view_->StatusText(summary_);
}

void TSelection::CalcSelectionBounding(int startID) {
  const TWorkingList<TZeControl3D>& list = SelectedObjList();
  if (list.Empty() && startID == -1) {
    bounding_ = {};
    return;
  }
  if (!list.Empty() && startID == 0) bounding_ = {};
  for (int i = std::max(startID, 0); i < list.Count(); ++i) bounding_ = Unite(bounding_, SelectionBoundsOf(*list.At(i)));
  view_->CenterCamerasOnSelection(bounding_);
}

void TSelection::ShowSelectionForEdition(int startID) {
  view_->ShowForEdition(startID);
  if (startID == -1) return;  // the mark stays
  shown_ = SelectedObjList().Revision();
}

// --- select and unselect ----------------------------------------------------------

void TSelection::Append(TZeControl3D& object) {
  Flag(object, true);
  SelectedObjList().Add(&object);
}

void TSelection::SelectAll(TSelKind kind) {
  const std::vector<TZeControl3D*> members = ObjectsOf(kind);
  document_.Held([&] {
    for (TZeControl3D* member : members) Flag(*member, true);
    SelectedObjList().Add(members);
  });
}

void TSelection::UnselectAll(TSelKind kind) {
  for (TZeControl3D* object : ObjectsOf(kind)) Flag(*object, false);
}

void TSelection::UnSelectAllObjects() { SelectOnly({}); }

void TSelection::Select(std::span<TZeControl3D* const> members, std::span<const TSelKind> unflag) {
  {
    // The flags' and the list's changes go out together, each list
    // hearing the selection change once.
    const TProjectDocument::TChangeHold hold = document_.HoldChanges();
    SelectedObjList().Clear();
    for (TSelKind kind : unflag) UnselectAll(kind);
    for (TZeControl3D* member : members) Flag(*member, true);
    SelectedObjList().Add(members);
  }
  UpdateAllSelection();
}

// Without a zone selected, the distribution of every zone (as after the
// selection emptied).
void TSelection::SelectOnly(std::span<TZeControl3D* const> members) {
  Select(members, kAllKinds);
  if (NZonesSelected() == 0) view_->ShowDistribution();
}

// --- commands ---------------------------------------------------------------------

void TSelection::Command(std::initializer_list<TSelKind> unselect, std::initializer_list<TSelKind> select) {
  const ISmartCursorRef busy = TSmartCursor::HourGlass();
  std::vector<TZeControl3D*> members;
  for (TSelKind kind : select) std::ranges::copy(ObjectsOf(kind), std::back_inserter(members));
  Select(members, unselect);
  TSmartCursor::Default();
}

using K = TSelKind;

void TSelection::SelectAllAction() {
  Command({}, {K::SingleCabinet, K::Array, K::Zone, K::Ornament, K::Cluster, K::Beam});
}
void TSelection::SelectAllCabsAction() {
  Command({K::Zone, K::Ornament}, {K::SingleCabinet, K::Array, K::Cluster, K::Beam});
}
void TSelection::SelectLineArrayAction() {
  Command({K::SingleCabinet, K::Zone, K::Ornament, K::Cluster, K::Beam}, {K::Array});
}
void TSelection::SelectSingleCabsAction() {
  Command({K::Array, K::Zone, K::Ornament, K::Cluster, K::Beam}, {K::SingleCabinet});
}
void TSelection::SelectZonesAction() {
  Command({K::Array, K::SingleCabinet, K::Ornament, K::Cluster, K::Beam}, {K::Zone});
}
void TSelection::SelectOrnasAction() {
  Command({K::Array, K::SingleCabinet, K::Zone, K::Cluster, K::Beam}, {K::Ornament});
}
void TSelection::SelectVenueAction() {
  Command({K::Array, K::SingleCabinet, K::Cluster, K::Beam}, {K::Zone, K::Ornament});
}

void TSelection::SelectAllHiddenActionExecute() {
  std::vector<TZeControl3D*> hidden;
  for (TSelKind kind : {K::SingleCabinet, K::Array, K::Zone, K::Ornament, K::Cluster, K::Beam}) {
    for (TZeControl3D* object : ObjectsOf(kind)) {
      const TControl3D* shown = GraphicalObjectOf(*object);
      if (shown == nullptr || !shown->Visible()) hidden.push_back(object);
    }
  }
  SelectOnly(hidden);
}

void TSelection::SelectAllLockedActionExecute() {
  const std::vector<TZeControl3D*> locked = document_.LockedList().Snapshot();
  SelectOnly(locked);
}

// --- click selection -----------------------------------------------------------------

void TSelection::SelectByClick(TZeControl3D& object, TMouseButton button, TShiftState shift) {
  const bool left = button == TMouseButton::mbLeft || (shift & TShift::ssLeft) != 0;
  const bool right = button == TMouseButton::mbRight || (shift & TShift::ssRight) != 0;
  const bool zone = SelKindOf(object) == TSelKind::Zone;
  if ((shift & TShift::ssCtrl) != 0) {
    if (left) {
      if (IsSelected(object)) {
        Flag(object, false);
        SelectedObjList().Remove(&object);
      } else {
        Append(object);
      }
    }
    if (right && !IsSelected(object)) Append(object);
    return;
  }
  if (!left || ((shift & TShift::ssShift) != 0 && IsSelected(object))) return;
  if (IsSelected(object)) {
    if (zone) view_->ShowDistribution();
    // The rest stays selected; the object becomes the last member, heard
    // as one change.
    document_.Held([&] {
      SelectedObjList().Remove(&object);
      SelectedObjList().Add(&object);
    });
  } else {
    UnSelectAllObjects();
    Append(object);
  }
  if (zone || SelKindOf(object) == TSelKind::Ornament) view_->ListSelectedVenueObjects();
}

}  // namespace lumira
