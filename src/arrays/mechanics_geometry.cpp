/*
 * Computes where the Mechanical Info picture puts its labels and markers for one array. It works
 * from the array's global bounds, its turn about Y, its cabinets' absolute positions and turns,
 * and its mechanical data. Offsets are built in the array's own frame and turned about Y by
 * Turned, then added or subtracted, so the labels follow an array turned in the scene.
 */
#include "arrays/mechanics_geometry.h"

#include "model/cab_array.h"
#include "platform/scene3d/matrix3d.h"

namespace lumira {
namespace {

constexpr float kLabelBelow = 0.05f;

TPoint3D Turned(const TPoint3D& v, float degrees) {
  // A rotation about Y alone, by the given degrees, applied to a direction.
  return CreateRotationFromAngles({0, degrees, 0}).TransformDirection(v);
}

float CameraDistanceFor(const TBoundingBox& bounds, float arrayZ) {
  // A box wider than it is tall is measured by width, otherwise by height. Width 4, height 2 and Z
  // 1 give 4 × -90 + 1 = -359.
  return bounds.Height() < bounds.Width() ? bounds.Width() * -90 + arrayZ : bounds.Height() * -70 + arrayZ;
}

}  // namespace

std::vector<TPoint3D> AbsolutePickPoints(const TRiggingFrame& frame) {
  std::vector<TPoint3D> points;
  // A frame without a model has no pick points.
  if (!frame.Model()) return points;
  for (const auto& p : frame.Model()->PickPoints) points.push_back(frame.ScenePoint({p.X, p.Y, p.Z}));
  return points;
}

TMechanicsPoints MechanicsPoints(const TCabArray& array, bool oneMotor) {
  TMechanicsPoints m;
  const TMechanicalData& data = array.MechanicalData;
  m.Bounds = array.GlobalBounds();
  m.TurnY = array.RotationAngle().Y;
  const float depth = m.Bounds.Depth();
  const TPoint3D numberOffset = Turned({0, 0.08f, depth * 0.5f + 0.03f}, m.TurnY);
  for (const TCabinet* cabinet : array.CabinetList) {
    const TPoint3D at = cabinet->AbsolutePosition();
    // Each number is pulled back by the offset in X and Z only, keeping the cabinet's own Y.
    m.CabinetNumbers.push_back({at.X - numberOffset.X, at.Y, at.Z - numberOffset.Z});
    m.CabinetTurnsZ.push_back(static_cast<float>(cabinet->AbsoluteRotationZ()));
  }
  const TPoint3D offset = Turned({0, 0, depth * 0.5f + 0.1f}, m.TurnY);
  // Gravity and pick points move by half the depth plus 0.1: with depth 0.6 and no turn, that is
  // 0.4 along -Z.
  m.Gravity = data.GravityCenter - offset;
  m.GravityLineUp = array.MountingType() != TArrayMounting::zeaStacked;
  // Pick points are taken only when the rigging frame is both set and flagged as existing.
  if (const auto* frame = dynamic_cast<const TRiggingFrame*>(data.RigFrame); frame != nullptr && data.RigFrameExists) {
    for (const TPoint3D& p : AbsolutePickPoints(*frame)) m.PickPoints.push_back(p - offset);
  }
  const int fly = data.FlyingPoint;
  const TPoint3D below{0, kLabelBelow, 0};
  // FlyingPoint is 1-based. A value of 0, a negative one or one past the last pick point leaves no
  // fly points and no labels. Two motors always use the first and last pick points.
  if (fly > 0 && fly <= static_cast<int>(m.PickPoints.size())) {
    if (oneMotor) {
      m.FlyPoints = {m.PickPoints[static_cast<std::size_t>(fly - 1)]};
      m.RearLabel = m.FlyPoints.front() + below;
    } else {
      m.FlyPoints = {m.PickPoints.front(), m.PickPoints.back()};
      m.FrontLabel = m.FlyPoints.front() + below;
      m.RearLabel = m.FlyPoints.back() + below;
    }
  }
  // With Y growing downwards, Max.Y is the bottom; Z sits in the middle of the box's depth.
  m.LowestCorner = {m.Bounds.Max.X, m.Bounds.Max.Y, (m.Bounds.Min.Z + m.Bounds.Max.Z) / 2};
  m.BottomLabel = m.LowestCorner + Turned({0.05f, 0.05f, 0}, m.TurnY);
  const TPoint3D highestCorner{m.Bounds.Max.X, m.Bounds.Min.Y, m.LowestCorner.Z};
  m.TopLabel = highestCorner + Turned({0.05f, -0.05f, 0}, m.TurnY);
  m.ArrayXDirection = Turned({1, 0, 0}, m.TurnY);
  m.CameraDistance = CameraDistanceFor(m.Bounds, array.Position().Z);
  return m;
}

}  // namespace lumira
