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
// The drag of the selection and the paste are the tools' own; what the
// window does (the camera, the ruler, the area selection, the pop-up menu,
// the editor rows, the cursors) is the host's (IObjectMouseHost). A
// microphone dragged moves through the commit path, so its row follows.

#include "document/project_document.h"
#include "platform/scene3d/mouse_dispatch.h"
#include "viewport_tools/placement_tools.h"
#include "viewport_tools/selection.h"
#include "viewport_tools/sender_objects.h"

namespace lumira {

class TPasteState;
class TSelectionDrag;

class IObjectMouseHost {
public:
  virtual ~IObjectMouseHost() = default;
  // The node of `kind` took its mouse handlers: its render handlers go with
  // them.
  virtual void BindRender(TControl3D& carrier, TMouseKind kind) = 0;
  // The ruler takes a press in ruler mode (true: nothing more).
  virtual bool RulerOnMouseDown(TControl3D& sender, TShiftState shift, float x, float y, const TVector3D& rayPos,
                                const TVector3D& rayDir) = 0;
  virtual void RulerOnMouseMove(TControl3D& sender, float x, float y, const TVector3D& rayPos,
                                const TVector3D& rayDir) = 0;
  // The press point of the camera's orbit and pan, and the camera's move.
  virtual void CameraMouseDown(float x, float y) = 0;
  virtual void CameraMouseMove(TShiftState shift, float x, float y) = 0;
  // The cursor rule of a move over an object (SetCursorForShift).
  virtual void SetCursorForShift(TControl3D& sender, TShiftState shift) = 0;
  // The viewport's release, which every object's release ends with.
  virtual void ViewportMouseUp(TMouseButton button, TShiftState shift, float x, float y) = 0;
  virtual void CenterCamerasOnSelection() = 0;
  // Starts an area selection at the last press (true: started).
  virtual bool IfSelectingArea(TShiftState shift) = 0;
  virtual void SelectAreaOnMouseMove(TShiftState shift, float x, float y) = 0;
  // The global pop-up menu at the mouse, for `object`.
  virtual void PopupGlobalMenu(TZeControl3D& object) = 0;
  virtual void FocusViewport() = 0;
  virtual void Repaint() = 0;
  // A clicked cabinet's editor row scrolls into view.
  virtual void ScrollToCabinetRow(TCabinet& cabinet) = 0;
  // The memory read-out after a press on a zone or an ornament.
  virtual void ShowMemoryInfo() = 0;
  // The viewport's cursor (the forbidden one over a locked drag).
  virtual void SetViewportCursor(TCursor cursor) = 0;
  // Microphones: the response tab, the current view's mask and, in the 3D
  // view, the top input plane a microphone off every zone slides on.
  virtual void ShowFreqRespTab() = 0;
  virtual TPoint3D MoveMask() const = 0;
  virtual TControl3D* TopPlaneIn3DView() = 0;
};

class TObjectMouse {
public:
  struct TParts {
    TProjectDocument& Document;
    TSelection& Selection;
    TPlacementTools& Placement;
    TSelectionDrag& Drag;
    TPasteState& Paste;
  };
  explicit TObjectMouse(const TParts& parts);
  TObjectMouse(const TObjectMouse&) = delete;
  TObjectMouse& operator=(const TObjectMouse&) = delete;

  // The window; set before the first object takes its handlers.
  void SetHost(IObjectMouseHost& host) { host_ = &host; }

  // Attaches the handlers of `kind` to the node that carries them.
  void Bind(TControl3D& carrier, TMouseKind kind);
  void BindMic(TControl3D& cone);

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
  TSelectionDrag& drag_;
  TPasteState& paste_;
  IObjectMouseHost* host_ = nullptr;
  TSubscription removals_;
  bool clicked_ = false;
  bool zoneMoved_ = false;
  TPointF altDupMouseDown_;
  TMicPoint* clickedMic_ = nullptr;
  bool movingMic_ = false;
  TPoint3D micOffset_;
};

}  // namespace lumira
