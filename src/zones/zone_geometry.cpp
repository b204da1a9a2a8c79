/*
 * Geometry of mapping zones, with no state of its own: where a new item goes beside a zone or a 3D
 * object, the largest-zone check and its message, the flattening of a polygon's drawn vertices
 * into its plane, and the angle, trapezium and corner-radius arithmetic the zone frame uses. It
 * also shifts polygon vertices when a zone's begin moves in a given view, and places and mirrors
 * duplicates. Degrees become single-precision radians before any matrix or sine, so results carry
 * float rounding.
 */
#include "zones/zone_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "model/mapping_zone.h"
#include "platform/number_text.h"
#include "platform/scene3d/matrix3d.h"
#include "scene/polygon.h"

namespace lumira {

namespace {

// Degrees to radians, rounded to a single as the rotation matrices take it.
float Radians(double degrees) { return static_cast<float>(degrees * std::numbers::pi / 180.0); }

// The zone lies this far in front of the plane its outline was drawn on.
constexpr float kDrawnZoneLift = 0.05f;

}  // namespace

TPoint3D BeginBeside(const TMappingZone& zone, bool zonesGrowUp) {
  const TPoint3D p = zone.Position();
  // One metre above the listening level over the zone's Y, plus the thickness when zones grow
  // upward: Y 2 with level 1.2 gives 4.2, and 4.7 with a height of 0.5.
  float height = p.Y + zone.ListenLevel() + 1.0f;
  if (zonesGrowUp) height += zone.Height();
  // X lands one metre past the rotation centre's X offset; Z is kept.
  return {p.X + zone.RotationCenter().X + 1.0f, height, p.Z};
}

TPoint3D BeginBeside(const TControl3D& object) {
  const TPoint3D p = object.Position();
  // Same X rule for a 3D object, whose Y is taken negated.
  return {p.X + object.RotationCenter().X + 1.0f, -p.Y, p.Z};
}

bool OutgrowsZones(const TRectF& bounds) {
  constexpr double kRounding = 0.01;
  // A side up to 0.01 past kMaxZoneExtent still passes; bounds may run negative, so their absolute
  // sizes are compared.
  const double most = kMaxZoneExtent + kRounding;
  return std::abs(bounds.Width()) > most || std::abs(bounds.Height()) > most;
}

std::string ZoneTooLargeMessage(double maxSide) {
  return "The maximum zone size (" + FormatGeneral(maxSide) +
         "meters) has been exceeded. Split up the drawing into smaller parts";
}

TPolygonPos GetPolygonPos(std::vector<TPoint3D>& points, const TPoint3D& rotation, bool isCreation) {
  const std::size_t n = points.size();
  std::vector<TPoint3D> b = points;
  // A newly drawn polygon is turned into the zone's plane by its rotation, then moved by
  // kDrawnZoneLift in Z.
  if (isCreation) {
    const TMatrix3D into = TMatrix3D::CreateRotationZ(Radians(rotation.Y)) *
                           TMatrix3D::CreateRotationX(Radians(-rotation.X)) *
                           TMatrix3D::CreateRotationY(Radians(-rotation.Z));
    for (TPoint3D& p : b) {
      p = p * into;
      p.Z -= kDrawnZoneLift;
    }
  }
  TPolygon plane;
  plane.reserve(n);
  for (const TPoint3D& p : b) plane.push_back({p.X, p.Y});

  TPolygonPos result;
  result.Rect = GetPolygonBounds(plane);
  const TMatrix3D back = TMatrix3D::CreateRotationY(Radians(-rotation.Z)) *
                         TMatrix3D::CreateRotationX(Radians(-rotation.X)) *
                         TMatrix3D::CreateRotationZ(Radians(-rotation.Y));
  // The position is the outline's left edge at its vertical centre, at the first vertex's depth,
  // turned by the back matrix and stored as X, Z, -Y.
  const TPoint3D q = TPoint3D{result.Rect.Left, result.Rect.CenterPoint().Y, -b[0].Z} * back;
  result.Position = {q.X, q.Z, -q.Y};

  // The sign of the turn from the first two points to the last one.
  const TPointF &p0 = plane[0], &p1 = plane[1], &pn = plane[n - 1];
  // Twice the signed area of the triangle p0, p1, pn (the cross product of p1 - p0 and pn - p0);
  // negative means clockwise. At least two points are read, and with two the value is 0.
  const double d = (static_cast<double>(p1.X) * pn.Y - static_cast<double>(pn.X) * p1.Y) -
                   (static_cast<double>(p0.X) * pn.Y - static_cast<double>(pn.X) * p0.Y) +
                   (static_cast<double>(p0.X) * p1.Y - static_cast<double>(p1.X) * p0.Y);
  result.Reversed = d < 0;
  for (std::size_t i = 0; i < n; ++i) {
    // A reversed outline keeps its first vertex and reverses the rest: four points become 0, 3, 2,
    // 1. Every vertex is written back flat, with its depth negated.
    const std::size_t from = result.Reversed && i > 0 ? n - i : i;
    points[i] = {plane[from].X, plane[from].Y, -b[from].Z};
  }
  return result;
}

double FoldAngle180(double a) {
  const float perTurn = 1.0f / 360.0f;
  // Whole turns are removed, then the rest moves into (-180, 180]: 450 gives 90, -200 gives 160,
  // 270 gives -90.
  double folded = a - 360.0 * std::trunc(a * static_cast<double>(perTurn));
  if (folded < 0) folded += 360.0;
  if (folded > 180) folded -= 360.0;
  return folded;
}

double ClampTrapezHeight(double height, double length) { return std::clamp(height, -length, length); }

double TrapezHeightOfTilt(double tiltDegrees, double length) {
  // Example: 30 degrees on length 4 gives about 2.
  return std::sin(static_cast<double>(Radians(tiltDegrees))) * length;
}

double TiltOfTrapezHeight(double height, double length) {
  // A non-positive length gives no tilt; clamping keeps the asin argument within -1 to 1, so a
  // rise of 6 on length 4 gives 90.
  if (length <= 0) return 0;
  return std::asin(ClampTrapezHeight(height, length) / length) * 180.0 / std::numbers::pi;
}

TRadiusPair FitRadius(double typed, double limit, double partner) {
  // The radius is the smaller of the typed value and the side; the partner only ever shrinks, to
  // the side left over.
  TRadiusPair pair{limit > typed ? typed : limit, partner};
  if (pair.Partner > limit - pair.Radius) pair.Partner = limit - pair.Radius;
  return pair;
}

void ShiftVertices(std::vector<TPoint3D>& vertices, TViewType view, TBeginAxis axis, double d) {
  const float s = static_cast<float>(d);
  const bool height = axis == TBeginAxis::Height;
  for (TPoint3D& v : vertices) {
    // Which coordinate moves, and in which sense, depends on the view: in top and 3D views a
    // height change of 0.5 adds 0.5 to every Z.
    switch (view) {
      case TViewType::zeaSideView:
        (height ? v.Y : v.Z) -= s;
        break;
      case TViewType::zeaTopView:
      case TViewType::zeaThreeDView:
        if (height) v.Z += s;
        else v.Y -= s;
        break;
      case TViewType::zeaFrontView:
        (height ? v.Y : v.X) += s;
        break;
    }
  }
}

bool IsMirror(TDuplicationType type) {
  return type == TDuplicationType::zeaDupXsym || type == TDuplicationType::zeaDupYsym;
}

TCopyPlace CopyPlace(TDuplicationType type, const TPoint3D& position, const TPoint3D& rotation, double width,
                     const TCopyOffsets& offsets) {
  // The begin is the X position less half the width: X 5, width 4 gives 3. X symmetry negates Z
  // and the X and Y rotations; Y symmetry negates the begin (3 becomes -3) and turns Y rotation
  // into 180 minus it.
  const float begin = position.X - static_cast<float>(width / 2);
  switch (type) {
    case TDuplicationType::zeaDupXsym:
      return {{begin, position.Y, -position.Z}, {-rotation.X, -rotation.Y, rotation.Z}};
    case TDuplicationType::zeaDupYsym:
      return {{-begin, position.Y, position.Z}, {-rotation.X, 180.0f - rotation.Y, rotation.Z}};
    case TDuplicationType::zeaDupOffset:
    case TDuplicationType::zeaPaste:
      break;
  }
  // Offset and paste move the begin by the length, height and depth offsets, and add the direction
  // to Y rotation and the tilt to Z.
  return {{begin + static_cast<float>(offsets.Length), position.Y + static_cast<float>(offsets.Height),
           position.Z + static_cast<float>(offsets.Depth)},
          {rotation.X, rotation.Y + static_cast<float>(offsets.Direction),
           rotation.Z + static_cast<float>(offsets.Tilt)}};
}

std::vector<TPoint3D> MirroredPolygon(const std::vector<TPoint3D>& vertices) {
  std::vector<TPoint3D> mirrored;
  if (vertices.empty()) return mirrored;
  mirrored.reserve(vertices.size());
  const auto flip = [](const TPoint3D& p) { return TPoint3D{p.X, -p.Y, p.Z}; };
  // Y is flipped and, after the kept first vertex, the order reversed, which restores the winding
  // the flip turned: a, b, c, d becomes a', d', c', b'.
  mirrored.push_back(flip(vertices.front()));
  for (std::size_t i = vertices.size() - 1; i >= 1; --i) mirrored.push_back(flip(vertices[i]));
  return mirrored;
}

}  // namespace lumira
