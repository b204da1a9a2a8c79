/*
 * Appends each draw to the open run of its look, found by a linear search over at most openLimit_
 * runs. A run goes to the drawer when it lacks room, when it is the oldest and a new look needs a
 * place, or on Flush. Closed runs move from open_ to spare_ and keep their memory.
 */
#include "viewport/run_merger.h"

#include <algorithm>

namespace lumira {

namespace {

// A run's vertices: a run holds up to this many unless one draw alone has
// more (the indices stay well inside 32 bits, the copies small).
constexpr std::size_t kRunVertices = std::size_t{1} << 16;

}  // namespace

struct TRunMerger::TOpenRun {
  explicit TOpenRun(std::size_t mostSlots) : Run(mostSlots, kRunVertices) {}
  TDrawLook Look;
  TDrawRun Run;
};

TRunMerger::TRunMerger(IRunDrawer& drawer, std::size_t mostSlots)
    : drawer_(drawer), mostSlots_(mostSlots), alone_(1, 0) {}

TRunMerger::~TRunMerger() = default;

void TRunMerger::Begin(TOrder order) {
  Flush();
  order_ = order;
  // A limit of one closes the previous run whenever the look changes, keeping the draws in
  // sequence.
  openLimit_ = order == TOrder::ByLook ? kOpenRuns : 1;
  hasLast_ = false;
}

void TRunMerger::AddMesh(const TDrawLook& look, const TMeshData& mesh, float depth, const TMatrix3D& model,
                         const TMatrix3D& clip) {
  if (order_ == TOrder::ByLook) {
    if (hasLast_ && depth == lastDepth_ && !(look == lastLook_)) Flush();
    lastLook_ = look;
    lastDepth_ = depth;
    hasLast_ = true;
  }
  const std::size_t vertices = mesh.VertexCount();
  if (vertices > kStreamedVertices) {
    // After the draws before it of its look, or in order after all.
    if (order_ == TOrder::Kept) {
      Flush();
    } else if (const std::size_t same = OpenRunOf(look); same < open_.size()) {
      DrawAndClose(same);
    }
    alone_.Clear();
    alone_.Slot(model, clip);
    drawer_.DrawAlone(look, mesh, alone_);
    return;
  }
  RunFor(look, model, vertices).AddMesh(mesh, model, clip);
}

void TRunMerger::AddLines(const TDrawLook& look, std::span<const float> points, const TMatrix3D& model,
                          const TMatrix3D& clip) {
  // Three floats per vertex: a line's six floats make two vertices.
  RunFor(look, model, points.size() / 3).AddLines(points, model, clip);
}

std::size_t TRunMerger::OpenRunOf(const TDrawLook& look) const {
  const auto same = std::find_if(open_.begin(), open_.end(), [&look](const auto& run) { return run->Look == look; });
  return static_cast<std::size_t>(same - open_.begin());
}

TDrawRun& TRunMerger::RunFor(const TDrawLook& look, const TMatrix3D& model, std::size_t vertices) {
  if (const std::size_t same = OpenRunOf(look); same < open_.size()) {
    TOpenRun& run = *open_[same];
    if (run.Run.HasRoomFor(model, vertices)) return run.Run;
    // A full run is drawn and cleared in place, so it keeps its age among the open runs.
    drawer_.DrawRun(run.Look, run.Run);
    run.Run.Clear();
    return run.Run;
  }
  // In order, the run before is done once another look comes.
  if (open_.size() >= openLimit_) DrawAndClose(0);
  // A closed run's memory is reused before a new one is allocated.
  if (spare_.empty()) spare_.push_back(std::make_unique<TOpenRun>(mostSlots_));
  open_.push_back(std::move(spare_.back()));
  spare_.pop_back();
  open_.back()->Look = look;
  return open_.back()->Run;
}

void TRunMerger::DrawAndClose(std::size_t index) {
  TOpenRun& run = *open_[index];
  if (!run.Run.Empty()) drawer_.DrawRun(run.Look, run.Run);
  run.Run.Clear();
  spare_.push_back(std::move(open_[index]));
  open_.erase(open_.begin() + static_cast<std::ptrdiff_t>(index));
}

void TRunMerger::Flush() {
  while (!open_.empty()) DrawAndClose(0);
}

}  // namespace lumira
