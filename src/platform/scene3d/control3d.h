#pragma once
// TControl3D: a node of the 3D scene.
//
// Tree: a node has an owner (a plain reference, never freed by the node)
// and a parent. A parent owns its children, in order; destroying a node
// destroys its subtree. A node without a parent belongs to whoever holds
// its std::unique_ptr.
//
// Placement: the local matrix maps the node's coordinates into its
// parent's: scale, then the rotation about the pivot, then the position:
//   L = S(Scale) x T(-RotationCenter) x R(RotationAngle) x T(RotationCenter) x T(Position)
// so the node turns about Position + RotationCenter (in the parent's frame).
// R is CreateRotationFromAngles (matrix3d.h), the one Euler order of the
// scene. Width, Height and Depth are the node's box, not part of L.
// The absolute matrix is L x (the parent's absolute matrix). Both are
// computed when read and are always current, whatever changed since.
//
// Notifications (virtual, for the model to extend; overrides call the base):
//   setting RotationAngle as a whole -> RotationChanged;
//   setting one angle                -> RotateXChanged / RotateYChanged / RotateZChanged;
//   the four rotation notifications  -> MatrixChanged;
//   Position, RotationCenter, Scale  -> MatrixChanged;
//   MatrixChanged                    -> RecalcAbsolute;
//   RecalcAbsolute                   -> RecalcAbsolute of each child, in order;
//   joining a parent                 -> RecalcAbsolute.
// The protected Write* methods store a value without any notification (the
// matrices still follow).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/cursor_service.h"
#include "platform/scene3d/matrix3d.h"
#include "platform/scene3d/notifier.h"
#include "platform/scene3d/object.h"
#include "platform/scene3d/render_context.h"
#include "platform/scene3d/types3d.h"

namespace lumira {

class TControl3D;

enum class TMouseButton : uint8_t { mbLeft = 0, mbRight = 1, mbMiddle = 2 };

// Keyboard and mouse state at an event, as bit flags.
using TShiftState = uint16_t;
namespace TShift {
inline constexpr TShiftState ssShift = 1u << 0;
inline constexpr TShiftState ssAlt = 1u << 1;
inline constexpr TShiftState ssCtrl = 1u << 2;
inline constexpr TShiftState ssLeft = 1u << 3;
inline constexpr TShiftState ssRight = 1u << 4;
inline constexpr TShiftState ssMiddle = 1u << 5;
inline constexpr TShiftState ssDouble = 1u << 6;
}  // namespace TShift

// Mouse handlers; the ray is in the sender's own coordinates: the origin a
// point (W = 1), the direction a direction (W = 0).
using TMouseEvent3D = std::function<void(TControl3D& sender, TMouseButton button, TShiftState shift,
                                         float x, float y, const TVector3D& rayPos, const TVector3D& rayDir)>;
using TMouseMoveEvent3D = std::function<void(TControl3D& sender, TShiftState shift, float x, float y,
                                             const TVector3D& rayPos, const TVector3D& rayDir)>;
using TMouseWheelEvent = std::function<void(TControl3D& sender, TShiftState shift, int wheelDelta, bool& handled)>;
using TNotifyEvent = std::function<void(TControl3D& sender)>;
// Drawing added after a node's own, in the node's local coordinates.
using TRenderEvent = std::function<void(TControl3D& sender, TRenderContext& context)>;

class TControl3D : public TObject {
public:
  explicit TControl3D(TObject* owner = nullptr);
  ~TControl3D() override;
  std::string_view ClassName() const override { return "TControl3D"; }

  // --- tree -------------------------------------------------------------
  TObject* Owner() const { return owner_; }
  TControl3D* Parent() const { return parent_; }
  std::size_t ChildrenCount() const { return children_.size(); }
  // Null when `index` is out of range.
  TControl3D* Child(std::size_t index) const;
  // Position among the parent's children, -1 without a parent.
  int Index() const;

  // Takes `child` as the last (or index-th) child. Refused (null returned,
  // `child` left with the caller) for a null child, this node itself or an
  // ancestor of it.
  template <typename T>
  T* AddObject(std::unique_ptr<T>&& child) {
    static_assert(std::is_base_of_v<TControl3D, T>);
    T* raw = child.get();
    std::unique_ptr<TControl3D> base(std::move(child));
    if (!Adopt(base, children_.size())) {
      child.reset(static_cast<T*>(base.release()));
      return nullptr;
    }
    return raw;
  }
  template <typename T>
  T* InsertObject(std::size_t index, std::unique_ptr<T>&& child) {
    static_assert(std::is_base_of_v<TControl3D, T>);
    T* raw = child.get();
    std::unique_ptr<TControl3D> base(std::move(child));
    if (!Adopt(base, index)) {
      child.reset(static_cast<T*>(base.release()));
      return nullptr;
    }
    return raw;
  }
  // Gives a child back to the caller (null when it is not a child here).
  std::unique_ptr<TControl3D> RemoveObject(TControl3D* child);
  // Destroys a child and its subtree; False when it is not a child here.
  bool DeleteObject(TControl3D* child);
  void DeleteChildren();
  // Moves this node, with its ownership, under another parent. Refused
  // (False) when it has no parent (its holder owns it), when newParent is
  // null, this node or one of its descendants.
  bool SetParent(TControl3D* newParent);
  bool IsAncestorOf(const TControl3D* node) const;

  // --- placement --------------------------------------------------------
  const TPoint3D& Position() const { return position_; }
  virtual void SetPosition(const TPoint3D& value);
  void SetPositionX(float v) { SetPosition({v, position_.Y, position_.Z}); }
  void SetPositionY(float v) { SetPosition({position_.X, v, position_.Z}); }
  void SetPositionZ(float v) { SetPosition({position_.X, position_.Y, v}); }

  // Degrees.
  const TPoint3D& RotationAngle() const { return rotationAngle_; }
  virtual void SetRotationAngle(const TPoint3D& value);
  virtual void SetRotationAngleX(float value);
  virtual void SetRotationAngleY(float value);
  virtual void SetRotationAngleZ(float value);

  const TPoint3D& RotationCenter() const { return rotationCenter_; }
  virtual void SetRotationCenter(const TPoint3D& value);
  void SetRotationCenterX(float v) { SetRotationCenter({v, rotationCenter_.Y, rotationCenter_.Z}); }
  void SetRotationCenterY(float v) { SetRotationCenter({rotationCenter_.X, v, rotationCenter_.Z}); }
  void SetRotationCenterZ(float v) { SetRotationCenter({rotationCenter_.X, rotationCenter_.Y, v}); }

  const TPoint3D& Scale() const { return scale_; }
  virtual void SetScale(const TPoint3D& value);

  float Width() const { return width_; }
  float Height() const { return height_; }
  float Depth() const { return depth_; }
  virtual void SetWidth(float value);
  virtual void SetHeight(float value);
  virtual void SetDepth(float value);

  const TMatrix3D& LocalMatrix() const;
  const TMatrix3D& AbsoluteMatrix() const;
  // Inverse of AbsoluteMatrix (identity when that is singular).
  const TMatrix3D& InvAbsoluteMatrix() const;
  // Where the node's local origin lies in the scene.
  TPoint3D AbsolutePosition() const;
  // Places the node so that its Position, read in the scene, is `value`.
  void SetAbsolutePosition(const TPoint3D& value);

  // Points move with the translation, directions do not; a vector carries
  // its own W (1 = point, 0 = direction). Directions keep their length.
  TPoint3D LocalToAbsolute(const TPoint3D& point) const;
  TVector3D LocalToAbsoluteVector(const TVector3D& vector) const;
  TVector3D LocalToAbsoluteDirection(const TVector3D& direction) const;
  TPoint3D AbsoluteToLocal(const TPoint3D& point) const;
  TVector3D AbsoluteToLocalVector(const TVector3D& vector) const;
  TVector3D AbsoluteToLocalDirection(const TVector3D& direction) const;

  // Box of the node in its own frame; default: Width x Height x Depth
  // centred on the origin. Meshes give the box of their data.
  virtual TBoundingBox LocalBounds() const;
  // The local box's corners carried into the scene, boxed again.
  TBoundingBox GlobalBounds() const;

  // --- notifications ----------------------------------------------------
  virtual void MatrixChanged();
  virtual void RecalcAbsolute();
  virtual void RotationChanged();
  virtual void RotateXChanged();
  virtual void RotateYChanged();
  virtual void RotateZChanged();

  // --- state ------------------------------------------------------------
  bool Visible() const { return visible_; }
  virtual void SetVisible(bool value);
  // Shown in the scene: this node and every ancestor visible.
  bool IsVisibleInScene() const;
  bool HitTest() const { return hitTest_; }
  void SetHitTest(bool value) { hitTest_ = value; }
  // 0..1; values outside are clamped.
  float Opacity() const { return opacity_; }
  void SetOpacity(float value);
  // Product of the opacities from the root down to this node.
  float AbsoluteOpacity() const;

  TObject* TagObject() const { return tagObject_; }
  void SetTagObject(TObject* value) { tagObject_ = value; }
  int64_t Tag() const { return tag_; }
  void SetTag(int64_t value) { tag_ = value; }
  const std::string& TagString() const { return tagString_; }
  void SetTagString(std::string value) { tagString_ = std::move(value); }
  const std::string& Name() const { return name_; }
  void SetName(std::string value) { name_ = std::move(value); }

  // --- drawing and picking ----------------------------------------------
  // Asks for a redraw: the nearest repaint handler up the tree is called.
  void Repaint();
  void SetOnRepaint(TNotifyEvent handler);
  // Called when the node is destroyed, before its children go.
  TNotifier& FreeNotifications() { return freed_; }

  // Draws this node only (not its children): its own drawing (DoRender),
  // then the OnRender handler. Both start with the context's matrix at this
  // node's absolute matrix, as it is on entry.
  void Render(TRenderContext& context);
  TRenderEvent OnRender;

  // Ray given in this node's local frame; the intersection comes back in
  // scene coordinates.
  bool RayCastIntersect(const TPoint3D& rayPos, const TPoint3D& rayDir, TPoint3D& intersection);
  // The same on what the node draws only, for a reading of the scene as it
  // shows (the ruler): a node that also answers picking on a surface it
  // does not draw leaves that surface out. By default the ray cast above.
  bool RayCastDrawnIntersect(const TPoint3D& rayPos, const TPoint3D& rayDir, TPoint3D& intersection);

  // --- mouse --------------------------------------------------------------
  TMouseEvent3D OnMouseDown;
  TMouseMoveEvent3D OnMouseMove;
  TMouseEvent3D OnMouseUp;
  TMouseWheelEvent OnMouseWheel;
  TNotifyEvent OnMouseEnter;
  TNotifyEvent OnMouseLeave;
  // Nodes that are dragged set this: after a press on such a node the
  // viewport is to send it the moves and the release wherever the pointer
  // goes. Stored only; off by default.
  bool AutoCapture() const { return autoCapture_; }
  void SetAutoCapture(bool value) { autoCapture_ = value; }
  // Takes part in mouse picking: HitTest on and a mouse handler set.
  virtual bool TakesMouse() const;
  // Shown while the node is under the pointer or holds the mouse;
  // crDefault shows the viewport's own cursor.
  TCursor Cursor() const { return cursor_; }
  void SetCursor(TCursor value) { cursor_ = value; }
  virtual void MouseDown(TMouseButton button, TShiftState shift, float x, float y, const TVector3D& rayPos,
                         const TVector3D& rayDir);
  virtual void MouseMove(TShiftState shift, float x, float y, const TVector3D& rayPos, const TVector3D& rayDir);
  virtual void MouseUp(TMouseButton button, TShiftState shift, float x, float y, const TVector3D& rayPos,
                       const TVector3D& rayDir);
  virtual void MouseWheel(TShiftState shift, int wheelDelta, bool& handled);
  virtual void MouseEnter();
  virtual void MouseLeave();

protected:
  // The node's own drawing; the base draws nothing.
  virtual void DoRender(TRenderContext& context);
  // Default: the box Width x Height x Depth about the local origin.
  virtual bool DoRayCastIntersect(const TPoint3D& rayPos, const TPoint3D& rayDir, TPoint3D& intersection);
  virtual bool DoRayCastDrawnIntersect(const TPoint3D& rayPos, const TPoint3D& rayDir, TPoint3D& intersection);

  // Raw writes: no notification, no repaint.
  void WritePosition(const TPoint3D& value);
  void WriteRotationAngle(const TPoint3D& value);
  void WriteRotationCenter(const TPoint3D& value);
  void WriteScale(const TPoint3D& value);
  void WriteWidth(float value) { width_ = value; }
  void WriteHeight(float value) { height_ = value; }
  void WriteDepth(float value) { depth_ = value; }

private:
  bool Adopt(std::unique_ptr<TControl3D>& child, std::size_t index);
  std::unique_ptr<TControl3D> Detach(TControl3D* child);
  void InvalidateLocal();
  void InvalidateAbsolute();
  void SetRotationAxis(int axis, float value);
  // The nearest node up the tree, this one included, with a repaint
  // handler (null for none), kept until the tree above it changes: a
  // line array hangs each element under the one before, and a walk up
  // for every repaint would cost the array's length.
  TControl3D* RepaintTarget();
  void ForgetRepaintTargets();

  TObject* owner_;
  TControl3D* parent_ = nullptr;
  std::vector<std::unique_ptr<TControl3D>> children_;

  TPoint3D position_;
  TPoint3D rotationAngle_;
  TPoint3D rotationCenter_;
  TPoint3D scale_{1.0f, 1.0f, 1.0f};
  float width_ = 1.0f;
  float height_ = 1.0f;
  float depth_ = 1.0f;

  mutable TMatrix3D local_;
  mutable TMatrix3D absolute_;
  mutable TMatrix3D invAbsolute_;
  mutable bool localValid_ = false;
  mutable bool absoluteValid_ = false;
  mutable bool invAbsoluteValid_ = false;

  bool visible_ = true;
  bool hitTest_ = true;
  bool autoCapture_ = false;
  TCursor cursor_ = crDefault;
  float opacity_ = 1.0f;
  TObject* tagObject_ = nullptr;
  int64_t tag_ = 0;
  std::string tagString_;
  std::string name_;
  TNotifyEvent onRepaint_;
  TControl3D* repaintTarget_ = nullptr;
  bool repaintTargetKnown_ = false;
  TNotifier freed_;
};

// Draws the visible part of a tree: every shown node, parents before
// children, with the context's matrix set to the node's absolute matrix.
void RenderTree(TControl3D& root, TRenderContext& context);

// The node of the tree nearest to the ray origin along a ray given in scene
// coordinates. Hidden nodes and their subtrees are skipped; a node with
// HitTest off is not picked, its children may be. Null when nothing is hit.
TControl3D* PickObject(TControl3D& root, const TPoint3D& rayPos, const TPoint3D& rayDir,
                       TPoint3D* hit = nullptr);

}  // namespace lumira
