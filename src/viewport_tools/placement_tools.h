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
// ornaments and zones, the previews, the selection and the hit-test
// switches are the hooks, bound by the window as each exists.

#include <functional>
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

struct TPlacementHooks {
  // The model of the running cabinet or ornament tool; none when the
  // library lacks it (the lookup has reported it): nothing is placed.
  std::function<std::optional<TModelToPlace>()> CabinetModel;
  std::function<std::optional<TModelToPlace>()> OrnamentModel;
  // What a node under the pointer is (default: an input plane).
  std::function<TDropInfo(TControl3D& sender)> Resolve;

  // Builders; a cabinet or ornament builder may give null (nothing made).
  std::function<TZeControl3D*(const TPlacement&)> CreateCabinet;
  std::function<void(const TPoint3D& at)> CreateMeasurePoint;
  std::function<TZeControl3D*(const TPlacement&)> CreateOrnament;
  std::function<void(const std::vector<TPoint3D>& points, const TPoint3D& rotation)> FinishDrawnSurface;
  // Asked before an ornament is made on a hidden layer; false: nothing.
  std::function<bool()> CheckIfAddingOnInvisibleLayer;
  // The selection becomes the new object alone.
  std::function<void(TZeControl3D& made)> SelectOnly;
  std::function<void()> BringPickerToFront;

  // Previews of the object under the pointer; HidePreviews hides them all.
  std::function<void(const TPlacement&, const TPoint3D& origin)> ShowCabinetPreview;
  std::function<void(const TPoint3D& at)> ShowMicPreview;
  std::function<void(const TPlacement&, const TPoint3D& origin)> ShowOrnamentPreview;
  std::function<void()> HidePreviews;

  // Hit-test switches: the zones, the three input planes, and the plane of
  // the current view alone.
  std::function<void(bool)> SetZonesHitTest;
  std::function<void(bool)> SetInputAxesHitTest;
  std::function<void()> SetInputAxisAcordingViews;
  // The placing cursor: on the viewport, and on the input planes too when
  // `planesToo`; crDefault on both at the end.
  std::function<void(TCursor cursor, bool planesToo)> SetCursor;
  std::function<void()> Repaint;
  // Zoom-dependent size factor (ZoomOut / 700).
  std::function<double()> CoefMultZoom;
};

class TPlacementTools {
public:
  TPlacementTools();
  TPlacementTools(const TPlacementTools&) = delete;
  TPlacementTools& operator=(const TPlacementTools&) = delete;

  void SetHooks(TPlacementHooks hooks) { hooks_ = std::move(hooks); }
  // For binding one hook at a time (a builder binds its own).
  TPlacementHooks& Hooks() { return hooks_; }

  // Starts a tool; a running one ends first. The current view's plane
  // catches presses on empty space.
  void Start(TPlacementTool tool);
  TPlacementTool Running() const { return tool_; }
  bool IsInsertigInViewPort3D() const { return tool_ != TPlacementTool::None; }
  void EndInsertionInViewPort3D();

  // The placement panel: the two turns and "Incremental" with its count
  // (AcumOffRB's tag, advanced by every cabinet and ornament placed).
  double RotZNB = 0.0;
  double RotYNB = 0.0;
  bool Incremental = false;
  int IncrementalCount = 0;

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
  TDropInfo Resolve(TControl3D& sender) const;
  TPanelTurn Turn() const { return {RotZNB, RotYNB, IncrementalCount}; }
  std::optional<TPlacement> CabinetAt(TControl3D& sender, const TPoint3D& hit, TPoint3D& origin) const;
  std::optional<TPlacement> OrnamentAt(TControl3D& sender, const TPoint3D& hit, TPoint3D& origin) const;
  // A cabinet or ornament was made: it alone is selected and the count
  // advances.
  void Made(TZeControl3D* made);
  void Cursor(TCursor cursor, bool planesToo) const;
  void Repaint() const;

  TPlacementHooks hooks_;
  TPlacementTool tool_ = TPlacementTool::None;
  TOutlineTool outline_;
};

}  // namespace lumira
