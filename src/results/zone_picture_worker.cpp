// The zone picture worker: one thread and its work team, one waiting
// request per zone.

#include "results/zone_picture_worker.h"

#include <algorithm>
#include <utility>

#include "results/zone_painter.h"

namespace lumira {

namespace {

// Helpers of the team besides the worker: two threads colour a large map
// about half as fast again as one; more do no better (the parts are short,
// and waking more threads costs what they would save).
int TeamHelpers() {
  constexpr int kMostHelpers = 1;
  // hardware_concurrency may report 0 when unknown; 0 - 1 = -1 clamps to 0 helpers, and 8 cores
  // give 7, clamped to 1.
  return std::clamp(static_cast<int>(std::thread::hardware_concurrency()) - 1, 0, kMostHelpers);
}

}  // namespace

// Members are built in declaration order, so team_ and the queues exist before thread_ starts Run,
// which may take a job at once.
TZonePictureWorker::TZonePictureWorker(IZonePictureSink& sink)
    : sink_(sink), team_(TeamHelpers()), thread_([this] { Run(); }) {}

TZonePictureWorker::~TZonePictureWorker() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
    waiting_.clear();
  }
  wake_.notify_all();
  thread_.join();
}

// The caller holds mutex_. Tickets start at 1, so 0 can mean refusal. Only an older render is
// refused: with render 5 asked, render 4 gives 0 and render 5 again gets a new ticket.
std::uint64_t TZonePictureWorker::Queue(TZonePictureRequest request, std::span<const float> borrowed) {
  TLatest& latest = latest_[request.Zone];
  if (request.Render < latest.Render) return 0;
  // latest_ moves to the new ticket at once, so a picture of the previous request stops being
  // current even before this job is painted.
  latest = {request.Render, ++nextTicket_, request.Kind, request.Colours, request.Top, request.Bottom};
  const auto same = std::find_if(waiting_.begin(), waiting_.end(),
                                 [&](const TQueued& queued) { return queued.Request.Zone == request.Zone; });
  if (same != waiting_.end()) {
    *same = {std::move(request), latest.Ticket, borrowed};
    done_.notify_all();  // a caller may wait for the job replaced
  } else {
    waiting_.push_back({std::move(request), latest.Ticket, borrowed});
  }
  // Only the worker thread waits on wake_, so one wake suffices.
  wake_.notify_one();
  return latest.Ticket;
}

bool TZonePictureWorker::Request(TZonePictureRequest request) {
  const std::lock_guard lock(mutex_);
  // An empty span makes Paint read request.Plane.
  return Queue(std::move(request), {}) != 0;
}

bool TZonePictureWorker::RequestAndWait(TZonePictureRequest request, std::span<const float> plane) {
  std::unique_lock lock(mutex_);
  const std::uint64_t ticket = Queue(std::move(request), plane);
  if (ticket == 0) return false;
  // The lock is released while waiting. painting_ is cleared only after PictureReady returns, so
  // this returns after the sink has the picture, or once the job was replaced or forgotten.
  done_.wait(lock, [&] { return !Pending(ticket); });
  return true;
}

// Caller holds mutex_: the ticket counts as pending while queued or being painted.
bool TZonePictureWorker::Pending(std::uint64_t ticket) const {
  return painting_ == ticket || std::any_of(waiting_.begin(), waiting_.end(),
                                            [ticket](const TQueued& queued) { return queued.Ticket == ticket; });
}

bool TZonePictureWorker::Asked(const TZonePictureRequest& like) const {
  const std::lock_guard lock(mutex_);
  const auto found = latest_.find(like.Zone);
  if (found == latest_.end()) return false;
  const TLatest& latest = found->second;
  return latest.Render == like.Render && latest.Kind == like.Kind && latest.Top == like.Top &&
         latest.Bottom == like.Bottom && latest.Colours == like.Colours;
}

// A job already being painted is not stopped; its picture still reaches the sink but fails
// IsCurrent because the zone's latest_ entry is gone.
void TZonePictureWorker::Forget(const void* zone) {
  {
    const std::lock_guard lock(mutex_);
    latest_.erase(zone);
    std::erase_if(waiting_, [zone](const TQueued& queued) { return queued.Request.Zone == zone; });
  }
  done_.notify_all();
}

bool TZonePictureWorker::IsCurrent(const TZonePicture& picture) const {
  const std::lock_guard lock(mutex_);
  const auto latest = latest_.find(picture.Zone);
  // Tickets, not renders, are compared, so a same-render request with other colours makes the
  // older picture stale.
  return latest != latest_.end() && latest->second.Ticket == picture.Ticket;
}

void TZonePictureWorker::WaitIdle() {
  std::unique_lock lock(mutex_);
  done_.wait(lock, [this] { return waiting_.empty() && painting_ == 0; });
}

// Runs without the lock. A borrowed span stays valid because its RequestAndWait caller blocks
// until painting_ is cleared. nullptr on a failed size or paint means the sink is not called.
std::shared_ptr<TZonePicture> TZonePictureWorker::Paint(const TQueued& job) {
  const TZonePictureRequest& request = job.Request;
  auto picture = std::make_shared<TZonePicture>();
  picture->Zone = request.Zone;
  picture->Render = request.Render;
  picture->Ticket = job.Ticket;
  if (!picture->Picture.SetSize(request.Width, request.Depth)) return nullptr;
  const TMapPlane plane{job.Borrowed.data() != nullptr ? job.Borrowed : std::span<const float>(request.Plane),
                        request.Width, request.Depth};
  const bool painted =
      request.Kind == TZonePictureKind::Level
          ? PaintLevelPlane(plane, request.Colours, request.Top, request.Bottom, picture->Picture, &team_)
          : PaintPhasePlane(plane, request.Colours, request.Top, request.Bottom, picture->Picture, &team_);
  return painted ? picture : nullptr;
}

void TZonePictureWorker::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    // stopping_ is tested first, so no waiting job is taken once destruction began.
    wake_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
    if (stopping_) return;
    // The job is moved out before unlocking, so Queue may change waiting_ while it is painted.
    const TQueued job = std::move(waiting_.front());
    waiting_.pop_front();
    painting_ = job.Ticket;
    lock.unlock();
    std::shared_ptr<TZonePicture> picture = Paint(job);
    if (picture) sink_.PictureReady(std::move(picture));
    lock.lock();
    // 0 is never a ticket, so it marks that nothing is being painted.
    painting_ = 0;
    done_.notify_all();
  }
}

}  // namespace lumira
