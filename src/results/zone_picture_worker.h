#pragma once
// TZonePictureWorker: paints the zones' pictures off the interface thread.
// The interface thread asks for a zone's picture with a copy of all the
// painting reads (the map's first plane, the colour table, the scale), so
// the worker never touches the project; the sum thread asks with the plane
// it has just summed, which the worker reads in place while the sum thread
// waits (no copy). The worker paints the requests in turn, a large map on
// its work team, and hands each finished picture to its sink, which passes
// it on to the interface thread to be swapped into the zone's texture.
//
// A zone has at most one request waiting: a newer one replaces it. A
// request of an older render than one already asked for the zone is
// refused, and a picture is current only while no newer request for its
// zone came and the zone was not forgotten (removed): the interface thread
// drops pictures that are not. Destruction joins the worker; a request
// still waiting then is dropped.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <span>
#include <thread>
#include <vector>

#include "platform/scene3d/alpha_color.h"
#include "platform/scene3d/bitmap.h"
#include "platform/work_team.h"

namespace lumira {

enum class TZonePictureKind : std::uint8_t { Level, Phase };

struct TZonePictureRequest {
  const void* Zone = nullptr;  // the zone's identity only: never read
  std::uint64_t Render = 0;    // the render whose map this is
  TZonePictureKind Kind = TZonePictureKind::Level;
  std::vector<float> Plane;    // cell (x, y) at x * Depth + y
  int Width = 0;
  int Depth = 0;
  std::vector<TAlphaColor> Colours;
  double Top = 0;     // the maximum level, or the maximum phase
  double Bottom = 0;  // the range in dB, or the minimum phase
};

struct TZonePicture {
  const void* Zone = nullptr;
  std::uint64_t Render = 0;
  std::uint64_t Ticket = 0;  // which request of its zone it answers
  TBitmap Picture;
};

class IZonePictureSink {
public:
  virtual ~IZonePictureSink() = default;
  // On the worker thread: a finished picture (never called for a request
  // that could not be painted), the sink's to keep or to take apart.
  virtual void PictureReady(std::shared_ptr<TZonePicture> picture) = 0;
};

class TZonePictureWorker {
public:
  explicit TZonePictureWorker(IZonePictureSink& sink);
  ~TZonePictureWorker();
  TZonePictureWorker(const TZonePictureWorker&) = delete;
  TZonePictureWorker& operator=(const TZonePictureWorker&) = delete;

  // False when a newer render was already asked for the zone.
  bool Request(TZonePictureRequest request);
  // The same for a plane valid during the call only (request.Plane is not
  // read): returns once the worker has painted it and handed the picture
  // to the sink, or dropped it (a newer request for the zone came first, or
  // the zone was forgotten). The worker must outlive the call.
  bool RequestAndWait(TZonePictureRequest request, std::span<const float> plane);
  // Whether the newest request for the zone is of the same render and
  // paints the same way (kind, colours, scale) as `like`, whose plane is
  // not looked at.
  bool Asked(const TZonePictureRequest& like) const;
  // The zone is gone: its waiting request is dropped, and no picture of it
  // is current any more.
  void Forget(const void* zone);
  // Whether the picture is still the newest asked for its zone.
  bool IsCurrent(const TZonePicture& picture) const;
  // Waits until no request waits or is being painted: every picture asked
  // so far is with the sink.
  void WaitIdle();

private:
  struct TLatest {
    std::uint64_t Render = 0;
    std::uint64_t Ticket = 0;
    TZonePictureKind Kind = TZonePictureKind::Level;
    std::vector<TAlphaColor> Colours;
    double Top = 0;
    double Bottom = 0;
  };
  struct TQueued {
    TZonePictureRequest Request;
    std::uint64_t Ticket = 0;
    std::span<const float> Borrowed;  // the plane, when not Request.Plane
  };

  // Queues the job of the request's zone (replacing one waiting); 0 when a
  // newer render was asked for already, else the job's ticket.
  std::uint64_t Queue(TZonePictureRequest request, std::span<const float> borrowed);
  bool Pending(std::uint64_t ticket) const;
  void Run();
  std::shared_ptr<TZonePicture> Paint(const TQueued& job);

  IZonePictureSink& sink_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;  // a job was painted or dropped
  std::deque<TQueued> waiting_;
  std::map<const void*, TLatest> latest_;
  std::uint64_t nextTicket_ = 0;
  std::uint64_t painting_ = 0;  // the ticket of the job being painted
  bool stopping_ = false;
  TWorkTeam team_;
  std::thread thread_;  // last: started once everything it reads is built
};

}  // namespace lumira
