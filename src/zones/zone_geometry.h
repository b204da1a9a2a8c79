#pragma once
// The arithmetic of listening zones that needs no scene: where a zone added
// by button starts, the largest zone the tools make, how a drawn outline
// is brought into the plane of its zone, the shown Z rotation, the
// trapezium's rise and tilt, the partner of a corner radius, the shift of
// polygon vertices when a zone moves, and the place and outline of a
// zone's copies. Zones keep their begin point and position with the height
// as positive Y.

#include <optional>
#include <string>
#include <vector>

#include "model/acoustic_project.h"
#include "model/copy_offsets.h"
#include "platform/scene3d/types3d.h"

namespace lumira {

class TControl3D;
class TMappingZone;

// --- begin point of a zone added by button -------------------------------------
// 1 m beyond a zone in X, 1 m above its listening height (and above its
// thickness when zones grow upward).
TPoint3D BeginBeside(const TMappingZone& zone, bool zonesGrowUp);
// 1 m beyond another object in X, at its height.
TPoint3D BeginBeside(const TControl3D& object);

// --- the largest zone ----------------------------------------------------------
// No side of a zone beyond the drawing planes' side (the largest venue's):
// an outline drawn or typed larger (its points on zones far apart) is
// refused with ZoneTooLargeMessage, so that every zone the program makes
// has maps it can size and opens again from its file.
inline constexpr double kMaxZoneExtent = 2000;

// True when an outline's bounds exceed kMaxZoneExtent by more than the
// rounding of points drawn on the drawing planes' edges.
bool OutgrowsZones(const TRectF& bounds);

// Says that a zone would exceed `maxSide` metres.
std::string ZoneTooLargeMessage(double maxSide);

// --- plane projection of an outline ----------------------------------------------
struct TPolygonPos {
  TPoint3D Position;  // the zone's begin point
  TRectF Rect;        // the outline's bounds in the zone's plane
  bool Reversed = false;
};

// Brings `points` into the plane of a zone turned by `rotation` (degrees):
// with `isCreation` the points are scene points of a drawn outline (in the
// input plane's frame) and the zone lies 5 cm in front of them; otherwise
// they already lie in the zone's plane. The list is rewritten with X and Y
// in the plane and Z across it, counter-clockwise as judged from its first,
// second and last points (the first point stays first when reversed).
// At least two points.
TPolygonPos GetPolygonPos(std::vector<TPoint3D>& points, const TPoint3D& rotation, bool isCreation);

// --- shown angles, trapezium ------------------------------------------------------
// a - 360 * Int(a / 360), then into (-180, 180].
double FoldAngle180(double a);
// The trapezium's rise for a tilt about the user's Y axis, and back. The
// rise is kept within -length..length, so the tilt is always defined.
double TrapezHeightOfTilt(double tiltDegrees, double length);
double TiltOfTrapezHeight(double height, double length);
double ClampTrapezHeight(double height, double length);

// --- corner radii ---------------------------------------------------------------------
struct TRadiusPair {
  double Radius = 0;
  double Partner = 0;
};
// A radius typed for one corner, limited by the side it lies on; its
// partner on the same side gives way so that both fit.
TRadiusPair FitRadius(double typed, double limit, double partner);

// --- polygon vertices following a move of the zone -------------------------------
enum class TBeginAxis : uint8_t { Height, Depth };
// Every vertex moved by d as the view in which the move is made says.
void ShiftVertices(std::vector<TPoint3D>& vertices, TViewType view, TBeginAxis axis, double d);

// --- copies -------------------------------------------------------------------------------
struct TCopyPlace {
  TPoint3D Begin;
  TPoint3D Rotation;
};
// Where a copy of a zone at `position` (its Position), turned by
// `rotation`, `width` long, starts and how it turns.
TCopyPlace CopyPlace(TDuplicationType type, const TPoint3D& position, const TPoint3D& rotation, double width,
                     const TCopyOffsets& offsets);
// The outline mirrored in its plane: the first vertex, then the last down
// to the second, each with Y negated (the winding stays). Empty for none.
std::vector<TPoint3D> MirroredPolygon(const std::vector<TPoint3D>& vertices);
bool IsMirror(TDuplicationType type);

}  // namespace lumira
