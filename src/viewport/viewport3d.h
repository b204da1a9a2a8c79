#pragma once
// TViewport3D: the 3D view of the main window. It owns the scene root (a
// TDummy) and draws the tree under it through the chosen camera on the
// background colour; any repaint asked for by a node of the tree redraws
// it. The scene is drawn off screen with OpenGL and shown as an image, so
// the window stays a plain raster window (its other widgets paint without
// composing the scene again) and widgets over the view show on it. The
// interface thread does not wait for the rasterizer: a frame is drawn,
// left to rasterize and shown once it is done; repaints asked for
// meanwhile make one more frame after it. While the view's updates are off
// (a long load holds the window still) no frame is drawn; its first paint
// after them draws the frame held back. Without OpenGL the view shows
// its background colour. After its first frame is shown, the view draws
// a few small scenes off screen, one per idle turn of the event loop, so
// that the rasterizer has compiled the looks of a project before its first
// render (see TWarmUpScene); each is read back at once, so each waits
// until no frame is being rasterized (one rasterizer serves every
// context, in turn). The view that ends during a frame leaves it (see
// TOffscreenRenderer). Only the pictures asked of the view at once
// (screenshots, the report's views) wait for a frame being rasterized.
//
// Picking is ray casting on the scene tree, not OpenGL picking: window
// points (widget coordinates) become rays and scene points window
// points through the same projection that draws.
//
// Mouse: every press, move, release, double-click (a press with ssDouble)
// and wheel turn (120 per notch) becomes a ray through the pointer and goes
// to the scene's nodes through Mouse(); what no node takes goes to the
// handlers set there. The cursor shown is the hovered or capturing node's
// own, else the viewport's (ViewCursor), through the cursor service.

#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

#include "scene/camera.h"
#include "viewport/offscreen_renderer.h"
#include "viewport/warm_up_scene.h"
#include "scene/view_projection.h"
#include "platform/cursor_service.h"
#include "platform/scene3d/dummy.h"
#include "platform/scene3d/mouse_dispatch.h"
#include "platform/scene3d/notifier.h"

namespace lumira {

class TViewport3D : public QWidget {
public:
  explicit TViewport3D(QWidget* parent = nullptr);
  ~TViewport3D() override;

  TDummy& Root() { return *root_; }

  // The camera shown: not owned; null, or a camera that is destroyed,
  // brings back the viewport's own default camera (at (0, 0, -20)
  // looking at the origin).
  TCamera& Camera() { return camera_ != nullptr ? *camera_ : *defaultCamera_; }
  void SetCamera(TCamera* camera);
  TAlphaColor Color() const { return color_; }
  void SetColor(TAlphaColor value);
  // Draws the scene again, for a change its nodes do not announce. The
  // widget's own update() and repaint() would only show the frame drawn
  // last once more, so they are not offered here.
  void Repaint();
  void update() = delete;
  void repaint() = delete;

  // The projection of the current camera onto the widget.
  TViewProjection Projection();
  // The ray through a widget point, in scene coordinates (unit direction).
  void ScreenToRay(const TPointF& point, TPoint3D& rayPos, TPoint3D& rayDir);
  // Widget X, Y of a scene point; Z is its depth (not positive: behind).
  TPoint3D WorldToScreen(const TPoint3D& point);
  // The nearest pickable object under a widget point, or null.
  TControl3D* ObjectAtPoint(const TPointF& point, TPoint3D* hit = nullptr);

  TMouseDispatch& Mouse() { return mouse_; }
  // The viewport's own cursor (the view cursor).
  TCursor ViewCursor() const { return viewCursor_; }
  void SetViewCursor(TCursor value);
  // Shows the cursor the pointer's place asks for, when it changed.
  void UpdateCursor();

  // The viewport as shown (its size, current camera).
  QImage MakeScreenshot();
  // The scene through `camera` at width x height pixels, off screen; a null
  // image when the size is out of range or OpenGL is not available.
  QImage RenderCameraToImage(const TCamera& camera, int width, int height);

  // Notified after a newly drawn frame of the scene has been put on screen.
  TNotifier& FrameShown() { return frameShown_; }
  // Frames are numbered from 1 as they begin: the last one begun, and the
  // one on screen (0: none yet). A change made when FramesBegun() was n is
  // on screen once FrameOnScreen() passes n.
  std::uint64_t FramesBegun() const { return framesBegun_; }
  std::uint64_t FrameOnScreen() const { return frameOnScreen_; }
  // Whether the off-screen warm-up has drawn every look.
  bool WarmedUp() const { return warmedUp_ && warmUp_ == nullptr; }

protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void leaveEvent(QEvent* event) override;

private:
  // The view's own events, one type for each kind of value they carry.
  // They are posted ahead of the events queued already, so that a frame is
  // begun, taken and said shown at once, not after the work queued meanwhile.
  template <typename T>
  struct TViewEvent : QEvent {
    explicit TViewEvent(T value) : QEvent(Type()), Value(std::move(value)) {}
    static QEvent::Type Type() {
      static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
      return type;
    }
    T Value;
  };
  struct TBeginFrame {};
  struct TWarmUpStep {
    int Index = 0;
  };
  using TBeginFrameEvent = TViewEvent<TBeginFrame>;
  using TWarmUpEvent = TViewEvent<TWarmUpStep>;
  using TFrameReadEvent = TViewEvent<QImage>;           // read back, from the reader's thread
  using TFrameShownEvent = TViewEvent<std::uint64_t>;   // that frame's serial, once on screen
  template <typename T>
  void Post(T value, Qt::EventPriority priority = Qt::HighEventPriority) {
    QCoreApplication::postEvent(this, new TViewEvent<T>(std::move(value)), priority);
  }
  void BeginFrame();
  void FrameShown(std::uint64_t serial);
  void WarmUp(int step);
  // The warm-up step held back while a frame was in flight, posted again.
  void ResumeWarmUp();
  void FrameRead(QImage image);
  TSceneRay RayAt(const QPointF& point);
  void Press(QMouseEvent* event, TShiftState extra);

  std::unique_ptr<TDummy> root_;
  std::unique_ptr<TCamera> defaultCamera_;
  TCamera* camera_ = nullptr;
  TSubscription cameraFreed_;
  TAlphaColor color_ = TAlphaColors::Black;
  // The one context of the view: its frames and its pictures.
  std::unique_ptr<TOffscreenRenderer> offscreen_;
  // The frame shown, and the last one before it, whose memory the next
  // frame is read into.
  QImage shown_;
  QImage spare_;
  bool frameWanted_ = false;
  bool frameInFlight_ = false;
  bool frameNew_ = false;
  std::uint64_t framesBegun_ = 0;
  std::uint64_t frameReadSerial_ = 0;  // the frame in shown_
  std::uint64_t frameOnScreen_ = 0;
  bool beginPosted_ = false;  // the event that begins a frame is queued
  // Made with the first frame shown, dropped after its last step.
  std::unique_ptr<TWarmUpScene> warmUp_;
  bool warmedUp_ = false;
  std::optional<int> warmUpHeld_;  // the step to draw once no frame is in flight
  TNotifier frameShown_;
  TMouseDispatch mouse_{*root_};
  TCursor viewCursor_ = crDefault;
  TCursor shownCursor_ = crDefault;
};

}  // namespace lumira
