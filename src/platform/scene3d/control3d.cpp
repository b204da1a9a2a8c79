/*
 * Keeps a tree of 3D nodes, each owned through a unique_ptr in its parent's children_, with local,
 * absolute and inverse-absolute matrices computed lazily behind validity flags. Placement setters
 * store a field, mark the local matrix and the descendants' absolute matrices stale, and ask for a
 * repaint. Repaint requests go up to the nearest node with an onRepaint_ handler, and each node
 * caches that answer until it is moved or a handler is set. A TPlacementHold on the current thread
 * defers recalculation and repaints until it ends. RenderTree and PickObject walk the visible tree
 * depth first, carrying opacity down while drawing and keeping the nearest hit while picking.
 */
#include "platform/scene3d/control3d.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <vector>

#include "platform/scene3d/intersect.h"
#include "platform/scene3d/placement_hold.h"

namespace lumira {

namespace {

// The innermost placement hold of this thread.
thread_local TPlacementHold* innermostHold = nullptr;

// Whether `node` lies below `top`: looked for down the subtree of `top` (a
// node given to a parent is most often new, with a few children of its
// own), not up the new parent's ancestors (all of a deep chain's).
bool HoldsInSubtree(const TControl3D& top, const TControl3D& node) {
  // A node without children holds nothing, so the walk and its vector are skipped.
  if (top.ChildrenCount() == 0) return false;
  std::vector<const TControl3D*> open{&top};
  while (!open.empty()) {
    const TControl3D& at = *open.back();
    open.pop_back();
    for (std::size_t i = 0; i < at.ChildrenCount(); ++i) {
      const TControl3D* child = at.Child(i);
      if (child == &node) return true;
      // Only nodes with children are pushed; leaves are checked directly in the loop above.
      if (child->ChildrenCount() > 0) open.push_back(child);
    }
  }
  return false;
}

}  // namespace

// Holds are chained through outer_ and unchained in the destructor, so they must end in the
// reverse order of their creation.
TPlacementHold::TPlacementHold(TControl3D& root) : root_(root), outer_(innermostHold) { innermostHold = this; }

TPlacementHold::~TPlacementHold() {
  innermostHold = outer_;
  // An inner hold on a node the outer root holds too is walked with it.
  const TPlacementHold* outermost = outer_;
  while (outermost != nullptr && outermost->outer_ != nullptr) outermost = outermost->outer_;
  // Example: an outer hold on root R and an inner hold on R's child C; when the inner hold ends it
  // does nothing, because R's hold recalculates and repaints C's subtree with its own when it
  // ends. Only the outermost hold is compared, not holds in between.
  if (outermost != nullptr && (&outermost->root_ == &root_ || outermost->root_.IsAncestorOf(&root_))) return;
  root_.RecalcAbsolute();
  root_.Repaint();
}

bool TPlacementHold::Holding() { return innermostHold != nullptr; }

TControl3D::TControl3D(TObject* owner) : owner_(owner) {}

TControl3D::~TControl3D() {
  // Subscribers hear of the end while the children are still in place.
  freed_.Notify();
  // Last child first; each child still sees this node as its parent.
  while (!children_.empty()) children_.pop_back();
}

// --- tree -------------------------------------------------------------------

TControl3D* TControl3D::Child(std::size_t index) const {
  return index < children_.size() ? children_[index].get() : nullptr;
}

int TControl3D::Index() const {
  if (!parent_) return -1;
  const auto& siblings = parent_->children_;
  for (std::size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i].get() == this) return static_cast<int>(i);
  return -1;
}

bool TControl3D::IsAncestorOf(const TControl3D* node) const {
  for (const TControl3D* p = node ? node->parent_ : nullptr; p; p = p->parent_)
    if (p == this) return true;
  return false;
}

// Refused for a null child, for this node itself, or when this node lies in the child's subtree (a
// cycle); `child` is moved from only when the result is true.
bool TControl3D::Adopt(std::unique_ptr<TControl3D>& child, std::size_t index) {
  if (!child || child.get() == this || HoldsInSubtree(*child, *this)) return false;
  TControl3D* raw = child.get();
  // An index past the end appends the child.
  index = std::min(index, children_.size());
  children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), std::move(child));
  raw->parent_ = this;
  // The moved subtree's cached repaint targets pointed at or above its old parent.
  raw->ForgetRepaintTargets();
  // While a hold is active the matrices are only marked stale; the hold's end recalculates them.
  if (TPlacementHold::Holding()) {
    raw->InvalidateAbsolute();
  } else {
    raw->RecalcAbsolute();
  }
  Repaint();
  return true;
}

// Looked for from the last child: a group lets go of its thousands of
// children last first.
std::unique_ptr<TControl3D> TControl3D::Detach(TControl3D* child) {
  const auto found = std::find_if(children_.rbegin(), children_.rend(),
                                  [child](const std::unique_ptr<TControl3D>& c) { return c.get() == child; });
  if (found == children_.rend()) return nullptr;
  // A reverse iterator's base() points one element after it, so std::next(found).base() is the
  // forward iterator to the same child.
  const auto it = std::next(found).base();
  std::unique_ptr<TControl3D> out = std::move(*it);
  children_.erase(it);
  // Detach neither recalculates nor repaints; RemoveObject and DeleteObject do that afterwards.
  out->parent_ = nullptr;
  out->ForgetRepaintTargets();
  return out;
}

std::unique_ptr<TControl3D> TControl3D::RemoveObject(TControl3D* child) {
  std::unique_ptr<TControl3D> out = Detach(child);
  if (out) {
    // Without a parent the node's absolute matrix becomes its local one.
    out->RecalcAbsolute();
    Repaint();
  }
  return out;
}

bool TControl3D::DeleteObject(TControl3D* child) {
  std::unique_ptr<TControl3D> out = Detach(child);
  if (!out) return false;
  // The child is destroyed before the repaint, so the handler sees the tree without it.
  out.reset();
  Repaint();
  return true;
}

void TControl3D::DeleteChildren() {
  while (!children_.empty()) {
    std::unique_ptr<TControl3D> last = std::move(children_.back());
    children_.pop_back();
    // Unlike the destructor's loop, each child loses its parent before it is destroyed.
    last->parent_ = nullptr;
  }
  Repaint();
}

bool TControl3D::SetParent(TControl3D* newParent) {
  // A root node cannot be moved this way, and a move under one of this node's own descendants is
  // refused.
  if (!parent_ || !newParent || newParent == this || IsAncestorOf(newParent)) return false;
  if (newParent == parent_) return true;
  std::unique_ptr<TControl3D> self = parent_->Detach(this);
  parent_ = nullptr;
  // The node is appended as the new parent's last child.
  return newParent->Adopt(self, newParent->children_.size());
}

// --- placement --------------------------------------------------------------

void TControl3D::InvalidateLocal() {
  localValid_ = false;
  InvalidateAbsolute();
}

// When a node's absolute matrix is stale so are its descendants' (reading
// one recomputes its ancestors first), so the walk stops at stale nodes.
void TControl3D::InvalidateAbsolute() {
  // Both flags already false means this node, and so its subtree, is stale already.
  if (!absoluteValid_ && !invAbsoluteValid_) return;
  absoluteValid_ = false;
  invAbsoluteValid_ = false;
  for (auto& c : children_) c->InvalidateAbsolute();
}

void TControl3D::WritePosition(const TPoint3D& value) {
  position_ = value;
  InvalidateLocal();
}
void TControl3D::WriteRotationAngle(const TPoint3D& value) {
  rotationAngle_ = value;
  InvalidateLocal();
}
void TControl3D::WriteRotationCenter(const TPoint3D& value) {
  rotationCenter_ = value;
  InvalidateLocal();
}
void TControl3D::WriteScale(const TPoint3D& value) {
  scale_ = value;
  InvalidateLocal();
}

void TControl3D::SetPosition(const TPoint3D& value) {
  // An equal value returns without invalidating or notifying, as in each Set* below.
  if (value == position_) return;
  WritePosition(value);
  MatrixChanged();
}

void TControl3D::SetRotationAngle(const TPoint3D& value) {
  if (value == rotationAngle_) return;
  WriteRotationAngle(value);
  RotationChanged();
}

void TControl3D::SetRotationAxis(int axis, float value) {
  TPoint3D a = rotationAngle_;
  // Any axis other than 0 or 1 is treated as Z, both here and in the choice of notification.
  float& slot = axis == 0 ? a.X : axis == 1 ? a.Y : a.Z;
  if (slot == value) return;
  slot = value;
  WriteRotationAngle(a);
  if (axis == 0) RotateXChanged();
  else if (axis == 1) RotateYChanged();
  else RotateZChanged();
}

void TControl3D::SetRotationAngleX(float value) { SetRotationAxis(0, value); }
void TControl3D::SetRotationAngleY(float value) { SetRotationAxis(1, value); }
void TControl3D::SetRotationAngleZ(float value) { SetRotationAxis(2, value); }

void TControl3D::SetRotationCenter(const TPoint3D& value) {
  if (value == rotationCenter_) return;
  WriteRotationCenter(value);
  MatrixChanged();
}

void TControl3D::SetScale(const TPoint3D& value) {
  if (value == scale_) return;
  WriteScale(value);
  MatrixChanged();
}

void TControl3D::SetWidth(float value) {
  if (value == width_) return;
  width_ = value;
  Repaint();
}
void TControl3D::SetHeight(float value) {
  if (value == height_) return;
  height_ = value;
  Repaint();
}
void TControl3D::SetDepth(float value) {
  if (value == depth_) return;
  depth_ = value;
  Repaint();
}

const TMatrix3D& TControl3D::LocalMatrix() const {
  if (!localValid_) {
    // Applied left to right to row vectors: scale, move the rotation centre to the origin, rotate,
    // move it back, then translate by the position.
    local_ = TMatrix3D::CreateScaling(scale_) * TMatrix3D::CreateTranslation(-rotationCenter_) *
             CreateRotationFromAngles(rotationAngle_) * TMatrix3D::CreateTranslation(rotationCenter_) *
             TMatrix3D::CreateTranslation(position_);
    localValid_ = true;
  }
  return local_;
}

const TMatrix3D& TControl3D::AbsoluteMatrix() const {
  if (!absoluteValid_) {
    // The parent's absolute transform comes after this node's own; a stale chain is recomputed
    // upward, recursively, on the first read.
    absolute_ = parent_ ? LocalMatrix() * parent_->AbsoluteMatrix() : LocalMatrix();
    absoluteValid_ = true;
  }
  return absolute_;
}

const TMatrix3D& TControl3D::InvAbsoluteMatrix() const {
  // Read first, because the inverse flag is cleared wherever the absolute one is, so this also
  // refreshes a stale absolute matrix.
  const TMatrix3D& abs = AbsoluteMatrix();
  if (!invAbsoluteValid_) {
    invAbsolute_ = abs.Inverse();
    invAbsoluteValid_ = true;
  }
  return invAbsolute_;
}

TPoint3D TControl3D::AbsolutePosition() const {
  const TMatrix3D& m = AbsoluteMatrix();
  // Row 3 holds the translation: where the local origin lies in absolute space.
  return {m(3, 0), m(3, 1), m(3, 2)};
}

void TControl3D::SetAbsolutePosition(const TPoint3D& value) {
  // The parent's inverse brings the absolute point into the parent's space, where position_ lives.
  SetPosition(parent_ ? parent_->AbsoluteToLocal(value) : value);
}

TPoint3D TControl3D::LocalToAbsolute(const TPoint3D& point) const {
  return AbsoluteMatrix().TransformPoint(point);
}
TVector3D TControl3D::LocalToAbsoluteVector(const TVector3D& vector) const {
  return AbsoluteMatrix().Transform(vector);
}
TVector3D TControl3D::LocalToAbsoluteDirection(const TVector3D& direction) const {
  // A w of 0 drops the translation, so only rotation and scale act on the direction.
  return AbsoluteMatrix().Transform(TVector3D(direction.ToPoint3D(), 0.0f));
}
TPoint3D TControl3D::AbsoluteToLocal(const TPoint3D& point) const {
  return InvAbsoluteMatrix().TransformPoint(point);
}
TVector3D TControl3D::AbsoluteToLocalVector(const TVector3D& vector) const {
  return InvAbsoluteMatrix().Transform(vector);
}
TVector3D TControl3D::AbsoluteToLocalDirection(const TVector3D& direction) const {
  return InvAbsoluteMatrix().Transform(TVector3D(direction.ToPoint3D(), 0.0f));
}

TBoundingBox TControl3D::LocalBounds() const {
  // A box centred on the local origin: width 2, height 4 and depth 6 give (-1, -2, -3) to (1, 2,
  // 3).
  const TPoint3D half(width_ * 0.5f, height_ * 0.5f, depth_ * 0.5f);
  return {-half, half};
}

TBoundingBox TControl3D::GlobalBounds() const { return AbsoluteMatrix().TransformBox(LocalBounds()); }

// --- notifications ------------------------------------------------------------

void TControl3D::MatrixChanged() {
  InvalidateLocal();
  // Under a hold the subtree is only marked stale through InvalidateLocal; Repaint returns early
  // as well.
  if (!TPlacementHold::Holding()) RecalcAbsolute();
  Repaint();
}

void TControl3D::RecalcAbsolute() {
  // Unlike InvalidateAbsolute alone, the loop below goes into every descendant even when a node is
  // already stale; the matrices themselves are recomputed on the next read.
  InvalidateAbsolute();
  // By index, so that a handler adding a child cannot break the walk.
  for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->RecalcAbsolute();
}

void TControl3D::RotationChanged() { MatrixChanged(); }
void TControl3D::RotateXChanged() { MatrixChanged(); }
void TControl3D::RotateYChanged() { MatrixChanged(); }
void TControl3D::RotateZChanged() { MatrixChanged(); }

// --- state --------------------------------------------------------------------

void TControl3D::SetVisible(bool value) {
  if (value == visible_) return;
  visible_ = value;
  Repaint();
}

bool TControl3D::IsVisibleInScene() const {
  for (const TControl3D* n = this; n; n = n->parent_)
    if (!n->visible_) return false;
  return true;
}

void TControl3D::SetOpacity(float value) {
  // Clamping first makes 1.5 compare equal to a stored 1.0, so no repaint is asked for.
  value = std::clamp(value, 0.0f, 1.0f);
  if (value == opacity_) return;
  opacity_ = value;
  Repaint();
}

// --- drawing and picking ----------------------------------------------------------

void TControl3D::Repaint() {
  // The held subtree's root asks once, when the hold ends.
  if (TPlacementHold::Holding()) return;
  // The handler is given the node that changed, not the node that owns the handler.
  if (TControl3D* target = RepaintTarget()) target->onRepaint_(*this);
}

void TControl3D::SetOnRepaint(TNotifyEvent handler) {
  onRepaint_ = std::move(handler);
  // A new handler changes which node answers for this subtree.
  ForgetRepaintTargets();
}

// Every node passed on the way up learns the answer too.
TControl3D* TControl3D::RepaintTarget() {
  // The walk stops at the first node that has a handler or already knows its answer.
  TControl3D* n = this;
  while (n != nullptr && !n->repaintTargetKnown_ && !n->onRepaint_) n = n->parent_;
  // Example: A (with a handler), its child B, B's child C; from C the walk passes C and B, stops
  // at A, and stores A in C and B, so C's next call stops at C itself.
  TControl3D* const target = n == nullptr ? nullptr : n->onRepaint_ ? n : n->repaintTarget_;
  for (TControl3D* m = this; m != n; m = m->parent_) {
    m->repaintTarget_ = target;
    m->repaintTargetKnown_ = true;
  }
  return target;
}

// This node's subtree, walked without recursion (a chain may be thousands deep).
void TControl3D::ForgetRepaintTargets() {
  std::vector<TControl3D*> pending{this};
  while (!pending.empty()) {
    TControl3D* node = pending.back();
    pending.pop_back();
    node->repaintTargetKnown_ = false;
    node->repaintTarget_ = nullptr;
    for (const auto& child : node->children_) pending.push_back(child.get());
  }
}

void TControl3D::Render(TRenderContext& context) {
  // Recorded before DoRender so OnRender can be given the node's own matrix back.
  const TMatrix3D entry = context.CurrentMatrix();
  DoRender(context);
  if (!OnRender) return;
  // The node's own drawing may have replaced the matrix for its data.
  context.SetMatrix(entry);
  OnRender(*this, context);
}

void TControl3D::DoRender(TRenderContext&) {}

bool TControl3D::RayCastIntersect(const TPoint3D& rayPos, const TPoint3D& rayDir, TPoint3D& intersection) {
  return DoRayCastIntersect(rayPos, rayDir, intersection);
}

bool TControl3D::RayCastDrawnIntersect(const TPoint3D& rayPos, const TPoint3D& rayDir, TPoint3D& intersection) {
  return DoRayCastDrawnIntersect(rayPos, rayDir, intersection);
}

bool TControl3D::DoRayCastDrawnIntersect(const TPoint3D& rayPos, const TPoint3D& rayDir, TPoint3D& intersection) {
  return DoRayCastIntersect(rayPos, rayDir, intersection);
}

bool TControl3D::DoRayCastIntersect(const TPoint3D& rayPos, const TPoint3D& rayDir, TPoint3D& intersection) {
  TPoint3D nearHit, farHit;
  // The cuboid is centred on the local origin and the ray is already in local coordinates; the
  // nearer hit is returned in absolute coordinates.
  if (RayCastCuboidIntersect(rayPos, rayDir, {}, width_, height_, depth_, nearHit, farHit) == 0) return false;
  intersection = LocalToAbsolute(nearHit);
  return true;
}

// --- mouse ----------------------------------------------------------------------

bool TControl3D::TakesMouse() const {
  // A node takes the mouse only with hit testing on and at least one of the four mouse handlers
  // set.
  return hitTest_ && (OnMouseDown || OnMouseMove || OnMouseUp || OnMouseWheel);
}

void TControl3D::MouseDown(TMouseButton button, TShiftState shift, float x, float y, const TVector3D& rayPos,
                           const TVector3D& rayDir) {
  if (OnMouseDown) OnMouseDown(*this, button, shift, x, y, rayPos, rayDir);
}
void TControl3D::MouseMove(TShiftState shift, float x, float y, const TVector3D& rayPos, const TVector3D& rayDir) {
  if (OnMouseMove) OnMouseMove(*this, shift, x, y, rayPos, rayDir);
}
void TControl3D::MouseUp(TMouseButton button, TShiftState shift, float x, float y, const TVector3D& rayPos,
                         const TVector3D& rayDir) {
  if (OnMouseUp) OnMouseUp(*this, button, shift, x, y, rayPos, rayDir);
}
void TControl3D::MouseWheel(TShiftState shift, int wheelDelta, bool& handled) {
  if (OnMouseWheel) OnMouseWheel(*this, shift, wheelDelta, handled);
}
void TControl3D::MouseEnter() {
  if (OnMouseEnter) OnMouseEnter(*this);
}
void TControl3D::MouseLeave() {
  if (OnMouseLeave) OnMouseLeave(*this);
}

// --- tree walks -------------------------------------------------------------------

namespace {

// The node being drawn by RenderTree and its absolute opacity, multiplied
// down the tree as the walk goes.
struct TDrawnNode {
  const TControl3D* Node = nullptr;
  float Opacity = 1.0f;
};
// Set only around a node's Render call, so AbsoluteOpacity answers from it during that node's own
// drawing.
thread_local TDrawnNode drawnNode;

// Below a shown node a node is shown when it is visible itself, and its
// opacity is its own times its parent's: no walk up a deep chain (a line
// array's) for each of its nodes.
void RenderShown(TControl3D& node, TRenderContext& context, float opacity) {
  context.SetMatrix(node.AbsoluteMatrix());
  context.SetDepthLayer(TDepthLayer::Scene);
  // Cleared again before the children, each of which sets its own entry.
  drawnNode = {&node, opacity};
  node.Render(context);
  drawnNode = {};
  for (std::size_t i = 0; i < node.ChildrenCount(); ++i) {
    TControl3D& child = *node.Child(i);
    // An invisible child is skipped together with its whole subtree.
    if (child.Visible()) RenderShown(child, context, child.Opacity() * opacity);
  }
}

}  // namespace

float TControl3D::AbsoluteOpacity() const {
  // Outside the node being drawn, the opacities of all ancestors are multiplied recursively.
  if (drawnNode.Node == this) return drawnNode.Opacity;
  return parent_ ? opacity_ * parent_->AbsoluteOpacity() : opacity_;
}

void RenderTree(TControl3D& root, TRenderContext& context) {
  // The root's starting opacity includes its ancestors' opacities.
  if (root.IsVisibleInScene()) RenderShown(root, context, root.AbsoluteOpacity());
}

namespace {

void PickWalk(TControl3D& node, const TPoint3D& rayPos, const TPoint3D& rayDir, TControl3D*& best,
              double& bestDistance, TPoint3D& bestHit) {
  // A hidden node hides its whole subtree from picking; opacity plays no part here.
  if (!node.Visible()) return;
  if (node.HitTest()) {
    const TPoint3D localPos = node.AbsoluteToLocal(rayPos);
    // The direction is carried with a w of 0, so the node's translation does not bend it.
    const TPoint3D localDir = node.AbsoluteToLocalDirection(TVector3D(rayDir, 0.0f)).ToPoint3D();
    TPoint3D hit;
    if (node.RayCastIntersect(localPos, localDir, hit)) {
      // Measured in absolute space; with the strict comparison a tie keeps the node met first, a
      // parent before its children.
      const double d = hit.Distance(rayPos);
      if (d < bestDistance) {
        bestDistance = d;
        best = &node;
        bestHit = hit;
      }
    }
  }
  for (std::size_t i = 0; i < node.ChildrenCount(); ++i)
    PickWalk(*node.Child(i), rayPos, rayDir, best, bestDistance, bestHit);
}

}  // namespace

TControl3D* PickObject(TControl3D& root, const TPoint3D& rayPos, const TPoint3D& rayDir, TPoint3D* hit) {
  // A hidden ancestor hides the whole tree below it.
  if (!root.IsVisibleInScene()) return nullptr;
  TControl3D* best = nullptr;
  double bestDistance = std::numeric_limits<double>::infinity();
  TPoint3D bestHit;
  PickWalk(root, rayPos, rayDir, best, bestDistance, bestHit);
  // `hit` is written only when some node was hit.
  if (best && hit) *hit = bestHit;
  return best;
}

}  // namespace lumira
