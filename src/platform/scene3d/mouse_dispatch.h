#pragma once
// TMouseDispatch: routes a viewport's pointer events to the nodes of its
// scene, without any window system.
//
// The viewport turns every event into a ray in scene coordinates and hands
// it here. The node that takes it is the nearest one along that ray, its
// distance measured from the ray's origin, among the shown nodes that take
// the mouse (HitTest on and a mouse handler set): nodes without handlers,
// such as the floor grid, never hide what lies behind them nor swallow a
// press on empty space. The node receives the ray in its own coordinates,
// the origin as a point (W = 1) and the direction as a direction (W = 0).
//
// A node whose AutoCapture is on after its press handler has run (a
// handler may switch it) keeps the mouse until the release: moves and the
// release go to it wherever the pointer is. Events that no node takes go to
// the viewport's own handlers below. Entering and leaving nodes follow the
// pointer while nothing is captured.

#include <functional>

#include "platform/cursor_service.h"
#include "platform/scene3d/control3d.h"
#include "platform/scene3d/notifier.h"

namespace lumira {

// A ray in scene coordinates.
struct TSceneRay {
  TPoint3D Pos;
  TPoint3D Dir;
};

// The ray in a node's own coordinates, as its handlers receive it.
struct TLocalRay {
  TVector3D Pos;  // W = 1
  TVector3D Dir;  // W = 0
};
TLocalRay LocalRayOf(const TControl3D& node, const TSceneRay& ray);

class TMouseDispatch {
public:
  using TButtonEvent = std::function<void(TMouseButton button, TShiftState shift, float x, float y)>;
  using TMoveEvent = std::function<void(TShiftState shift, float x, float y)>;
  using TWheelEvent = std::function<void(TShiftState shift, int wheelDelta)>;

  explicit TMouseDispatch(TControl3D& root) : root_(root) {}
  TMouseDispatch(const TMouseDispatch&) = delete;
  TMouseDispatch& operator=(const TMouseDispatch&) = delete;

  // The viewport's own handlers: events no node takes.
  TButtonEvent OnMouseDown;
  TMoveEvent OnMouseMove;
  TButtonEvent OnMouseUp;
  TWheelEvent OnMouseWheel;

  void MouseDown(TMouseButton button, TShiftState shift, float x, float y, const TSceneRay& ray);
  void MouseMove(TShiftState shift, float x, float y, const TSceneRay& ray);
  void MouseUp(TMouseButton button, TShiftState shift, float x, float y, const TSceneRay& ray);
  // 120 per notch, positive away from the user. A node under the pointer
  // with a wheel handler sees it first; unhandled, it goes to the viewport.
  void MouseWheel(TShiftState shift, int wheelDelta, const TSceneRay& ray);
  // The pointer left the viewport.
  void MouseLeave();

  // The node that takes events along `ray`, or null (empty space).
  TControl3D* NodeAt(const TSceneRay& ray) const;
  TControl3D* Captured() const { return captured_.Node; }
  TControl3D* Hovered() const { return hovered_.Node; }
  // The cursor to show: the captured, else the hovered node's own cursor,
  // unless that is crDefault; else the viewport's.
  TCursor CursorShown(TCursor viewportCursor) const;

private:
  // A node pointer that forgets a node being destroyed.
  struct TNodeLink {
    TControl3D* Node = nullptr;
    TSubscription Freed;
    void Set(TControl3D* node);
  };
  void Hover(TControl3D* node);
  TControl3D* Target(const TSceneRay& ray) const;

  TControl3D& root_;
  TNodeLink captured_;
  TNodeLink hovered_;
};

}  // namespace lumira
