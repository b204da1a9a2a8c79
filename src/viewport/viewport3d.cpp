#include "viewport/viewport3d.h"

#include <QMouseEvent>
#include <QOpenGLContext>
#include <QSurfaceFormat>
#include <QWheelEvent>
#include <cmath>

#include "viewport/shift_state.h"
#include "platform/service_registry.h"

namespace lumira {

TViewport3D::TViewport3D(QWidget* parent)
    : QOpenGLWidget(parent), root_(std::make_unique<TDummy>()), defaultCamera_(std::make_unique<TCamera>()) {
  QSurfaceFormat format = QSurfaceFormat::defaultFormat();
  format.setDepthBufferSize(24);
  setFormat(format);
  defaultCamera_->SetPosition({0.0f, 0.0f, -20.0f});
  root_->SetOnRepaint([this](TControl3D&) { update(); });
  // Moves without a button feed hovering, previews and the ruler.
  setMouseTracking(true);
  defaultCamera_->SetOnRepaint([this](TControl3D&) { update(); });
}

TViewport3D::~TViewport3D() {
  // The base class destroys the context later, when this part is gone.
  QObject::disconnect(contextDestroyed_);
  ReleaseGL();
  cameraFreed_.Reset();
  camera_ = nullptr;
}

void TViewport3D::ReleaseGL() {
  if (!isValid()) return;
  makeCurrent();
  renderer_.Release();
  doneCurrent();
}

void TViewport3D::SetCamera(TCamera* camera) {
  if (camera == camera_) return;
  cameraFreed_.Reset();
  camera_ = camera;
  if (camera_ != nullptr) {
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
  contextDestroyed_ = connect(context(), &QOpenGLContext::aboutToBeDestroyed, this, [this] { ReleaseGL(); });
  renderer_.Initialize();
}

void TViewport3D::paintGL() {
  const qreal ratio = devicePixelRatioF();
  const int w = static_cast<int>(std::lround(width() * ratio));
  const int h = static_cast<int>(std::lround(height() * ratio));
  renderer_.Render(*root_, TViewProjection(Camera(), w, h), color_);
}

QImage TViewport3D::MakeScreenshot() {
  if (isValid() && isVisible()) return grabFramebuffer();
  return RenderCameraToImage(Camera(), width(), height());
}

QImage TViewport3D::RenderCameraToImage(const TCamera& camera, int width, int height) {
  if (isValid()) {
    makeCurrent();
    QImage image = RenderToImage(renderer_, *root_, camera, width, height, color_);
    doneCurrent();
    return image;
  }
  if (!offscreen_) offscreen_ = std::make_unique<TOffscreenRenderer>();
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
  QOpenGLWidget::leaveEvent(event);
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
