#pragma once
// What the loudspeakers and ornaments draw over their meshes, as plain
// geometry in the frame of the node being drawn: the throw (aiming) line
// and the coverage lines of a cabinet, its selection box and pivot; an
// ornament's selection box, pivot and highlight; the pick-point lines of a
// selected line array; the throw and coverage lines of a column's beams.
// The shapes are computed from plain values, so that they can be checked
// without a scene, then drawn through any render context.

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/scene3d/alpha_color.h"
#include "platform/scene3d/render_context.h"
#include "platform/scene3d/types3d.h"
#include "scene/cube_drawing.h"

namespace lumira {

inline constexpr TAlphaColor kThrowLineColor = 0xFFFFFFFFu;
inline constexpr TAlphaColor kBeamThrowLineColor = 0xFFFFFF00u;
// The pair of the wider coverage, and the other.
inline constexpr TAlphaColor kWideCoverageColor = 0xFF55AAFFu;
inline constexpr TAlphaColor kNarrowCoverageColor = 0xFF55FF55u;
inline constexpr TAlphaColor kPickPointColor = 0xFFFF0000u;

struct TOverlayLine {
  TPoint3D Start;
  TPoint3D End;
  float Opacity = 1;
  TAlphaColor Color = 0;
};

struct TOverlayBox {
  bool Wire = true;  // the twelve edges; else filled
  TPoint3D Centre;
  TPoint3D Size;
  float Opacity = 1;
  TAlphaColor Color = 0;
};

struct TOverlayShapes {
  std::vector<TOverlayLine> Lines;
  std::vector<TOverlayBox> Boxes;
  bool Empty() const { return Lines.empty() && Boxes.empty(); }
};

// Draws the shapes in the context's current frame.
void DrawOverlayShapes(TRenderContext& context, const TOverlayShapes& shapes);

// The View menu's "Show Throw Lines" and "Show Coverage Lines", and the
// Preferences' coverage-line length (metres along the axis).
struct TOverlaySwitches {
  bool ShowThrow = true;
  bool ShowCoverage = true;
  double CoverageLinesLength = 0.3;
};

// A selected object's box: its colour is its layer's; no layer, no box.
struct TSelectionLook {
  bool Selected = false;
  std::optional<TAlphaColor> LayerColor;
  bool Shown() const { return Selected && LayerColor.has_value(); }
};

// --- cabinets -------------------------------------------------------------------
struct TCabinetOverlayInput {
  // The model's acoustic centre as the mesh has it: (X, -Y, Z).
  TPoint3D AcousticCentre;
  double AcousticRotationRadY = 0;  // azimuth of the axis
  double AcousticRotationRadZ = 0;  // elevation of the axis
  int CoverageH = 0;                // degrees
  int CoverageV = 0;
  // The horn turned a quarter: the two coverages change places.
  bool HornTurned = false;
  // Being dragged: no throw line until the drag ends.
  bool Moving = false;
  // A cabinet of a beam-steering column: its beams aim, not its axis.
  bool HasSingleBeams = false;
  // Where the axis meets a zone, in the mesh's frame; none: no zone hit.
  std::optional<TPoint3D> ThrowHit;
  TSelectionLook Selection;
  TPoint3D MeshSize;        // the mesh's local box
  TPoint3D RotationCentre;  // the mesh's
  // A cabinet of a line array or a cluster turns with its group: no pivot.
  bool InGroup = false;
};
TOverlayShapes CabinetOverlay(const TCabinetOverlayInput& cabinet, const TOverlaySwitches& switches);

// --- ornaments --------------------------------------------------------------------
struct TOrnamentOverlayInput {
  TSelectionLook Selection;
  bool HighLight = false;
  TPoint3D MeshSize;  // width, height and depth of the mesh
  TPoint3D RotationCentre;
};
TOverlayShapes OrnamentOverlay(const TOrnamentOverlayInput& ornament);

// --- line arrays ---------------------------------------------------------------------
struct TPickPointOverlayInput {
  // The rigging frame's pick points as its mesh has them: (X, -Y, Z).
  std::vector<TPoint3D> PickPoints;
  // Flown from one point: FlyingPoint (counted from 1) alone; else the
  // first and the last point.
  bool OnePoint = true;
  int FlyingPoint = 0;
  // Two metres upward in the venue, in the mesh's frame.
  TPoint3D Up;
  TAlphaColor LayerColor = 0;
};
// Nothing for a flying point outside the pick points.
TOverlayShapes PickPointOverlay(const TPickPointOverlayInput& array);

// --- beam-steering columns -------------------------------------------------------------
struct TBeamOverlayInput {
  TPoint3D EmisionPoint;  // as the beam keeps it (Y up)
  float AngleDeg = 0;
  float CurvatureDeg = 0;
  double SourceSeparation = 0;
  std::optional<TPoint3D> ThrowHit;  // in the column's frame
  // The model of the beam's first cabinet.
  double AcousticCentreX = 0;
  double AcousticRotationRadY = 0;
  double AcousticRotationRadZ = 0;
  int CoverageV = 0;
};
// One active beam: its yellow throw line and its coverage pair.
void AddBeamOverlay(const TBeamOverlayInput& beam, TOverlayShapes& shapes);

}  // namespace lumira
