/*
 * Routes mouse events to 3D nodes by picking along a scene ray. The hovered and captured nodes are
 * held in links that clear themselves when their node is freed. MouseDown may capture the pressed
 * node; while capture holds, events go to that node and hover stays put. MouseUp releases capture
 * and picks hover again. Events that find no node go to the viewport callbacks.
 */
#include "platform/scene3d/mouse_dispatch.h"

#include <limits>

namespace lumira {
namespace {

// Depth-first walk. An invisible node hides its whole subtree, but a node that does not take the
// mouse still lets its children be picked.
void NearestWalk(TControl3D& node, const TSceneRay& ray, TControl3D*& best, double& bestDistance) {
  if (!node.Visible()) return;
  if (node.TakesMouse()) {
    const TLocalRay local = LocalRayOf(node, ray);
    TPoint3D hit;
    if (node.RayCastIntersect(local.Pos.ToPoint3D(), local.Dir.ToPoint3D(), hit)) {
      const double d = hit.Distance(ray.Pos);
      // Strict < keeps the node met first in walk order, a parent before its children, when
      // distances tie.
      if (d < bestDistance) {
        bestDistance = d;
        best = &node;
      }
    }
  }
  for (std::size_t i = 0; i < node.ChildrenCount(); ++i) NearestWalk(*node.Child(i), ray, best, bestDistance);
}

}  // namespace

TLocalRay LocalRayOf(const TControl3D& node, const TSceneRay& ray) {
  return {node.AbsoluteToLocalVector(TVector3D(ray.Pos, 1.0f)), node.AbsoluteToLocalDirection(TVector3D(ray.Dir, 0.0f))};
}

void TMouseDispatch::TNodeLink::Set(TControl3D* node) {
  if (node == Node) return;
  Freed.Reset();
  Node = node;
  // The free subscription nulls Node, so a destroyed node is never reached through this link.
  if (node != nullptr) Freed = node->FreeNotifications().Subscribe([this] { Node = nullptr; });
}

TControl3D* TMouseDispatch::NodeAt(const TSceneRay& ray) const {
  if (!root_.IsVisibleInScene()) return nullptr;
  TControl3D* best = nullptr;
  double bestDistance = std::numeric_limits<double>::infinity();
  NearestWalk(root_, ray, best, bestDistance);
  return best;
}

TControl3D* TMouseDispatch::Target(const TSceneRay& ray) const {
  return captured_.Node != nullptr ? captured_.Node : NodeAt(ray);
}

void TMouseDispatch::Hover(TControl3D* node) {
  if (node == hovered_.Node) return;
  TControl3D* left = hovered_.Node;
  hovered_.Set(node);
  if (left != nullptr) left->MouseLeave();
  // hovered_.Node is read again here because its link clears itself if the leave handler frees the
  // new node.
  if (hovered_.Node != nullptr) hovered_.Node->MouseEnter();
}

void TMouseDispatch::MouseDown(TMouseButton button, TShiftState shift, float x, float y, const TSceneRay& ray) {
  TControl3D* node = Target(ray);
  if (node == nullptr) {
    if (OnMouseDown) OnMouseDown(button, shift, x, y);
    return;
  }
  if (captured_.Node == nullptr) Hover(node);
  // This local link nulls itself if the handler frees the node, so capture is never taken on a
  // destroyed node.
  TNodeLink pressed;
  pressed.Set(node);
  const TLocalRay local = LocalRayOf(*node, ray);
  node->MouseDown(button, shift, x, y, local.Pos, local.Dir);
  // Decided after the handler, which may switch the node's capture.
  if (pressed.Node != nullptr && pressed.Node->AutoCapture()) captured_.Set(pressed.Node);
}

void TMouseDispatch::MouseMove(TShiftState shift, float x, float y, const TSceneRay& ray) {
  TControl3D* node = Target(ray);
  if (captured_.Node == nullptr) Hover(node);
  if (node == nullptr) {
    if (OnMouseMove) OnMouseMove(shift, x, y);
    return;
  }
  const TLocalRay local = LocalRayOf(*node, ray);
  node->MouseMove(shift, x, y, local.Pos, local.Dir);
}

void TMouseDispatch::MouseUp(TMouseButton button, TShiftState shift, float x, float y, const TSceneRay& ray) {
  TControl3D* node = Target(ray);
  // Capture is released only after the target was chosen, so the captured node still gets its up
  // event.
  captured_.Set(nullptr);
  if (node == nullptr) {
    if (OnMouseUp) OnMouseUp(button, shift, x, y);
  } else {
    const TLocalRay local = LocalRayOf(*node, ray);
    node->MouseUp(button, shift, x, y, local.Pos, local.Dir);
  }
  // Hover is picked again from the ray because capture may have held it in place during a drag.
  Hover(NodeAt(ray));
}

void TMouseDispatch::MouseWheel(TShiftState shift, int wheelDelta, const TSceneRay& ray) {
  bool handled = false;
  if (TControl3D* node = Target(ray)) node->MouseWheel(shift, wheelDelta, handled);
  if (!handled && OnMouseWheel) OnMouseWheel(shift, wheelDelta);
}

void TMouseDispatch::MouseLeave() {
  if (captured_.Node == nullptr) Hover(nullptr);
}

TCursor TMouseDispatch::CursorShown(TCursor viewportCursor) const {
  const TControl3D* node = captured_.Node != nullptr ? captured_.Node : hovered_.Node;
  // A captured node's cursor wins over the hovered node's, and crDefault falls back to the
  // viewport's cursor.
  return node != nullptr && node->Cursor() != crDefault ? node->Cursor() : viewportCursor;
}

}  // namespace lumira
