#pragma once
// TObjectMouse: the mouse handlers of the scene objects. The builders of
// single cabinets, line-array elements, cluster and column cabinets,
// zones, ornaments and microphones attach them to the node that carries
// each object's handlers (Bind...). A press selects the object (alone,
// added, toggled), makes it the object in edition, arms the dragging of
// the selection or opens the pop-up menu; moves orbit or pan the camera,
// feed the placement tools and drag the selection; a release commits the
// move. Microphones slide over the zones.
//
// What other parts do (the ruler, dragging and committing the selection,
// the paste, the area selection, the pop-up menu, editor rows) is reached
// through the hooks; an unbound hook does nothing.

#include <functional>

#include "document/project_document.h"
#include "platform/scene3d/mouse_dispatch.h"
#include "viewport_tools/placement_tools.h"
#include "viewport_tools/selection.h"

namespace lumira {

class TBeamContainer;
class TCabArray;
class TCabinet;
class TCluster;
class TMappingZone;
class TMicPoint;
class TOrnament;

// The kinds of objects whose nodes carry these handlers.
enum class TMouseKind : uint8_t { Cabinet, ArrayElement, Cluster, Beam, Zone, Ornament };

struct TObjectMouseHooks {
  // The ruler takes a press in ruler mode (true: nothing more).
  std::function<bool(TControl3D& sender, TMouseButton, TShiftState, float x, float y, const TVector3D& rayPos,
                     const TVector3D& rayDir)>
      RulerOnMouseDown;
  std::function<void(TControl3D& sender, TShiftState, float x, float y, const TVector3D& rayPos,
                     const TVector3D& rayDir)>
      RulerOnMouseMove;
  // The press point of the camera's orbit and pan, and the camera's move.
  std::function<void(float x, float y)> CameraMouseDown;
  std::function<void(TShiftState, float x, float y)> CameraMouseMove;
  // The cursor rule of a move over an object (SetCursorForShift).
  std::function<void(TControl3D& sender, TShiftState)> SetCursorForShift;
  std::function<void()> CenterCamerasOnSelection;
  // Starts an area selection (true: started).
  std::function<bool(TShiftState, float x, float y)> IfSelectingArea;
  std::function<void(TShiftState, float x, float y)> SelectAreaOnMouseMove;
  // Dragging the selection along the press ray (scene coordinates).
  std::function<void(const TSceneRay&)> BeginDragSelection;
  std::function<void(const TSceneRay&)> DragSelection;
  std::function<void(bool commit)> SyncSelectionFrames;
  std::function<void(TShiftState, float x, float y, const TSceneRay&)> AltDragDuplicate;
  // The paste following the mouse.
  std::function<bool()> Pasting;
  std::function<void(TControl3D& sender, const TVector3D& rayPos, const TVector3D& rayDir)> TrackPastePosition;
  // A release ends the paste: the copies placed, every flag back.
  std::function<void()> EndPaste;
  std::function<void(TMouseButton, TShiftState, float x, float y)> ViewportMouseUp;
  // The global pop-up menu at the mouse, for `object`.
  std::function<void(TZeControl3D& object)> PopupGlobalMenu;
  std::function<void()> FocusViewport;
  std::function<void()> Repaint;
  std::function<void(TCabinet&)> ScrollToCabinetRow;
  std::function<void()> ShowMemoryInfo;
  // The viewport's cursor (the forbidden one over a locked drag).
  std::function<void(TCursor)> SetViewportCursor;
  std::function<void(bool)> SetInputAxesHitTest;
  // Microphones: the response tab, where the microphone's row shows a new
  // place, the current view's mask and, in the 3D view, the top input
  // plane a microphone off every zone slides on.
  std::function<void()> ShowFreqRespTab;
  std::function<void(TMicPoint&, const TPoint3D&)> SetMic;
  std::function<TPoint3D()> MoveMask;
  std::function<TControl3D*()> TopPlaneIn3DView;
};

class TObjectMouse {
public:
  TObjectMouse(TProjectDocument& document, TSelection& selection, TPlacementTools& placement);
  TObjectMouse(const TObjectMouse&) = delete;
  TObjectMouse& operator=(const TObjectMouse&) = delete;

  void SetHooks(TObjectMouseHooks hooks) { hooks_ = std::move(hooks); }

  // Attaches the handlers of `kind` to the node that carries them.
  void Bind(TControl3D& carrier, TMouseKind kind);
  void BindMic(TControl3D& cone);

  // --- resolvers ------------------------------------------------------------
  TCabinet* CabinetFromSender(const TControl3D& sender) const;
  TOrnament* OrnamentFromSender(const TControl3D& sender) const;
  // The sender's tag object, when it is of the kind.
  static TMappingZone* ZoneFromSender(const TControl3D& sender);
  static TCabArray* ArrayFromSender(const TControl3D& sender);
  static TCluster* ClusterFromSender(const TControl3D& sender);
  static TBeamContainer* BeamFromSender(const TControl3D& sender);
  static TMicPoint* MicFromSender(const TControl3D& sender);
  // What the node under the pointer is, for the placement tools: a zone's
  // surface (its tag object checked to be a zone), a cabinet's mesh to
  // stack against, an ornament's mesh, else a plane.
  TDropInfo DropInfoOf(const TControl3D& sender) const;

  // --- handlers -------------------------------------------------------------
  void MouseDown(TMouseKind kind, TControl3D& sender, TMouseButton button, TShiftState shift, float x, float y,
                 const TVector3D& rayPos, const TVector3D& rayDir);
  void MouseMove(TMouseKind kind, TControl3D& sender, TShiftState shift, float x, float y, const TVector3D& rayPos,
                 const TVector3D& rayDir);
  void MouseUp(TMouseKind kind, TControl3D& sender, TMouseButton button, TShiftState shift, float x, float y);
  void MicMouseDown(TControl3D& sender, TMouseButton button, float x, float y, const TVector3D& rayPos,
                    const TVector3D& rayDir);
  void MicMouseMove(TControl3D& sender, TShiftState shift, const TVector3D& rayPos, const TVector3D& rayDir);
  void MicMouseUp();

  bool AddingOneObjToSel() const { return addingOneObjToSel_; }
  // Cleared by a press on empty space.
  void ClearPressState() { addingOneObjToSel_ = false; }
  const TPointF& AltDupMouseDown() const { return altDupMouseDown_; }
  TMicPoint* ClickedMic() const { return clickedMic_; }
  bool IsMovingMicObject() const { return movingMic_; }

private:
  // The object a press on `sender` concerns, by kind (null: none).
  TZeControl3D* Resolve(TMouseKind kind, const TControl3D& sender) const;
  void Select(TMouseKind kind, TZeControl3D& object, TControl3D& sender, TMouseButton button, TShiftState shift,
              const TVector3D& rayPos, const TVector3D& rayDir);
  bool Moving(TMouseKind kind, const TZeControl3D* object) const;
  void SetMoving(TMouseKind kind, TZeControl3D* object, bool value);
  void PlaceOn(TControl3D& sender, TMouseButton button, const TVector3D& rayPos, const TVector3D& rayDir,
               bool mic, bool surfacePoint);

  TProjectDocument& document_;
  TSelection& selection_;
  TPlacementTools& placement_;
  TObjectMouseHooks hooks_;
  TSubscription removals_;
  bool addingOneObjToSel_ = false;
  bool clicked_ = false;
  bool zoneMoved_ = false;
  TPointF altDupMouseDown_;
  TMicPoint* clickedMic_ = nullptr;
  bool movingMic_ = false;
  TPoint3D micOffset_;
};

}  // namespace lumira
