#pragma once
// Reads a view's frames back once the rasterizer is done with them, on a
// thread of its own: the interface thread neither polls the rasterizer nor
// copies the pixels. The thread has its own context, sharing the view's
// textures and fences, and its own surface; the context is made there on
// the first frame and dies there.
//
// A software rasterizer cannot be stopped in a frame: a frame of thousands
// of overlapping surfaces takes it many seconds, and waiting for it would
// hold the program's end as long. So the thread waits for a frame's fence
// in short slices and can be told to give the frame up; what it reads
// (its context, its surface, the job) is its own, and it is joined.

#include <QImage>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <atomic>
#include <chrono>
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
  // Stops, waiting for the frame being read, if any, however long it takes.
  ~TFrameReader();
  TFrameReader(const TFrameReader&) = delete;
  TFrameReader& operator=(const TFrameReader&) = delete;

  // Reads the colour texture of a frame of `size` into `image` (its memory
  // used again when it has the size) once `fence` is signalled (null: the
  // frame is done already); the fence is the reader's from now. One frame
  // at a time: the next is handed over after the last one was done.
  void Read(GLsync fence, GLuint texture, QSize size, QImage image);

  // Ends the thread. A frame handed over is waited for up to `grace`
  // (none: as long as it takes), and given up after it, unread and not
  // handed on. True when a frame was given up while the rasterizer still
  // drew it: the context it is drawn in must then not be destroyed, which
  // would wait for the rest of the frame.
  bool Stop(std::optional<std::chrono::milliseconds> grace);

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
  std::condition_variable idle_;  // a frame handed over was read or given up
  std::optional<TJob> job_;
  bool busy_ = false;  // a frame is being read
  bool stop_ = false;
  bool givenUp_ = false;
  std::atomic<bool> giveUp_ = false;  // heard between the slices of a wait
  std::thread thread_;  // last: started when the rest is made
};

}  // namespace lumira
