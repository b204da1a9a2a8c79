#include "viewport/viewport3d.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <cmath>
#include <utility>

#include "viewport/shift_state.h"
#include "platform/service_registry.h"

namespace lumira {

TViewport3D::TViewport3D(QWidget* parent)
    : QWidget(parent),
      root_(std::make_unique<TDummy>()),
      defaultCamera_(std::make_unique<TCamera>()),
      offscreen_(std::make_unique<TOffscreenRenderer>()) {
  // The frame covers the whole view: nothing under it needs painting.
  setAttribute(Qt::WA_OpaquePaintEvent);
  defaultCamera_->SetPosition({0.0f, 0.0f, -20.0f});
  root_->SetOnRepaint([this](TControl3D&) { Repaint(); });
  // Moves without a button feed hovering, previews and the ruler.
  setMouseTracking(true);
  defaultCamera_->SetOnRepaint([this](TControl3D&) { Repaint(); });
  offscreen_->OnFrameRead([this](QImage image) { Post(std::move(image)); });
}

TViewport3D::~TViewport3D() {
  // The frame being read is handed over while the view is whole (and
  // dropped with the view's queued events).
  offscreen_.reset();
  // The tree outlives the rest of the view: its last repaints go nowhere.
  root_->SetOnRepaint(nullptr);
  defaultCamera_->SetOnRepaint(nullptr);
  cameraFreed_.Reset();
  camera_ = nullptr;
}

void TViewport3D::SetCamera(TCamera* camera) {
  if (camera == camera_) return;
  cameraFreed_.Reset();
  camera_ = camera;
  if (camera_ != nullptr) {
    cameraFreed_ = camera_->FreeNotifications().Subscribe([this] {
      camera_ = nullptr;
      Repaint();
    });
  }
  Repaint();
}

void TViewport3D::SetColor(TAlphaColor value) {
  if (value == color_) return;
  color_ = value;
  Repaint();
}

TViewProjection TViewport3D::Projection() { return TViewProjection(Camera(), width(), height()); }

void TViewport3D::ScreenToRay(const TPointF& point, TPoint3D& rayPos, TPoint3D& rayDir) {
  Projection().ScreenToRay(point.X, point.Y, rayPos, rayDir);
}

TPoint3D TViewport3D::WorldToScreen(const TPoint3D& point) { return Projection().WorldToScreen(point); }

TControl3D* TViewport3D::ObjectAtPoint(const TPointF& point, TPoint3D* hit) {
  TPoint3D rayPos, rayDir;
  ScreenToRay(point, rayPos, rayDir);
  return PickObject(*root_, rayPos, rayDir, hit);
}

// --- frames -----------------------------------------------------------------

void TViewport3D::Repaint() {
  frameWanted_ = true;
  if (frameInFlight_ || beginPosted_) return;
  // The frame begins as soon as the event that asked for it is done (its
  // changes make one frame).
  beginPosted_ = true;
  Post(TBeginFrame{});
}

bool TViewport3D::event(QEvent* event) {
  if (event->type() == TBeginFrameEvent::Type()) {
    beginPosted_ = false;
    BeginFrame();
    return true;
  }
  if (event->type() == TFrameReadEvent::Type()) {
    FrameRead(std::move(static_cast<TFrameReadEvent*>(event)->Value));
    return true;
  }
  if (event->type() == TFrameShownEvent::Type()) {
    FrameShown(static_cast<TFrameShownEvent*>(event)->Value);
    return true;
  }
  if (event->type() == TWarmUpEvent::Type()) {
    WarmUp(static_cast<TWarmUpEvent*>(event)->Value.Index);
    return true;
  }
  return QWidget::event(event);
}

void TViewport3D::BeginFrame() {
  // A hidden view draws nothing; showing it asks again. Nor does one whose
  // updates are off (the window held still while a long load runs): its
  // next paint asks again.
  if (!frameWanted_ || frameInFlight_ || !isVisible() || !updatesEnabled()) return;
  frameWanted_ = false;
  const qreal ratio = devicePixelRatioF();
  const int w = static_cast<int>(std::lround(width() * ratio));
  const int h = static_cast<int>(std::lround(height() * ratio));
  // Read into the frame shown before the last one: its memory is used again.
  if (!offscreen_->BeginFrame(*root_, TViewProjection(Camera(), w, h), color_, std::move(spare_))) {
    // Nothing can be drawn: the background colour is shown.
    shown_ = {};
    spare_ = {};
    QWidget::update();
    return;
  }
  frameInFlight_ = true;
  ++framesBegun_;
}

void TViewport3D::FrameRead(QImage image) {
  frameInFlight_ = false;
  spare_ = std::exchange(shown_, std::move(image));
  shown_.setDevicePixelRatio(devicePixelRatioF());
  frameReadSerial_ = framesBegun_;
  frameNew_ = true;
  // The next frame rasterizes while this one is put on screen, at once
  // rather than with the window's next update.
  BeginFrame();
  if (!frameInFlight_) ResumeWarmUp();
  QWidget::repaint();
}

void TViewport3D::FrameShown(std::uint64_t serial) {
  frameOnScreen_ = serial;
  frameShown_.Notify();
  if (warmedUp_) return;
  // Behind whatever is queued: the warm-up waits for the user's events.
  warmedUp_ = true;
  warmUp_ = std::make_unique<TWarmUpScene>();
  Post(TWarmUpStep{0}, Qt::LowEventPriority);
}

void TViewport3D::WarmUp(int step) {
  // Read back at once, it would wait behind the frame being rasterized.
  if (frameInFlight_) {
    warmUpHeld_ = step;
    return;
  }
  // Drawn off screen, small: only the compiling counts.
  constexpr int kSide = 8;
  offscreen_->Render(warmUp_->Root(step), warmUp_->Camera(), kSide, kSide, color_);
  if (step + 1 < warmUp_->Steps())
    Post(TWarmUpStep{step + 1}, Qt::LowEventPriority);
  else
    warmUp_.reset();
}

void TViewport3D::ResumeWarmUp() {
  if (!warmUpHeld_) return;
  Post(TWarmUpStep{*std::exchange(warmUpHeld_, std::nullopt)}, Qt::LowEventPriority);
}

void TViewport3D::paintEvent(QPaintEvent* event) {
  if (frameWanted_ && !frameInFlight_ && !beginPosted_) {
    beginPosted_ = true;
    Post(TBeginFrame{});
  }
  QPainter painter(this);
  if (!shown_.isNull()) {
    // Copied rect by rect: under a region of several rects (a window over
    // the view) Qt's raster engine blends the frame span by span and hands
    // the spans to its global thread pool, and the interface thread waits
    // for that pool; clipped to one rect, the frame is a plain copy.
    for (const QRect& r : event->region()) {
      painter.setClipRect(r);
      painter.drawImage(QPointF(0, 0), shown_);
    }
    painter.setClipping(false);
  }
  // Beyond the frame (none yet, or one of a smaller size): the background,
  // opaque as the frames draw it.
  const QRegion uncovered = event->region() - QRect(QPoint(0, 0), shown_.deviceIndependentSize().toSize());
  for (const QRect& r : uncovered) painter.fillRect(r, QColor::fromRgb(color_));
  if (!frameNew_) return;
  frameNew_ = false;
  // Posted: the window puts what was painted on screen after this returns.
  Post(frameReadSerial_);
}

void TViewport3D::resizeEvent(QResizeEvent* event) {
  Repaint();
  QWidget::resizeEvent(event);
}

void TViewport3D::showEvent(QShowEvent* event) {
  Repaint();
  QWidget::showEvent(event);
}

QImage TViewport3D::MakeScreenshot() {
  const qreal ratio = devicePixelRatioF();
  QImage image = RenderCameraToImage(Camera(), static_cast<int>(std::lround(width() * ratio)),
                                     static_cast<int>(std::lround(height() * ratio)));
  image.setDevicePixelRatio(ratio);
  return image;
}

QImage TViewport3D::RenderCameraToImage(const TCamera& camera, int width, int height) {
  return offscreen_->Render(*root_, camera, width, height, color_);
}

// --- mouse ------------------------------------------------------------------

TSceneRay TViewport3D::RayAt(const QPointF& point) {
  TSceneRay ray;
  ScreenToRay({static_cast<float>(point.x()), static_cast<float>(point.y())}, ray.Pos, ray.Dir);
  return ray;
}

void TViewport3D::Press(QMouseEvent* event, TShiftState extra) {
  TMouseButton button;
  if (!MouseButtonOf(event->button(), button)) return;
  const QPointF p = event->position();
  const TShiftState shift = ShiftStateOf(event->modifiers(), event->buttons()) | extra;
  mouse_.MouseDown(button, shift, static_cast<float>(p.x()), static_cast<float>(p.y()), RayAt(p));
  UpdateCursor();
}

void TViewport3D::mousePressEvent(QMouseEvent* event) { Press(event, 0); }

void TViewport3D::mouseDoubleClickEvent(QMouseEvent* event) { Press(event, TShift::ssDouble); }

void TViewport3D::mouseMoveEvent(QMouseEvent* event) {
  const QPointF p = event->position();
  mouse_.MouseMove(ShiftStateOf(event->modifiers(), event->buttons()), static_cast<float>(p.x()),
                   static_cast<float>(p.y()), RayAt(p));
  UpdateCursor();
}

void TViewport3D::mouseReleaseEvent(QMouseEvent* event) {
  TMouseButton button;
  if (!MouseButtonOf(event->button(), button)) return;
  const QPointF p = event->position();
  mouse_.MouseUp(button, ShiftStateOf(event->modifiers(), event->buttons()), static_cast<float>(p.x()),
                 static_cast<float>(p.y()), RayAt(p));
  UpdateCursor();
}

void TViewport3D::wheelEvent(QWheelEvent* event) {
  const int delta = event->angleDelta().y();
  if (delta == 0) return;
  mouse_.MouseWheel(ShiftStateOf(event->modifiers(), event->buttons()), delta, RayAt(event->position()));
  event->accept();
}

void TViewport3D::leaveEvent(QEvent* event) {
  mouse_.MouseLeave();
  UpdateCursor();
  QWidget::leaveEvent(event);
}

void TViewport3D::SetViewCursor(TCursor value) {
  viewCursor_ = value;
  UpdateCursor();
}

void TViewport3D::UpdateCursor() {
  const TCursor wanted = mouse_.CursorShown(viewCursor_);
  if (wanted == shownCursor_) return;
  shownCursor_ = wanted;
  if (const auto service = ServiceRegistry::Current().Get<ICursorService>()) service->SetCursor(wanted);
}

}  // namespace lumira
