#include "viewport/offscreen_renderer.h"

#include <QOpenGLExtraFunctions>
#include <QOpenGLFramebufferObject>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

#include "scene/camera.h"
#include "platform/logger.h"
#include "viewport/framebuffer_pixels.h"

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

// Fences exist from OpenGL 3.2 and ES 3.0, or with the ARB_sync extension.
bool HasFences(const QOpenGLContext& context) {
  const auto version = context.format().version();
  return context.hasExtension("GL_ARB_sync") ||
         version >= (context.isOpenGLES() ? qMakePair(3, 0) : qMakePair(3, 2));
}

// A context left by a renderer during a frame, with what the frame needs.
struct TContextLeft {
  std::unique_ptr<QOffscreenSurface> Surface;
  std::unique_ptr<QOpenGLContext> Context;
  std::unique_ptr<QOpenGLFramebufferObject> Frame;
};

// Never destroyed, and reachable to the end: destroying them at exit would
// wait for their frames.
std::vector<TContextLeft>& ContextsLeftBehind() {
  static auto& left = *new std::vector<TContextLeft>();
  return left;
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

TOffscreenRenderer::TOffscreenRenderer() = default;

TOffscreenRenderer::~TOffscreenRenderer() {
  // The frame being read is read first, unless it takes long.
  const bool frameLeft = reader_ && reader_->Stop(kFrameGraceAtEnd);
  reader_.reset();
  if (frameLeft) {
    LeaveContext();
    return;
  }
  if (context_ && surface_ && context_->makeCurrent(surface_.get())) {
    frame_.reset();
    renderer_.Release();
    context_->doneCurrent();
  }
}

void EndProgramIfContextsLeft(int result) {
  if (TOffscreenRenderer::ContextsLeft() == 0) return;
  Logger::Log("Viewport: a frame is still being drawn; the program ends without waiting for it");
  std::fflush(nullptr);
  std::_Exit(result);
}

std::size_t TOffscreenRenderer::ContextsLeft() { return ContextsLeftBehind().size(); }

void TOffscreenRenderer::LeaveContext() {
  Logger::Log("Viewport: the last frame was still being drawn; its context is left to the end of the program");
  // The renderer's shader programs, going with it, ask for their deletion
  // only once a context of theirs is current again, which none will be.
  ContextsLeftBehind().push_back({std::move(surface_), std::move(context_), std::move(frame_)});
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

// Draws into frame_, made of the view's size; leaves the context current
// when it did.
bool TOffscreenRenderer::DrawFrame(TControl3D& root, const TViewProjection& view, TAlphaColor background) {
  const int width = view.Width();
  const int height = view.Height();
  if (!SizeInRange(width, height) || !MakeCurrent()) return false;
  if (!renderer_.Initialize()) {
    context_->doneCurrent();
    return false;
  }
  if (!frame_ || frame_->size() != QSize(width, height)) frame_ = MakeFramebuffer(width, height);
  if (!frame_ || !frame_->bind()) {
    context_->doneCurrent();
    return false;
  }
  renderer_.Render(root, view, background);
  frame_->release();
  return true;
}

bool TOffscreenRenderer::BeginFrame(TControl3D& root, const TViewProjection& view, TAlphaColor background,
                                    QImage image) {
  if (!DrawFrame(root, view, background)) return false;
  // The drawing goes to the rasterizer now; the fence tells the reader
  // when it is done (without fences, it is waited for here).
  GLsync fence = nullptr;
  if (HasFences(*context_)) fence = context_->extraFunctions()->glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
  if (fence != nullptr)
    context_->functions()->glFlush();
  else
    context_->functions()->glFinish();
  context_->doneCurrent();
  if (!reader_) reader_ = std::make_unique<TFrameReader>(*context_, frameRead_);
  reader_->Read(fence, frame_->texture(), frame_->size(), std::move(image));
  return true;
}

}  // namespace lumira
