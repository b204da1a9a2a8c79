/*
 * Drives the flat views' rubber band. Start opens it and holds the document's changes, Move
 * stretches its far corner and runs a selection pass, and End runs a last pass, empties the box
 * and releases the hold. Each pass works out the selection afresh by testing each visible object's
 * reference point against the box, so an object the band leaves is unselected again.
 */
#include "viewport_tools/area_selection.h"

#include "model/cabinet.h"

namespace lumira {
namespace {

// How far the band reaches along the viewing direction, each way.
constexpr float kBandReach = 900.0f;

// True only when every flag of `flags` is set; further keys or buttons held do not stop it.
bool Held(TShiftState shift, TShiftState flags) { return (shift & flags) == flags; }
constexpr TShiftState kBandKeys = TShift::ssLeft | TShift::ssCtrl | TShift::ssShift;

bool InHalfOpen(double low, double value, double high) { return low <= value && value < high; }

}  // namespace

bool IsPointInBox(const TBoundingBox& box, const TPoint3D& p) {
  return InHalfOpen(box.Min.X, p.X, box.Max.X) && InHalfOpen(box.Min.Y, p.Y, box.Max.Y) &&
         InHalfOpen(box.Min.Z, p.Z, box.Max.Z);
}

TPoint3D AreaReferencePoint(const TZeControl3D& object) {
  const TPoint3D& p = object.Position();
  // A zone is tested with its Y negated, for example a zone at (2, 5, 1) is tested at (2, -5, 1).
  return SelKindOf(object) == TSelKind::Zone ? TPoint3D(p.X, -p.Y, p.Z) : p;
}

TAreaSelection::TAreaSelection(TProjectDocument& document, TSelection& selection, IAreaSelectionHost& host)
    : document_(document), selection_(selection), host_(host) {}

bool TAreaSelection::Start(TShiftState shift, bool placing, TViewType view, const TPoint3D& pressPoint,
                           const TMatrix3D& rotationView) {
  if (!Held(shift, kBandKeys) || placing || view == TViewType::zeaThreeDView) return false;
  active_ = true;
  hold_.emplace(document_.HoldChanges());
  // The first corner is set back 900 along the view's depth, turned by rotationView, and the
  // second starts on it, so the box is empty until the pointer moves.
  box_.SetFirstPoint(pressPoint + TPoint3D(0, 0, -kBandReach) * rotationView);
  box_.SetSecondPoint(box_.FirstPoint());
  return true;
}

void TAreaSelection::Move(TShiftState shift, TViewType view, const TPoint3D& mousePoint,
                          const TMatrix3D& rotationView) {
  if (!active_ || !Held(shift, kBandKeys)) return;
  // In the 3D view the corner stays where it was, but the pass and the repaint still run.
  if (view != TViewType::zeaThreeDView) box_.SetSecondPoint(mousePoint + TPoint3D(0, 0, kBandReach) * rotationView);
  SelectObjectsInArea(box_.Bounding);
  host_.Repaint();
}

bool TAreaSelection::End() {
  if (!active_) return false;
  SelectObjectsInArea(box_.Bounding);
  box_.SetFirstPoint({});
  box_.SetSecondPoint({});
  active_ = false;
  hold_.reset();
  host_.Repaint();
  return true;
}

// Each move of the band may take in or leave out thousands of objects:
// the list is heard changing once per move, not once per object.
void TAreaSelection::SelectObjectsInArea(const TBoundingBox& box) {
  const TProjectDocument::TChangeHold hold = document_.HoldChanges();
  for (TSelKind kind : {TSelKind::SingleCabinet, TSelKind::Array, TSelKind::Zone, TSelKind::Ornament,
                        TSelKind::Cluster, TSelKind::Beam})
    for (TZeControl3D* object : selection_.ObjectsOf(kind))
      if (object->Visible()) Agree(*object, box);
}

void TAreaSelection::Agree(TZeControl3D& object, const TBoundingBox& box) {
  TWorkingList<TZeControl3D>& list = selection_.SelectedObjList();
  if (!IsPointInBox(box, AreaReferencePoint(object))) {
    list.Remove(&object);
    selection_.Flag(object, false);
    return;
  }
  // Already selected, so it is neither added again nor scrolled to again.
  if (list.Contains(&object)) return;
  list.Add(&object);
  selection_.Flag(object, true);
  if (SelKindOf(object) == TSelKind::SingleCabinet) host_.ScrollToCabinetRow(static_cast<TCabinet&>(object));
}

}  // namespace lumira
