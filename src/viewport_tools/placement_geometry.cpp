/*
 * Computes where a cabinet or ornament placed with the mouse lands and how it is turned, both in
 * degrees, from the ray-cast hit and the model's origin centre. Positions are the hit (or a base
 * cabinet's position) minus the origin, plus a lift. A cabinet on a plane is shifted by -Height/2
 * on Y, while one on a zone surface is not shifted. A cabinet dropped on another cabinet gets an
 * offset computed against that cabinet's face, which is turned back by that cabinet's angles. An
 * ornament is lifted by the zone's listening level, and both otherwise take the panel's turn.
 */
#include "viewport_tools/placement_geometry.h"

#include <cmath>
#include <numbers>

#include "platform/scene3d/matrix3d.h"

namespace lumira {
namespace {

// Converts degrees to radians and narrows the result to float for the matrix builders; for
// example, 90 gives about 1.5708.
float Rad(double degrees) { return static_cast<float>(degrees * std::numbers::pi / 180.0); }

// Row vector times RotZ(z) x RotY(y) x RotX(x), degrees.
TPoint3D Turn(const TPoint3D& p, double z, double y, double x) {
  // With a row vector on the left, the Z rotation acts first, then Y, then X, so reordering the
  // product changes the result.
  return p * (TMatrix3D::CreateRotationZ(Rad(z)) * TMatrix3D::CreateRotationY(Rad(y)) *
              TMatrix3D::CreateRotationX(Rad(x)));
}

TPoint3D Point(double x, double y, double z) {
  return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
}

// The offset of a new cabinet against the face of `base` under `hit`, in
// the base's frame.
TPoint3D StackOffset(const TBoxSize& model, const TStackBase& base, const TPoint3D& hit) {
  // The hit is turned with the base's Y angle negated before it is compared with the base position
  // along Y and Z.
  const TPoint3D p = Turn(hit, base.RotZ, -base.RotY, base.RotX);
  const double dY = base.Position.Y - p.Y;
  const double dZ = base.Position.Z - p.Z;
  // Height and depth swap when the base is not in its default placement, so s and t give the
  // base's extent along the axis being stacked on.
  const double s = base.DefaultPlacement ? base.Model.Height : base.Model.Depth;
  const double t = base.DefaultPlacement ? base.Model.Depth : base.Model.Height;
  // Centres the new cabinet across the width difference; a 1.2 wide model on a 0.8 wide base gives
  // x = -0.2.
  const double x = (model.Width - base.Model.Width) * -0.5;
  // The axis with the larger gap wins, and the sign of dY picks the side; model height 0.5, s 0.4
  // and dY 0.3 give y = -0.45. A tie, including both zero, goes to the Z branch.
  if (std::abs(dY) > std::abs(dZ)) return Point(x, (model.Height + s) * (dY > 0 ? -0.5 : 0.5), 0.0);
  // Stacking along Z aligns the two heights and sets the cabinets back to back by half of depth
  // plus t.
  return Point(x, (model.Height - base.Model.Height) * -0.5, (model.Depth + t) * (dZ > 0 ? -0.5 : 0.5));
}

}  // namespace

// The angles grow with Count, so the third incremental placement gets three times the panel
// values, negated. Y takes RotZNB, Z takes RotYNB, and X is always 0.
TPoint3D TPanelTurn::Angles() const { return Point(0.0, -RotZNB * Count, -RotYNB * Count); }

TPlacement PlaceCabinet(const TBoxSize& model, const TPoint3D& origin, TDropTarget target, const TPoint3D& hit,
                        const TStackBase* base, const TPanelTurn& turn) {
  // Only a zone surface gets no lift; Plane, OrnamentMesh, and a CabinetMesh without a base all
  // shift by -Height/2 on Y.
  TPoint3D lift = target == TDropTarget::ZoneSurface ? TPoint3D{} : Point(0.0, -model.Height * 0.5, 0.0);
  if (target == TDropTarget::CabinetMesh && base != nullptr) {
    // The stack offset plus the origin is turned by the base's own angles; the origin is
    // subtracted again on the next line.
    lift = Turn(StackOffset(model, *base, hit) + origin, base->RotZ, base->RotY, base->RotX);
    // The rotation is copied from the base, so the panel angles and the count play no part in a
    // stacked cabinet.
    return {(base->Position - origin) + lift, Point(base->RotX, base->RotY, base->RotZ)};
  }
  return {(hit - origin) + lift, turn.Angles()};
}

TPlacement PlaceOrnament(const TPoint3D& originCenter, const TPoint3D& hit, std::optional<double> listenLevel,
                         const TPanelTurn& turn) {
  // With no zone, h is 0. With h = 1.2 and origin (0.1, 0.3, 0), the result is hit + (-0.1, 0.9,
  // 0).
  const double h = listenLevel.value_or(0.0);
  return {hit + Point(-originCenter.X, h - originCenter.Y, -originCenter.Z), turn.Angles()};
}

}  // namespace lumira
