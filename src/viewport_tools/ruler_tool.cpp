/*
 * Keeps the ruler's state and computes its geometry. A press ray-casts against what the sender
 * draws to set the first point, and each move records the point under the pointer and places the
 * bar between the two. The release hides the bar and turns object capture back on. The free
 * functions derive the bar's length, centre and angles from spherical coordinates, its thickness
 * from the zoom, and the four read-out rows from the two points.
 */
#include "viewport_tools/ruler_tool.h"

#include <algorithm>
#include <cmath>

#include "engine/source_pressure.h"
#include "platform/number_text.h"
#include "scene/axis_colors.h"
#include "platform/angles.h"

namespace lumira {
namespace {

std::string Row(std::string_view caption, double value, std::string_view unit) {
  // Each row is the caption, the value formatted with "0.00", a space, the unit, then two trailing
  // spaces.
  return std::string(caption) + FormatNumber(value, "0.00") + " " + std::string(unit) + "  ";
}

}  // namespace

std::optional<TRulerBarPlacement> RulerBarPlacement(const TPoint3D& first, const TPoint3D& move) {
  // PointsToSpherical gets the move point first; First is the distance, and Second and Third are
  // angles in radians.
  const TSpherical s = PointsToSpherical(move, first);
  // Coinciding points leave the angles undefined (0 / 0).
  if (!(s.First > 0) || !std::isfinite(s.Second) || !std::isfinite(s.Third)) return std::nullopt;
  TRulerBarPlacement bar;
  bar.Width = static_cast<float>(s.First);
  // The bar lies along +X from the first point, centred at half its length, and turns about its
  // near end. For a length of 2 from (1,0,0), the centre is (2,0,0) and the rotation centre is
  // (-1,0,0).
  bar.Position = {first.X + bar.Width / 2, first.Y, first.Z};
  bar.RotationCenter = {-bar.Width / 2, 0, 0};
  // The angles are negated and converted to degrees; there is no turn about X.
  bar.RotationAngle = {0, static_cast<float>(-s.Second * kRadToDeg), static_cast<float>(-s.Third * kRadToDeg)};
  return bar;
}

// The 0.5 floor keeps a minimum thickness. A coef of 0.002 gives max(0.14, 0.5) × 0.05 = 0.025,
// and a coef of 0.1 gives 7 × 0.05 = 0.35.
double RulerWidthFor(double coefMultZoom) { return std::max(coefMultZoom * 70, 0.5) * 0.05; }

std::vector<TRulerLabel> RulerLabels(const TPoint3D& first, const TPoint3D& move, std::string_view unit) {
  const TPoint3D d = move - first;
  const double dist = std::sqrt(double(d.X) * d.X + double(d.Y) * d.Y + double(d.Z) * d.Z);
  // The dY row reads the scene's Z and the dZ row the scene's Y, so the vertical axis is labelled
  // Z.
  return {{Row("   dX:  ", std::abs(d.X), unit), kAcrossColor, -64},
          {Row("   dY:  ", std::abs(d.Z), unit), kDepthColor, -48},
          {Row("   dZ:  ", std::abs(d.Y), unit), kVerticalColor, -32},
          {Row(" Dist:  ", dist, unit), 0xFF000000u, -16}};
}

void TRulerTool::RulerBClick() {
  isPoint1Set_ = false;
  isPoint2Set_ = false;
  showRulerInfo_ = false;
}

bool TRulerTool::RulerOnMouseDown(bool rulerMode, TControl3D& sender, TShiftState shift, float x, float y,
                                  const TVector3D& rayPos, const TVector3D& rayDir) {
  // Without the left button in shift, the ruler leaves the press to other handlers.
  if (!rulerMode || (shift & TShift::ssLeft) == 0) return false;
  host_.EndInsertion();
  // The moves that follow go to whatever is under the pointer.
  host_.SetObjectsAutoCapture(false);
  TPoint3D hit;
  // A miss still takes the press and repaints, and the earlier first point stays.
  if (sender.RayCastDrawnIntersect(rayPos.ToPoint3D(), rayDir.ToPoint3D(), hit)) {
    point1_3D_ = hit;
    // Screen positions are offset by 2 in x and y from the pointer.
    point1_2D_ = {x + 2, y + 2};
    isPoint1Set_ = true;
    isPoint2Set_ = false;
  }
  host_.Repaint();
  return true;
}

void TRulerTool::RulerOnMouseMove(bool rulerMode, TControl3D& sender, float x, float y, const TVector3D& rayPos,
                                  const TVector3D& rayDir) {
  if (!rulerMode) {
    HideBar();
    return;
  }
  TPoint3D hit;
  // A miss records nothing and skips the repaint.
  if (!sender.RayCastDrawnIntersect(rayPos.ToPoint3D(), rayDir.ToPoint3D(), hit)) return;
  pointMove_3D_ = hit;
  pointMove_2D_ = {x + 2, y + 2};
  // Before a first point exists, the move point is still kept, but no bar or read-out appears.
  if (isPoint1Set_) {
    showRulerInfo_ = true;
    PlaceBar();
  }
  host_.Repaint();
}

void TRulerTool::PlaceBar() {
  const std::optional<TRulerBarPlacement> placement = RulerBarPlacement(point1_3D_, pointMove_3D_);
  // On the first point itself there is nothing to join.
  if (!placement) {
    HideBar();
    return;
  }
  bar_.SetWidth(placement->Width);
  bar_.SetPosition(placement->Position);
  bar_.SetRotationCenter(placement->RotationCenter);
  bar_.SetRotationAngle(placement->RotationAngle);
  bar_.SetVisible(true);
}

void TRulerTool::RulerMouseUp() {
  HideBar();
  // Restores the capture turned off by the press.
  host_.SetObjectsAutoCapture(true);
  host_.Repaint();
}

void TRulerTool::HideBar() {
  if (bar_.Visible()) bar_.SetVisible(false);
}

void TRulerTool::UpdateRulerWidth(double coefMultZoom) {
  rulerWidth_ = RulerWidthFor(coefMultZoom);
  // Height and depth set the thickness, while PlaceBar sets the width as the length.
  bar_.SetHeight(static_cast<float>(rulerWidth_));
  bar_.SetDepth(static_cast<float>(rulerWidth_));
}

}  // namespace lumira
