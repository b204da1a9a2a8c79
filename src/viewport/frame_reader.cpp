#include "viewport/frame_reader.h"

#include <QOpenGLExtraFunctions>
#include <utility>

#include "platform/logger.h"
#include "viewport/framebuffer_pixels.h"

namespace lumira {
namespace {

// How long one wait for a fence lasts before a give-up is heard.
constexpr GLuint64 kWaitSliceNs = 20'000'000;

}  // namespace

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

  // The job's frame once rasterized, or none when `giveUp` was set before
  // it was; its fence is deleted either way (a fence still waited on by
  // the rasterizer goes once it is signalled).
  std::optional<QImage> Read(TJob& job, const std::atomic<bool>& giveUp) {
    if (gl_ == nullptr) return QImage();
    if (job.Fence != nullptr) {
      const bool done = WaitFor(job.Fence, giveUp);
      gl_->glDeleteSync(job.Fence);
      if (!done) return std::nullopt;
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
  // True once the fence is signalled (or cannot be waited on: the frame is
  // then read as it stands); false when given up first.
  bool WaitFor(GLsync fence, const std::atomic<bool>& giveUp) {
    for (;;) {
      const GLenum waited = gl_->glClientWaitSync(fence, 0, kWaitSliceNs);
      if (waited != GL_TIMEOUT_EXPIRED) return true;
      if (giveUp) return false;
    }
  }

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
  if (thread_.joinable()) Stop(std::nullopt);
}

void TFrameReader::Read(GLsync fence, GLuint texture, QSize size, QImage image) {
  {
    const std::lock_guard lock(mutex_);
    job_ = TJob{fence, texture, size, std::move(image)};
  }
  wake_.notify_one();
}

bool TFrameReader::Stop(std::optional<std::chrono::milliseconds> grace) {
  {
    std::unique_lock lock(mutex_);
    stop_ = true;
    wake_.notify_one();
    const auto idle = [this] { return !busy_ && !job_; };
    if (grace)
      idle_.wait_for(lock, *grace, idle);
    else
      idle_.wait(lock, idle);
  }
  giveUp_ = true;
  thread_.join();
  return givenUp_;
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
    busy_ = true;
    lock.unlock();
    if (!context) context.emplace(share_, *surface_);
    std::optional<QImage> image = context->Read(job, giveUp_);
    if (image) done_(std::move(*image));
    lock.lock();
    busy_ = false;
    givenUp_ = !image;
    idle_.notify_all();
    if (givenUp_) break;
  }
}

}  // namespace lumira
