#include "viewport/offscreen_renderer.h"

#include <QOpenGLExtraFunctions>
#include <QOpenGLFramebufferObject>

#include "scene/camera.h"
#include "platform/logger.h"

#ifndef GL_BGRA
#define GL_BGRA 0x80E1
#endif

namespace lumira {
namespace {

bool SizeInRange(int width, int height) {
  return width >= 1 && height >= 1 && width <= kMaxPictureSide && height <= kMaxPictureSide;
}

std::unique_ptr<QOpenGLFramebufferObject> MakeFramebuffer(int width, int height) {
  QOpenGLFramebufferObjectFormat format;
  format.setAttachment(QOpenGLFramebufferObject::CombinedDepthStencil);
  auto fbo = std::make_unique<QOpenGLFramebufferObject>(width, height, format);
  if (fbo->isValid()) return fbo;
  Logger::Log("Viewport: no framebuffer for a picture of " + std::to_string(width) + " x " + std::to_string(height));
  return nullptr;
}

// The bound framebuffer's pixels into `image`, top row first; its memory is
// used again when it has the size (a fresh one costs page faults). Desktop
// OpenGL hands the pixels over in the order of an RGB32 image (the
// renderer keeps alpha opaque), so reading is a copy and flipping the rows.
void ReadFramebuffer(int width, int height, QImage& image) {
  QOpenGLContext* context = QOpenGLContext::currentContext();
  const bool bgra = !context->isOpenGLES();
  const QImage::Format format = bgra ? QImage::Format_RGB32 : QImage::Format_RGBX8888;
  if (image.size() != QSize(width, height) || image.format() != format) image = QImage(width, height, format);
  if (image.isNull()) return;
  QOpenGLFunctions* gl = context->functions();
  gl->glPixelStorei(GL_PACK_ALIGNMENT, 4);
  gl->glReadPixels(0, 0, width, height, bgra ? GL_BGRA : GL_RGBA, GL_UNSIGNED_BYTE, image.bits());
  image.mirror();
}

// Fences exist from OpenGL 3.2 and ES 3.0, or with the ARB_sync extension.
bool HasFences(const QOpenGLContext& context) {
  const auto version = context.format().version();
  return context.hasExtension("GL_ARB_sync") ||
         version >= (context.isOpenGLES() ? qMakePair(3, 0) : qMakePair(3, 2));
}

}  // namespace

QImage RenderToImage(TGLSceneRenderer& renderer, TControl3D& root, const TCamera& camera, int width, int height,
                     TAlphaColor background) {
  if (!SizeInRange(width, height)) return {};
  if (!renderer.Initialize()) return {};
  const auto fbo = MakeFramebuffer(width, height);
  if (!fbo || !fbo->bind()) return {};
  renderer.Render(root, TViewProjection(camera, width, height), background);
  QImage image;
  ReadFramebuffer(width, height, image);
  fbo->release();
  return image;
}

// The framebuffer a view's frames are drawn into, kept while their size
// stays, and the fence of the frame in it.
struct TOffscreenRenderer::TFrameTarget {
  std::unique_ptr<QOpenGLFramebufferObject> Fbo;
  GLsync Fence = nullptr;
  bool Pending = false;
};

TOffscreenRenderer::TOffscreenRenderer() = default;

TOffscreenRenderer::~TOffscreenRenderer() {
  if (context_ && surface_ && context_->makeCurrent(surface_.get())) {
    DropFrame();
    frame_.reset();
    renderer_.Release();
    context_->doneCurrent();
  }
}

bool TOffscreenRenderer::MakeCurrent() {
  if (unavailable_) return false;
  if (!context_) {
    surface_ = std::make_unique<QOffscreenSurface>();
    surface_->create();
    context_ = std::make_unique<QOpenGLContext>();
    if (!context_->create()) {
      // Said once: without OpenGL every picture and frame would say it again.
      Logger::Log("Viewport: no OpenGL context for off-screen pictures");
      context_.reset();
      unavailable_ = true;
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

// Needs the context current.
void TOffscreenRenderer::DropFrame() {
  if (!frame_) return;
  if (frame_->Fence != nullptr) context_->extraFunctions()->glDeleteSync(frame_->Fence);
  frame_->Fence = nullptr;
  frame_->Pending = false;
}

bool TOffscreenRenderer::BeginFrame(TControl3D& root, const TViewProjection& view, TAlphaColor background) {
  const int width = view.Width();
  const int height = view.Height();
  if (!SizeInRange(width, height) || !MakeCurrent()) return false;
  if (!frame_) frame_ = std::make_unique<TFrameTarget>();
  DropFrame();
  if (!renderer_.Initialize()) {
    context_->doneCurrent();
    return false;
  }
  if (!frame_->Fbo || frame_->Fbo->size() != QSize(width, height)) frame_->Fbo = MakeFramebuffer(width, height);
  if (!frame_->Fbo || !frame_->Fbo->bind()) {
    context_->doneCurrent();
    return false;
  }
  renderer_.Render(root, view, background);
  // The drawing goes to the rasterizer now; the fence tells when it is done.
  if (HasFences(*context_)) frame_->Fence = context_->extraFunctions()->glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
  context_->functions()->glFlush();
  frame_->Fbo->release();
  frame_->Pending = true;
  context_->doneCurrent();
  return true;
}

bool TOffscreenRenderer::FrameFinished() {
  if (!frame_ || !frame_->Pending || frame_->Fence == nullptr) return true;
  if (!MakeCurrent()) return true;
  const GLenum state = context_->extraFunctions()->glClientWaitSync(frame_->Fence, 0, 0);
  context_->doneCurrent();
  return state != GL_TIMEOUT_EXPIRED;
}

bool TOffscreenRenderer::TakeFrame(QImage& image) {
  if (!frame_ || !frame_->Pending || !MakeCurrent()) return false;
  const bool bound = frame_->Fbo->bind();
  if (bound) {
    ReadFramebuffer(frame_->Fbo->width(), frame_->Fbo->height(), image);
    frame_->Fbo->release();
  }
  DropFrame();
  context_->doneCurrent();
  return bound && !image.isNull();
}

}  // namespace lumira
