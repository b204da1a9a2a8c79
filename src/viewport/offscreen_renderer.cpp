#include "viewport/offscreen_renderer.h"

#include <QOpenGLFramebufferObject>

#include "scene/camera.h"
#include "platform/logger.h"

namespace lumira {

QImage RenderToImage(TGLSceneRenderer& renderer, TControl3D& root, const TCamera& camera, int width, int height,
                     TAlphaColor background) {
  if (width < 1 || height < 1 || width > kMaxPictureSide || height > kMaxPictureSide) return {};
  if (!renderer.Initialize()) return {};
  QOpenGLFramebufferObjectFormat format;
  format.setAttachment(QOpenGLFramebufferObject::CombinedDepthStencil);
  QOpenGLFramebufferObject fbo(width, height, format);
  if (!fbo.isValid() || !fbo.bind()) {
    Logger::Log("Viewport: no framebuffer for a picture of " + std::to_string(width) + " x " +
                std::to_string(height));
    return {};
  }
  renderer.Render(root, TViewProjection(camera, width, height), background);
  QImage image = fbo.toImage();
  fbo.release();
  return image;
}

TOffscreenRenderer::TOffscreenRenderer() = default;

TOffscreenRenderer::~TOffscreenRenderer() {
  if (context_ && surface_ && context_->makeCurrent(surface_.get())) {
    renderer_.Release();
    context_->doneCurrent();
  }
}

bool TOffscreenRenderer::MakeCurrent() {
  if (!context_) {
    surface_ = std::make_unique<QOffscreenSurface>();
    surface_->create();
    context_ = std::make_unique<QOpenGLContext>();
    if (!context_->create()) {
      Logger::Log("Viewport: no OpenGL context for off-screen pictures");
      context_.reset();
      return false;
    }
  }
  return context_->makeCurrent(surface_.get());
}

QImage TOffscreenRenderer::Render(TControl3D& root, const TCamera& camera, int width, int height,
                                  TAlphaColor background) {
  if (!MakeCurrent()) return {};
  QImage image = RenderToImage(renderer_, root, camera, width, height, background);
  context_->doneCurrent();
  return image;
}

}  // namespace lumira
