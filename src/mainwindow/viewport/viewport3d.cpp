/*
 * An OpenGL widget that draws a tree of 3D controls, rooted at a dummy, through a camera, filling
 * the background with a colour. Repaint requests from the root and from the default camera only
 * schedule a widget update. The renderer's GL objects are released with the context made current,
 * both when the context is about to be destroyed and when the widget goes. Screen-to-ray,
 * world-to-screen and picking use the widget's logical size; painting uses device pixels.
 */
#include "mainwindow/viewport/viewport3d.h"

#include <QOpenGLContext>
#include <QSurfaceFormat>
#include <cmath>

namespace lumira {

TViewport3D::TViewport3D(QWidget* parent)
    : QOpenGLWidget(parent), root_(std::make_unique<TDummy>()), defaultCamera_(std::make_unique<TCamera>()) {
  QSurfaceFormat format = QSurfaceFormat::defaultFormat();
  // Requests a 24-bit depth buffer so the surfaces can be depth-tested.
  format.setDepthBufferSize(24);
  setFormat(format);
  defaultCamera_->SetPosition({0.0f, 0.0f, -20.0f});
  // update() only schedules a paint, so many repaints in one event pass are merged into one.
  root_->SetOnRepaint([this](TControl3D&) { update(); });
  defaultCamera_->SetOnRepaint([this](TControl3D&) { update(); });
}

TViewport3D::~TViewport3D() {
  // The base class destroys the context later, when this part is gone.
  QObject::disconnect(contextDestroyed_);
  // Releases the renderer now, while the context still exists.
  ReleaseGL();
  // Drops the subscription so the camera's free notice cannot reach this object afterwards.
  cameraFreed_.Reset();
  camera_ = nullptr;
}

void TViewport3D::ReleaseGL() {
  // Without a valid context there is nothing to release; GL calls need the context made current.
  if (!isValid()) return;
  makeCurrent();
  renderer_.Release();
  doneCurrent();
}

void TViewport3D::SetCamera(TCamera* camera) {
  if (camera == camera_) return;
  // The old camera's subscription is dropped before the switch.
  cameraFreed_.Reset();
  camera_ = camera;
  if (camera_ != nullptr) {
    // When the camera is freed, the pointer is cleared and a repaint is scheduled, so the freed
    // camera is not drawn through.
    cameraFreed_ = camera_->FreeNotifications().Subscribe([this] {
      camera_ = nullptr;
      update();
    });
  }
  update();
}

void TViewport3D::SetColor(TAlphaColor value) {
  if (value == color_) return;
  color_ = value;
  update();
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

void TViewport3D::initializeGL() {
  // The context may be replaced (the widget moved to another window).
  QObject::disconnect(contextDestroyed_);
  // ReleaseGL runs while the old context still exists, so the renderer frees its objects inside
  // it.
  contextDestroyed_ = connect(context(), &QOpenGLContext::aboutToBeDestroyed, this, [this] { ReleaseGL(); });
  renderer_.Initialize();
}

void TViewport3D::paintGL() {
  // Device pixels: a 400 × 300 widget at ratio 1.5 renders at 600 × 450.
  const qreal ratio = devicePixelRatioF();
  const int w = static_cast<int>(std::lround(width() * ratio));
  const int h = static_cast<int>(std::lround(height() * ratio));
  renderer_.Render(*root_, TViewProjection(Camera(), w, h), color_);
}

QImage TViewport3D::MakeScreenshot() {
  // grabFramebuffer needs a valid, visible widget; otherwise the scene is rendered off screen.
  if (isValid() && isVisible()) return grabFramebuffer();
  return RenderCameraToImage(Camera(), width(), height());
}

QImage TViewport3D::RenderCameraToImage(const TCamera& camera, int width, int height) {
  // A live context is reused with the on-screen renderer; otherwise an offscreen renderer is made
  // on first need and kept.
  if (isValid()) {
    makeCurrent();
    QImage image = RenderToImage(renderer_, *root_, camera, width, height, color_);
    doneCurrent();
    return image;
  }
  if (!offscreen_) offscreen_ = std::make_unique<TOffscreenRenderer>();
  return offscreen_->Render(*root_, camera, width, height, color_);
}

}  // namespace lumira
