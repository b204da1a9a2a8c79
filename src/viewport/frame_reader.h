#pragma once
// Reads a view's frames back once the rasterizer is done with them, on a
// thread of its own: the interface thread neither polls the rasterizer nor
// copies the pixels. The thread has its own context, sharing the view's
// textures and fences, and its own surface; the context is made there on
// the first frame and dies there.

#include <QImage>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace lumira {

class TFrameReader {
public:
  // Called on the reader's thread with each frame read (a null image when
  // it could not be read).
  using TDone = std::function<void(QImage)>;

  // Interface thread; `share` is the context the frames are drawn in and
  // outlives the reader.
  TFrameReader(QOpenGLContext& share, TDone done);
  // Waits for the frame being read, if any.
  ~TFrameReader();
  TFrameReader(const TFrameReader&) = delete;
  TFrameReader& operator=(const TFrameReader&) = delete;

  // Reads the colour texture of a frame of `size` into `image` (its memory
  // used again when it has the size) once `fence` is signalled (null: the
  // frame is done already); the fence is the reader's from now. One frame
  // at a time: the next is handed over after the last one was done.
  void Read(GLsync fence, GLuint texture, QSize size, QImage image);

private:
  struct TJob {
    GLsync Fence = nullptr;
    GLuint Texture = 0;
    QSize Size;
    QImage Image;
  };
  class TContext;

  void Run();

  QOpenGLContext& share_;
  const TDone done_;
  std::unique_ptr<QOffscreenSurface> surface_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::optional<TJob> job_;
  bool stop_ = false;
  std::thread thread_;  // last: started when the rest is made
};

}  // namespace lumira
