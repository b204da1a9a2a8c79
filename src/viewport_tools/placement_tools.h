#pragma once
// TPlacementTools: the four mouse placement tools of the 3D view: a single
// cabinet of a library model, a measurement microphone, a library ornament
// and the outline points of a new polygon zone. One tool runs at a time,
// from its start until EndInsertionInViewPort3D (Esc, a right press, the
// ruler, the default-mouse action, another tool, a closed outline).
//
// The viewport's and the objects' mouse handlers call the routines below
// with the node under the pointer (an input plane, a zone's surface, a
// cabinet's or ornament's mesh) and the ray in that node's coordinates;
// the point a routine works with is the node's own ray-cast hit. Each press
// routine acts on the left button with its own tool running, each move
// routine with its tool running.
//
// The tools make nothing themselves: the builders of cabinets, microphones,
// ornaments and zones and the previews are the builders'
// (IPlacementBuilders); the selection, the hit-test switches and the
// cursors are the window's (IPlacementHost).

#include <optional>
#include <string>
#include <vector>

#include "platform/cursor_service.h"
#include "platform/scene3d/control3d.h"
#include "viewport_tools/outline_tool.h"
#include "viewport_tools/placement_geometry.h"

namespace lumira {

class TZeControl3D;

enum class TPlacementTool : uint8_t { None, Cabinet, Mic, Ornament, SurfacePoint };

// What the node under the pointer is, for the placement geometry.
struct TDropInfo {
  TDropTarget Target = TDropTarget::Plane;
  std::optional<TStackBase> Base;          // a cabinet's mesh: that cabinet
  std::optional<double> ZoneListenLevel;   // a zone's surface: its listening height
  std::optional<TPoint3D> ZoneRotation;    // a zone's surface: its angles, degrees
};

// The model a cabinet or ornament tool places.
struct TModelToPlace {
  TBoxSize Size;
  TPoint3D Origin;  // a cabinet's first origin centre, an ornament's OriginCenter
};

// What the tools place: the model of the running cabinet or ornament tool,
// the previews and the builders of each kind.
class IPlacementBuilders {
public:
  virtual ~IPlacementBuilders() = default;
  // The model of the running cabinet or ornament tool; none when the
  // library lacks it (the lookup has reported it): nothing is placed.
  virtual std::optional<TModelToPlace> CabinetModel() const = 0;
  virtual std::optional<TModelToPlace> OrnamentModel() const = 0;
  // A cabinet or ornament builder may give null (nothing made).
  virtual TZeControl3D* CreateCabinet(const TPlacement& at) = 0;
  virtual void CreateMeasurePoint(const TPoint3D& at) = 0;
  virtual TZeControl3D* CreateOrnament(const TPlacement& at) = 0;
  virtual void FinishDrawnSurface(const std::vector<TPoint3D>& points, const TPoint3D& rotation) = 0;
  // Previews of the object under the pointer; HidePreviews hides them all.
  virtual void ShowCabinetPreview(const TPlacement& at, const TPoint3D& origin) = 0;
  virtual void ShowMicPreview(const TPoint3D& at) = 0;
  virtual void ShowOrnamentPreview(const TPlacement& at, const TPoint3D& origin) = 0;
  virtual void HidePreviews() = 0;
};

// What the tools ask of the window.
class IPlacementHost {
public:
  virtual ~IPlacementHost() = default;
  // What a node under the pointer is.
  virtual TDropInfo Resolve(const TControl3D& sender) const = 0;
  // Asked before an ornament is made on a hidden layer; false: nothing.
  virtual bool CheckIfAddingOnInvisibleLayer() = 0;
  // The selection becomes the new object alone.
  virtual void SelectOnly(TZeControl3D& made) = 0;
  virtual void BringPickerToFront() = 0;
  // Hit-test switches: the zones, the three input planes, and the plane of
  // the current view alone.
  virtual void SetZonesHitTest(bool value) = 0;
  virtual void SetInputAxesHitTest(bool value) = 0;
  virtual void SetInputAxisAcordingViews() = 0;
  // The placing cursor: on the viewport, and on the input planes too when
  // `planesToo`; crDefault on both at the end.
  virtual void SetCursor(TCursor cursor, bool planesToo) = 0;
  virtual void Repaint() = 0;
  // Zoom-dependent size factor (ZoomOut / 700).
  virtual double CoefMultZoom() const = 0;
};

// The insertion offsets of the single-cabinet panel: each cabinet or
// ornament placed is turned by the two angles times the tag of
// "Incremental" (AcumOffRB), which counts the objects placed while it is
// checked and starts again from one when "Absolute" is checked.
struct TInsertOffset {
  double RotZNB = 0.0;  // "Cabinet Rotation. Z axis"
  double RotYNB = 0.0;  // "Cabinet Rotation. Y axis"
  bool Incremental = false;
  int AcumOffRBTag = 1;

  void SetIncremental(bool incremental) {
    Incremental = incremental;
    if (!incremental) AcumOffRBTag = 1;
  }
  void Placed() {
    if (Incremental) ++AcumOffRBTag;
  }
  TPanelTurn Turn() const { return {RotZNB, RotYNB, AcumOffRBTag}; }
};

class TPlacementTools {
public:
  TPlacementTools();
  TPlacementTools(const TPlacementTools&) = delete;
  TPlacementTools& operator=(const TPlacementTools&) = delete;

  // The window and the builders; set before the first tool starts.
  void SetHosts(IPlacementHost& host, IPlacementBuilders& builders) {
    host_ = &host;
    builders_ = &builders;
  }

  // Starts a tool; a running one ends first. The current view's plane
  // catches presses on empty space; the viewport shows the placing cursor.
  void Start(TPlacementTool tool);
  TPlacementTool Running() const { return tool_; }
  bool IsInsertigInViewPort3D() const { return tool_ != TPlacementTool::None; }
  void EndInsertionInViewPort3D();

  // The single-cabinet panel's "Insert Offset" group, which the panel's
  // controls write.
  TInsertOffset InsertOffset;

  void InsertingCabinetOnMouseDown(TControl3D& sender, TMouseButton button, const TVector3D& rayPos,
                                   const TVector3D& rayDir);
  void InsertingCabinetOnMouseMove(TControl3D& sender, const TVector3D& rayPos, const TVector3D& rayDir);
  void InsertingMicOnMouseDown(TControl3D& sender, TMouseButton button, const TVector3D& rayPos,
                               const TVector3D& rayDir);
  void InsertingMicOnMouseMove(TControl3D& sender, const TVector3D& rayPos, const TVector3D& rayDir);
  void InsertingOrnamentOnMouseDown(TControl3D& sender, TMouseButton button, const TVector3D& rayPos,
                                    const TVector3D& rayDir);
  void InsertingOrnamentOnMouseMove(TControl3D& sender, const TVector3D& rayPos, const TVector3D& rayDir);
  void InsertingSurfacePointOnMouseDown(TControl3D& sender, TMouseButton button, const TVector3D& rayPos,
                                        const TVector3D& rayDir);
  void InsertingSurfacePointOnMouseMove(TControl3D& sender, const TVector3D& rayPos, const TVector3D& rayDir);

  const TOutlineTool& Outline() const { return outline_; }

private:
  bool Pressing(TPlacementTool tool, TMouseButton button) const {
    return tool_ == tool && button == TMouseButton::mbLeft;
  }
  // The sender's own hit of the ray; none when the ray misses it.
  static std::optional<TPoint3D> HitOf(TControl3D& sender, const TVector3D& rayPos, const TVector3D& rayDir);
  TPanelTurn Turn() const { return InsertOffset.Turn(); }
  std::optional<TPlacement> CabinetAt(TControl3D& sender, const TPoint3D& hit, TPoint3D& origin) const;
  std::optional<TPlacement> OrnamentAt(TControl3D& sender, const TPoint3D& hit, TPoint3D& origin) const;
  // A cabinet or ornament was made: it alone is selected and the count
  // advances.
  void Made(TZeControl3D* made);

  IPlacementHost* host_ = nullptr;
  IPlacementBuilders* builders_ = nullptr;
  TPlacementTool tool_ = TPlacementTool::None;
  TOutlineTool outline_;
};

}  // namespace lumira
