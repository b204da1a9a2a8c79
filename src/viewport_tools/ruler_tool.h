#pragma once
// TRulerTool: the ruler. In ruler mode a left press on a scene object sets
// the first point where the press ray meets what the object draws;
// afterwards, while the pointer moves over objects (pressed or not), a thin
// bar joins the first point to the point under the pointer, and four labels
// beside the pointer give the distance and its three components. The next
// press sets a new first point; there is no second fixed point.
//
// What is drawn, not what picks: a zone picks on its listening surface too,
// which lies the listening height above the face and shows only as an
// outline until a map is drawn on it. Read there, a perspective view gives
// every length short (the surface is nearer the camera) and a point on the
// face against one on that surface gives the height as a difference.
//
// The bar is a scene node of the window's (hidden at start, never hit);
// the labels and the marks are drawn by the window from this state.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene3d/alpha_color.h"
#include "platform/scene3d/control3d.h"

namespace lumira {

// Where the bar goes: `Width` long, centred at `Position`, turned by
// `RotationAngle` (degrees) about the first point (`RotationCenter`).
struct TRulerBarPlacement {
  float Width = 0;
  TPoint3D Position;
  TPoint3D RotationCenter;
  TPoint3D RotationAngle;
};
// None when the two points coincide (no direction to turn the bar to).
std::optional<TRulerBarPlacement> RulerBarPlacement(const TPoint3D& first, const TPoint3D& move);

// The bar's thickness for the zoom: max(coefMultZoom x 70, 0.5) x 0.05.
double RulerWidthFor(double coefMultZoom);

// One row of the read-out: its text, the colour of the box behind it and
// its top relative to the pointer.
struct TRulerLabel {
  std::string Text;
  TAlphaColor BoxColor = 0;
  float Top = 0;
};
// The four rows, top to bottom: dX (red), dY (green, the scene's Z), dZ
// (blue, the scene's Y), Dist (black); components are absolute values.
std::vector<TRulerLabel> RulerLabels(const TPoint3D& first, const TPoint3D& move, std::string_view unit);

// What the ruler asks of the window.
class IRulerHost {
public:
  virtual ~IRulerHost() = default;
  // An active placement ends.
  virtual void EndInsertion() = 0;
  // Automatic capture of single cabinets, zones and line-array objects.
  virtual void SetObjectsAutoCapture(bool value) = 0;
  // The read-out and the marks are drawn again.
  virtual void Repaint() = 0;
};

class TRulerTool {
public:
  // `bar`: the bar's node (the window's RulerCube).
  TRulerTool(TControl3D& bar, IRulerHost& host) : bar_(bar), host_(host) {}
  TRulerTool(const TRulerTool&) = delete;
  TRulerTool& operator=(const TRulerTool&) = delete;

  // The ruler button: no first point, no read-out.
  void RulerBClick();
  // A press on an object; true when the ruler took it (ruler mode and the
  // left button held). A press whose ray misses the object sets no point.
  bool RulerOnMouseDown(bool rulerMode, TControl3D& sender, TShiftState shift, float x, float y,
                        const TVector3D& rayPos, const TVector3D& rayDir);
  // A move over an object. Outside ruler mode the bar hides. A ray that
  // misses the object changes nothing.
  void RulerOnMouseMove(bool rulerMode, TControl3D& sender, float x, float y, const TVector3D& rayPos,
                        const TVector3D& rayDir);
  // The release in ruler mode: the bar hides, objects capture again.
  void RulerMouseUp();
  void HideBar();
  // The read-out goes until the pointer moves over an object again.
  void HideReadout() { showRulerInfo_ = false; }
  void UpdateRulerWidth(double coefMultZoom);

  const TPoint3D& RulerPoint1_3D() const { return point1_3D_; }
  const TPoint3D& RulerPointMove_3D() const { return pointMove_3D_; }
  const TPointF& RulerPoint1_2D() const { return point1_2D_; }
  const TPointF& RulerPointMove_2D() const { return pointMove_2D_; }
  bool IsRulerPoint1Set() const { return isPoint1Set_; }
  bool IsRulerPoint2Set() const { return isPoint2Set_; }
  bool ShowRulerInfo() const { return showRulerInfo_; }
  double RulerWidth() const { return rulerWidth_; }
  // The read-out is drawn: a first point and a move since.
  bool LabelsShown() const { return isPoint1Set_ && showRulerInfo_; }

private:
  void PlaceBar();

  TControl3D& bar_;
  IRulerHost& host_;
  TPoint3D point1_3D_;
  TPoint3D pointMove_3D_;
  TPointF point1_2D_;
  TPointF pointMove_2D_;
  bool isPoint1Set_ = false;
  bool isPoint2Set_ = false;
  bool showRulerInfo_ = false;
  double rulerWidth_ = RulerWidthFor(0);
};

}  // namespace lumira
