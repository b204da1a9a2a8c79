#pragma once
// Merges a frame's draws into runs of one look (draw_run.h) and hands each
// run, when it is full or its turn has come, to be drawn.
//
// In order, only draws that follow one another share a run: blended draws,
// whose order is their colour, and lines. By look, a few runs stay open at
// once, so that draws of looks that alternate (the faces of thousands of
// zones, sorted by depth) still share calls; the order between looks then
// changes, which an opaque picture shows only where two depths are equal.
// So a draw whose depth equals the one before it, of another look, first
// has every open run drawn: of coplanar faces the later still shows.
//
// Meshes too large to copy each frame are drawn alone, in their turn.

#include <cstddef>
#include <memory>
#include <span>
#include <vector>

#include "viewport/draw_look.h"
#include "viewport/draw_run.h"

namespace lumira {

class IRunDrawer {
public:
  virtual void DrawRun(const TDrawLook& look, const TDrawRun& run) = 0;
  // A mesh drawn from buffers of its own; its slot's matrices in `slot`.
  virtual void DrawAlone(const TDrawLook& look, const TMeshData& mesh, const TDrawRun& slot) = 0;

protected:
  ~IRunDrawer() = default;
};

class TRunMerger {
public:
  enum class TOrder { Kept, ByLook };

  // Meshes of more vertices than this are drawn alone.
  static constexpr std::size_t kStreamedVertices = 256;
  // Runs open at once, by look.
  static constexpr std::size_t kOpenRuns = 8;

  TRunMerger(IRunDrawer& drawer, std::size_t mostSlots);
  ~TRunMerger();
  TRunMerger(const TRunMerger&) = delete;
  TRunMerger& operator=(const TRunMerger&) = delete;

  // Draws what is open, then merges the draws that come in `order`.
  void Begin(TOrder order);
  // A mesh whose indices are all within its vertices, at `depth` (compared
  // by look only), with its model matrix and the frame's clip matrix.
  void AddMesh(const TDrawLook& look, const TMeshData& mesh, float depth, const TMatrix3D& model,
               const TMatrix3D& clip);
  // Lines, x, y, z of both ends of each.
  void AddLines(const TDrawLook& look, std::span<const float> points, const TMatrix3D& model, const TMatrix3D& clip);
  // Draws every open run, the oldest first.
  void Flush();

private:
  struct TOpenRun;
  // The index of the open run of `look`; the count of open runs if none.
  std::size_t OpenRunOf(const TDrawLook& look) const;
  // A run of `look` with room for `vertices` more with `model`: an open
  // one, or one opened now (drawing another to make room).
  TDrawRun& RunFor(const TDrawLook& look, const TMatrix3D& model, std::size_t vertices);
  void DrawAndClose(std::size_t index);

  IRunDrawer& drawer_;
  std::size_t mostSlots_;
  TOrder order_ = TOrder::Kept;
  std::size_t openLimit_ = 1;
  std::vector<std::unique_ptr<TOpenRun>> open_;
  // Closed runs, kept with their memory for the next.
  std::vector<std::unique_ptr<TOpenRun>> spare_;
  TDrawRun alone_;
  // The look and depth of the last mesh added by look.
  TDrawLook lastLook_;
  float lastDepth_ = 0.0f;
  bool hasLast_ = false;
};

}  // namespace lumira
