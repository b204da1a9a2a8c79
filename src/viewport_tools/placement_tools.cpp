#include "viewport_tools/placement_tools.h"

namespace lumira {
namespace {

constexpr TCursor kPlacingCursor = 2;

template <typename F, typename... A>
void Call(const F& hook, A&&... args) {
  if (hook) hook(std::forward<A>(args)...);
}

}  // namespace

TPlacementTools::TPlacementTools() {
  outline_.SetFinish([this](const std::vector<TPoint3D>& points, const TPoint3D& rotation) {
    Call(hooks_.FinishDrawnSurface, points, rotation);
  });
}

void TPlacementTools::Start(TPlacementTool tool) {
  EndInsertionInViewPort3D();
  tool_ = tool;
  if (tool == TPlacementTool::SurfacePoint) outline_.Start();
  Call(hooks_.SetInputAxisAcordingViews);
}

void TPlacementTools::EndInsertionInViewPort3D() {
  Cursor(crDefault, true);
  Call(hooks_.HidePreviews);
  if (tool_ == TPlacementTool::SurfacePoint) outline_.End();
  tool_ = TPlacementTool::None;
  Call(hooks_.SetZonesHitTest, true);
  Call(hooks_.SetInputAxesHitTest, false);
  Repaint();
}

std::optional<TPoint3D> TPlacementTools::HitOf(TControl3D& sender, const TVector3D& rayPos, const TVector3D& rayDir) {
  TPoint3D hit;
  if (!sender.RayCastIntersect(rayPos.ToPoint3D(), rayDir.ToPoint3D(), hit)) return std::nullopt;
  return hit;
}

TDropInfo TPlacementTools::Resolve(TControl3D& sender) const { return hooks_.Resolve ? hooks_.Resolve(sender) : TDropInfo{}; }

void TPlacementTools::Cursor(TCursor cursor, bool planesToo) const { Call(hooks_.SetCursor, cursor, planesToo); }

void TPlacementTools::Repaint() const { Call(hooks_.Repaint); }

void TPlacementTools::Made(TZeControl3D* made) {
  // A builder may make nothing (a model without its template mesh).
  if (made == nullptr) return;
  Call(hooks_.SelectOnly, *made);
  if (Incremental) ++IncrementalCount;
}

// --- cabinet ------------------------------------------------------------------

std::optional<TPlacement> TPlacementTools::CabinetAt(TControl3D& sender, const TPoint3D& hit, TPoint3D& origin) const {
  const std::optional<TModelToPlace> model = hooks_.CabinetModel ? hooks_.CabinetModel() : std::nullopt;
  if (!model) return std::nullopt;
  origin = model->Origin;
  const TDropInfo drop = Resolve(sender);
  const TStackBase* base = drop.Base ? &*drop.Base : nullptr;
  return PlaceCabinet(model->Size, model->Origin, drop.Target, hit, base, Turn());
}

void TPlacementTools::InsertingCabinetOnMouseMove(TControl3D& sender, const TVector3D& rayPos, const TVector3D& rayDir) {
  if (tool_ != TPlacementTool::Cabinet) return;
  Cursor(kPlacingCursor, false);
  const std::optional<TPoint3D> hit = HitOf(sender, rayPos, rayDir);
  TPoint3D origin;
  if (!hit) return;
  if (const std::optional<TPlacement> at = CabinetAt(sender, *hit, origin)) Call(hooks_.ShowCabinetPreview, *at, origin);
}

void TPlacementTools::InsertingCabinetOnMouseDown(TControl3D& sender, TMouseButton button, const TVector3D& rayPos,
                                                  const TVector3D& rayDir) {
  if (!Pressing(TPlacementTool::Cabinet, button)) return;
  Cursor(kPlacingCursor, true);
  const std::optional<TPoint3D> hit = HitOf(sender, rayPos, rayDir);
  TPoint3D origin;
  if (!hit) return;
  const std::optional<TPlacement> at = CabinetAt(sender, *hit, origin);
  if (!at || !hooks_.CreateCabinet) return;
  Made(hooks_.CreateCabinet(*at));
}

// --- microphone ---------------------------------------------------------------

void TPlacementTools::InsertingMicOnMouseMove(TControl3D& sender, const TVector3D& rayPos, const TVector3D& rayDir) {
  if (tool_ != TPlacementTool::Mic) return;
  Cursor(kPlacingCursor, false);
  if (const std::optional<TPoint3D> hit = HitOf(sender, rayPos, rayDir)) Call(hooks_.ShowMicPreview, *hit);
}

void TPlacementTools::InsertingMicOnMouseDown(TControl3D& sender, TMouseButton button, const TVector3D& rayPos,
                                              const TVector3D& rayDir) {
  if (!Pressing(TPlacementTool::Mic, button)) return;
  Cursor(kPlacingCursor, false);
  if (const std::optional<TPoint3D> hit = HitOf(sender, rayPos, rayDir)) Call(hooks_.CreateMeasurePoint, *hit);
}

// --- ornament -----------------------------------------------------------------

std::optional<TPlacement> TPlacementTools::OrnamentAt(TControl3D& sender, const TPoint3D& hit,
                                                      TPoint3D& origin) const {
  const std::optional<TModelToPlace> model = hooks_.OrnamentModel ? hooks_.OrnamentModel() : std::nullopt;
  if (!model) return std::nullopt;
  origin = model->Origin;
  return PlaceOrnament(model->Origin, hit, Resolve(sender).ZoneListenLevel, Turn());
}

void TPlacementTools::InsertingOrnamentOnMouseMove(TControl3D& sender, const TVector3D& rayPos,
                                                   const TVector3D& rayDir) {
  if (tool_ != TPlacementTool::Ornament) return;
  Cursor(kPlacingCursor, false);
  const std::optional<TPoint3D> hit = HitOf(sender, rayPos, rayDir);
  TPoint3D origin;
  if (!hit) return;
  if (const std::optional<TPlacement> at = OrnamentAt(sender, *hit, origin))
    Call(hooks_.ShowOrnamentPreview, *at, origin);
}

void TPlacementTools::InsertingOrnamentOnMouseDown(TControl3D& sender, TMouseButton button, const TVector3D& rayPos,
                                                   const TVector3D& rayDir) {
  if (!Pressing(TPlacementTool::Ornament, button)) return;
  Cursor(kPlacingCursor, true);
  if (hooks_.CheckIfAddingOnInvisibleLayer && !hooks_.CheckIfAddingOnInvisibleLayer()) return;
  const std::optional<TPoint3D> hit = HitOf(sender, rayPos, rayDir);
  TPoint3D origin;
  const std::optional<TPlacement> at = hit ? OrnamentAt(sender, *hit, origin) : std::nullopt;
  if (at && hooks_.CreateOrnament) {
    Call(hooks_.HidePreviews);
    Made(hooks_.CreateOrnament(*at));
  }
  Call(hooks_.BringPickerToFront);
}

// --- outline ------------------------------------------------------------------

void TPlacementTools::InsertingSurfacePointOnMouseMove(TControl3D& sender, const TVector3D& rayPos,
                                                       const TVector3D& rayDir) {
  if (tool_ != TPlacementTool::SurfacePoint) return;
  Cursor(kPlacingCursor, false);
  const std::optional<TPoint3D> hit = HitOf(sender, rayPos, rayDir);
  if (!hit) return;
  outline_.Move(*hit, hooks_.CoefMultZoom ? hooks_.CoefMultZoom() : 0.0);
  Repaint();
}

void TPlacementTools::InsertingSurfacePointOnMouseDown(TControl3D& sender, TMouseButton button,
                                                       const TVector3D& rayPos, const TVector3D& rayDir) {
  if (!Pressing(TPlacementTool::SurfacePoint, button)) return;
  Cursor(kPlacingCursor, false);
  const std::optional<TPoint3D> hit = HitOf(sender, rayPos, rayDir);
  if (!hit) return;
  const TDropInfo drop = Resolve(sender);
  const TPoint3D* rotation = drop.ZoneRotation ? &*drop.ZoneRotation : nullptr;
  if (outline_.Press(*hit, rotation, sender.TagString())) {
    // Closed on its first point: the zone exists, the tool ends.
    tool_ = TPlacementTool::None;
    EndInsertionInViewPort3D();
    return;
  }
  Repaint();
}

}  // namespace lumira
