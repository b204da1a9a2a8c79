/*
 * Runs the four mouse placement tools. Each move handler ray-casts against the sender, builds a
 * placement from the builders' model and the host's drop info, and shows a preview; each press
 * handler does the same and asks the builders to create the object. tool_ gates every handler, and
 * the outline collects zone points until a press closes it. A cabinet or ornament that was made
 * becomes the sole selection and advances the incremental count in InsertOffset. host_ and
 * builders_ are used directly, so SetHosts must run before Start or any handler.
 */
#include "viewport_tools/placement_tools.h"

namespace lumira {
namespace {

// This is the cursor handed to SetCursor while a tool runs; EndInsertionInViewPort3D puts
// crDefault back.
constexpr TCursor kPlacingCursor = 2;

}  // namespace

TPlacementTools::TPlacementTools() {
  // The outline calls this when a drawn outline is finished. The lambda reads builders_ only when
  // it runs, so SetHosts may follow construction.
  outline_.SetFinish([this](const std::vector<TPoint3D>& points, const TPoint3D& rotation) {
    builders_->FinishDrawnSurface(points, rotation);
  });
}

void TPlacementTools::Start(TPlacementTool tool) {
  // Ending first clears the old tool's cursor, previews, outline and hit-test switches, so
  // starting one tool over another carries nothing over.
  EndInsertionInViewPort3D();
  tool_ = tool;
  if (tool == TPlacementTool::SurfacePoint) outline_.Start();
  // Only the current view's input plane takes hits, so a press on empty space lands on that plane.
  host_->SetInputAxisAcordingViews();
  host_->SetCursor(kPlacingCursor, false);
}

void TPlacementTools::EndInsertionInViewPort3D() {
  host_->SetCursor(crDefault, true);
  builders_->HidePreviews();
  // This test must come before tool_ is cleared below; after the reset, the outline would never be
  // ended.
  if (tool_ == TPlacementTool::SurfacePoint) outline_.End();
  tool_ = TPlacementTool::None;
  // Turns zone hit testing back on and input-plane hit testing off.
  host_->SetZonesHitTest(true);
  host_->SetInputAxesHitTest(false);
  host_->Repaint();
}

std::optional<TPoint3D> TPlacementTools::HitOf(TControl3D& sender, const TVector3D& rayPos, const TVector3D& rayDir) {
  TPoint3D hit;
  // The hit is in the same coordinates as the ray. A miss gives none, and every caller then does
  // nothing.
  if (!sender.RayCastIntersect(rayPos.ToPoint3D(), rayDir.ToPoint3D(), hit)) return std::nullopt;
  return hit;
}

void TPlacementTools::Made(TZeControl3D* made) {
  // A builder may make nothing (a model without its template mesh).
  if (made == nullptr) return;
  host_->SelectOnly(*made);
  // The count advances only for an object actually made, so a null build leaves the next turn
  // angle unchanged.
  InsertOffset.Placed();
}

// --- cabinet ------------------------------------------------------------------

std::optional<TPlacement> TPlacementTools::CabinetAt(TControl3D& sender, const TPoint3D& hit, TPoint3D& origin) const {
  const std::optional<TModelToPlace> model = builders_->CabinetModel();
  if (!model) return std::nullopt;
  // origin is an out value; the move handler passes it to the preview beside the placement.
  origin = model->Origin;
  const TDropInfo drop = host_->Resolve(sender);
  // The base is passed only when the host found one; without it, PlaceCabinet treats a CabinetMesh
  // like a plane drop with the panel turn.
  const TStackBase* base = drop.Base ? &*drop.Base : nullptr;
  return PlaceCabinet(model->Size, model->Origin, drop.Target, hit, base, Turn());
}

void TPlacementTools::InsertingCabinetOnMouseMove(TControl3D& sender, const TVector3D& rayPos, const TVector3D& rayDir) {
  if (tool_ != TPlacementTool::Cabinet) return;
  host_->SetCursor(kPlacingCursor, false);
  const std::optional<TPoint3D> hit = HitOf(sender, rayPos, rayDir);
  TPoint3D origin;
  if (!hit) return;
  // A missing cabinet model shows no new preview and leaves any earlier one as it was.
  if (const std::optional<TPlacement> at = CabinetAt(sender, *hit, origin)) builders_->ShowCabinetPreview(*at, origin);
}

void TPlacementTools::InsertingCabinetOnMouseDown(TControl3D& sender, TMouseButton button, const TVector3D& rayPos,
                                                  const TVector3D& rayDir) {
  if (!Pressing(TPlacementTool::Cabinet, button)) return;
  host_->SetCursor(kPlacingCursor, true);
  const std::optional<TPoint3D> hit = HitOf(sender, rayPos, rayDir);
  TPoint3D origin;
  if (!hit) return;
  const std::optional<TPlacement> at = CabinetAt(sender, *hit, origin);
  // Made ignores a null result, so a failed build neither selects nor counts.
  if (at) Made(builders_->CreateCabinet(*at));
}

// --- microphone ---------------------------------------------------------------

void TPlacementTools::InsertingMicOnMouseMove(TControl3D& sender, const TVector3D& rayPos, const TVector3D& rayDir) {
  if (tool_ != TPlacementTool::Mic) return;
  host_->SetCursor(kPlacingCursor, false);
  if (const std::optional<TPoint3D> hit = HitOf(sender, rayPos, rayDir)) builders_->ShowMicPreview(*hit);
}

void TPlacementTools::InsertingMicOnMouseDown(TControl3D& sender, TMouseButton button, const TVector3D& rayPos,
                                              const TVector3D& rayDir) {
  if (!Pressing(TPlacementTool::Mic, button)) return;
  host_->SetCursor(kPlacingCursor, false);
  // A microphone goes at the raw hit, with no turn or lift, and bypasses Made. It changes neither
  // the selection nor the incremental count.
  if (const std::optional<TPoint3D> hit = HitOf(sender, rayPos, rayDir)) builders_->CreateMeasurePoint(*hit);
}

// --- ornament -----------------------------------------------------------------

std::optional<TPlacement> TPlacementTools::OrnamentAt(TControl3D& sender, const TPoint3D& hit,
                                                      TPoint3D& origin) const {
  const std::optional<TModelToPlace> model = builders_->OrnamentModel();
  if (!model) return std::nullopt;
  origin = model->Origin;
  return PlaceOrnament(model->Origin, hit, host_->Resolve(sender).ZoneListenLevel, Turn());
}

void TPlacementTools::InsertingOrnamentOnMouseMove(TControl3D& sender, const TVector3D& rayPos,
                                                   const TVector3D& rayDir) {
  if (tool_ != TPlacementTool::Ornament) return;
  host_->SetCursor(kPlacingCursor, false);
  const std::optional<TPoint3D> hit = HitOf(sender, rayPos, rayDir);
  TPoint3D origin;
  if (!hit) return;
  if (const std::optional<TPlacement> at = OrnamentAt(sender, *hit, origin))
    builders_->ShowOrnamentPreview(*at, origin);
}

void TPlacementTools::InsertingOrnamentOnMouseDown(TControl3D& sender, TMouseButton button, const TVector3D& rayPos,
                                                   const TVector3D& rayDir) {
  if (!Pressing(TPlacementTool::Ornament, button)) return;
  host_->SetCursor(kPlacingCursor, true);
  // A refusal returns before the picker is brought to the front.
  if (!host_->CheckIfAddingOnInvisibleLayer()) return;
  const std::optional<TPoint3D> hit = HitOf(sender, rayPos, rayDir);
  TPoint3D origin;
  // A miss or a missing ornament model gives no placement, but the picker still comes to the front
  // below.
  const std::optional<TPlacement> at = hit ? OrnamentAt(sender, *hit, origin) : std::nullopt;
  if (at) {
    // Previews are hidden before the ornament is created; the cabinet press does not hide them.
    builders_->HidePreviews();
    Made(builders_->CreateOrnament(*at));
  }
  host_->BringPickerToFront();
}

// --- outline ------------------------------------------------------------------

void TPlacementTools::InsertingSurfacePointOnMouseMove(TControl3D& sender, const TVector3D& rayPos,
                                                       const TVector3D& rayDir) {
  if (tool_ != TPlacementTool::SurfacePoint) return;
  host_->SetCursor(kPlacingCursor, false);
  const std::optional<TPoint3D> hit = HitOf(sender, rayPos, rayDir);
  if (!hit) return;
  // The zoom factor goes with the point, then the view repaints to show the moving outline.
  outline_.Move(*hit, host_->CoefMultZoom());
  host_->Repaint();
}

void TPlacementTools::InsertingSurfacePointOnMouseDown(TControl3D& sender, TMouseButton button,
                                                       const TVector3D& rayPos, const TVector3D& rayDir) {
  if (!Pressing(TPlacementTool::SurfacePoint, button)) return;
  host_->SetCursor(kPlacingCursor, false);
  const std::optional<TPoint3D> hit = HitOf(sender, rayPos, rayDir);
  if (!hit) return;
  const TDropInfo drop = host_->Resolve(sender);
  // The outline gets the zone's angles only when the press is on a zone surface; otherwise it gets
  // null.
  const TPoint3D* rotation = drop.ZoneRotation ? &*drop.ZoneRotation : nullptr;
  // Press returns true when this press closes the outline; the sender's tag string goes with the
  // point.
  if (outline_.Press(*hit, rotation, sender.TagString())) {
    // Closed on its first point: the zone exists, the tool ends.
    tool_ = TPlacementTool::None;
    EndInsertionInViewPort3D();
    return;
  }
  // Repaints to show the point just added.
  host_->Repaint();
}

}  // namespace lumira
