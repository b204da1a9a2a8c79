#pragma once
// TAreaSelection: the rubber band of the flat views. Shift + Ctrl + left
// button in the top, side or front view spans a box from the press point
// to the pointer, reaching 900 m to either side along the viewing
// direction; while the mouse moves, every visible object whose reference
// point lies in the box is selected and every other visible object is
// unselected. Hidden objects keep their state. The release runs one last
// pass and empties the box. The band is one change of the selection: the
// document's changes are held from the press to the release, so the views
// hear it once, when it ends, and the cameras do not turn to the selection
// while the band is being dragged.
//
// Mouse points are the window's GetPosition3DFromMouse: the press ray's
// point at the camera's distance, masked for the view.

#include <optional>

#include "document/project_document.h"
#include "model/acoustic_project.h"
#include "platform/scene3d/matrix3d.h"
#include "platform/scene3d/mouse_dispatch.h"
#include "scene/mouse_selection_box.h"
#include "viewport_tools/selection.h"

namespace lumira {

// Closed on the low side and open on the high side of every axis,
// compared in double precision.
bool IsPointInBox(const TBoundingBox& box, const TPoint3D& p);

// The point of an object that the band tests: its position, in scene
// axes (a zone keeps its height as +Y: turned to the scene's -Y).
TPoint3D AreaReferencePoint(const TZeControl3D& object);

// What the band asks of the window.
class IAreaSelectionHost {
public:
  virtual ~IAreaSelectionHost() = default;
  // A single cabinet joined: its editor row is brought into view.
  virtual void ScrollToCabinetRow(TCabinet& cabinet) = 0;
  // The scene and the band's overlay redraw.
  virtual void Repaint() = 0;
};

class TAreaSelection {
public:
  TAreaSelection(TProjectDocument& document, TSelection& selection, IAreaSelectionHost& host);
  TAreaSelection(const TAreaSelection&) = delete;
  TAreaSelection& operator=(const TAreaSelection&) = delete;

  // A band is being dragged (the left button's tool is lmmSelectArea).
  bool Active() const { return active_; }
  const TMouseSelectionBox& MouseSelectionBox() const { return box_; }

  // IfSelectingArea: starts a band at the press point when the left
  // button, Ctrl and Shift are held, nothing is being placed and the view
  // is a flat one; true when it started.
  bool Start(TShiftState shift, bool placing, TViewType view, const TPoint3D& pressPoint,
             const TMatrix3D& rotationView);
  // SelectAreaOnMouseMove: with the band active and Shift, Ctrl and the
  // left button held, the pointer's corner moves and the selection follows.
  void Move(TShiftState shift, TViewType view, const TPoint3D& mousePoint, const TMatrix3D& rotationView);
  // EndSelectingArea: the last pass with the last box, then the box is
  // emptied; true when a band ended.
  bool End();

  // Makes the selection agree with `box` (visible objects only).
  void SelectObjectsInArea(const TBoundingBox& box);

private:
  void Agree(TZeControl3D& object, const TBoundingBox& box);

  TProjectDocument& document_;
  TSelection& selection_;
  IAreaSelectionHost& host_;
  TMouseSelectionBox box_;
  bool active_ = false;
  std::optional<TProjectDocument::TChangeHold> hold_;
};

}  // namespace lumira
