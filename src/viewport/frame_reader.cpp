#include "viewport/frame_reader.h"

#include <QOpenGLExtraFunctions>
#include <utility>

#include "platform/logger.h"
#include "viewport/framebuffer_pixels.h"

namespace lumira {

// The reader's context, current on its thread while it lives, with a
// framebuffer the frames' textures are attached to for reading.
class TFrameReader::TContext {
public:
  TContext(QOpenGLContext& share, QOffscreenSurface& surface) {
    context_.setShareContext(&share);
    context_.setFormat(share.format());
    if (!context_.create() || !context_.makeCurrent(&surface)) {
      Logger::Log("Viewport: no OpenGL context to read frames back");
      return;
    }
    gl_ = context_.extraFunctions();
    gl_->glGenFramebuffers(1, &framebuffer_);
  }
  ~TContext() {
    if (gl_ == nullptr) return;
    gl_->glDeleteFramebuffers(1, &framebuffer_);
    context_.doneCurrent();
  }
  TContext(const TContext&) = delete;
  TContext& operator=(const TContext&) = delete;

  // The job's frame once rasterized; its fence is deleted.
  QImage Read(TJob& job) {
    if (gl_ == nullptr) return {};
    if (job.Fence != nullptr) {
      gl_->glClientWaitSync(job.Fence, 0, GL_TIMEOUT_IGNORED);
      gl_->glDeleteSync(job.Fence);
    }
    gl_->glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    gl_->glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, job.Texture, 0);
    QImage image = std::move(job.Image);
    if (gl_->glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE)
      ReadFramebuffer(job.Size.width(), job.Size.height(), image);
    else
      image = {};
    gl_->glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
    gl_->glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return image;
  }

private:
  QOpenGLContext context_;
  QOpenGLExtraFunctions* gl_ = nullptr;
  GLuint framebuffer_ = 0;
};

TFrameReader::TFrameReader(QOpenGLContext& share, TDone done)
    : share_(share), done_(std::move(done)), surface_(std::make_unique<QOffscreenSurface>()) {
  // Surfaces are made on the interface thread; contexts may be made on any.
  surface_->setFormat(share.format());
  surface_->create();
  thread_ = std::thread([this] { Run(); });
}

TFrameReader::~TFrameReader() {
  {
    const std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

void TFrameReader::Read(GLsync fence, GLuint texture, QSize size, QImage image) {
  {
    const std::lock_guard lock(mutex_);
    job_ = TJob{fence, texture, size, std::move(image)};
  }
  wake_.notify_one();
}

void TFrameReader::Run() {
  std::optional<TContext> context;
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stop_ || job_.has_value(); });
    // A frame handed over is read even when stopping: its fence is freed.
    if (!job_) break;
    TJob job = std::move(*job_);
    job_.reset();
    lock.unlock();
    if (!context) context.emplace(share_, *surface_);
    done_(context->Read(job));
    lock.lock();
  }
}

}  // namespace lumira
