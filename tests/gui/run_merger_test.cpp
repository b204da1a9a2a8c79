/*
 * Tests that TRunMerger gathers mesh draws into runs of one look, and keeps their order when the
 * Kept order is asked for or when a depth tie between two looks forbids moving them. Tests that
 * TDrawRun packs vertices, slot numbers, shifted indices and clip matrices into its streams.
 * Helpers build fan meshes and carry a look's name in its colour's low byte. Each draw is logged
 * through IRunDrawer as text, so every case compares a list of strings.
 */
#include "viewport/run_merger.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace lumira {
namespace {

// A mesh of `vertices` vertices in a fan of triangles.
TMeshData Fan(std::size_t vertices) {
  TMeshData mesh;
  EXPECT_TRUE(mesh.SetVertexCount(vertices));
  // A fan of n vertices has n - 2 triangles of three indices each: 4 vertices give 6 indices.
  EXPECT_TRUE(mesh.SetIndexCount(3 * (vertices - 2)));
  // Vertex i sits at x = i, so a stream position shows which mesh vertex it came from.
  for (std::size_t i = 0; i < vertices; ++i) mesh.SetPosition(i, {static_cast<float>(i), 0, 0});
  for (std::size_t t = 0; t + 2 < vertices; ++t) {
    mesh.SetIndex(3 * t, 0);
    mesh.SetIndex(3 * t + 1, static_cast<uint32_t>(t + 1));
    mesh.SetIndex(3 * t + 2, static_cast<uint32_t>(t + 2));
  }
  return mesh;
}

TDrawLook LookOf(char name) {
  TDrawLook look;
  // The name's character fills the low byte under full alpha; NameOf reads that byte back.
  look.Color = 0xFF000000u | static_cast<TAlphaColor>(name);
  return look;
}

char NameOf(const TDrawLook& look) { return static_cast<char>(look.Color & 0xFFu); }

TMatrix3D At(float x) { return TMatrix3D::CreateTranslation({x, 0, 0}); }

// What was drawn, in order: a run as its look and slot count ("A2"), a
// mesh drawn alone as its look and "!".
class TDrawLog final : public IRunDrawer {
public:
  void DrawRun(const TDrawLook& look, const TDrawRun& run) override {
    Drawn.push_back(NameOf(look) + std::to_string(run.SlotCount()));
  }
  void DrawAlone(const TDrawLook& look, const TMeshData&, const TDrawRun& slot) override {
    // "!" marks a mesh drawn alone in one slot and "?" any other slot count, so a case can tell
    // them apart.
    Drawn.push_back(NameOf(look) + std::string(slot.SlotCount() == 1 ? "!" : "?"));
  }
  std::vector<std::string> Drawn;
};

struct TDraw {
  char Look;
  float Depth;
  std::size_t Vertices = 3;
};

std::vector<std::string> Merge(TRunMerger::TOrder order, const std::vector<TDraw>& draws) {
  TDrawLog log;
  // Runs hold at most 4 slots, which is why the full-run case expects "A4".
  TRunMerger merger(log, 4);
  merger.Begin(order);
  // Reserving stops push_back from reallocating, so each mesh passed to AddMesh keeps its address
  // until Flush draws it.
  std::vector<TMeshData> meshes;
  meshes.reserve(draws.size());
  for (std::size_t i = 0; i < draws.size(); ++i) {
    meshes.push_back(Fan(draws[i].Vertices));
    // Each draw gets its own translation x = i, so no two draws share a slot's matrix.
    merger.AddMesh(LookOf(draws[i].Look), meshes.back(), draws[i].Depth, At(static_cast<float>(i)),
                   TMatrix3D::Identity());
  }
  merger.Flush();
  return log.Drawn;
}

using TDrawn = std::vector<std::string>;

TEST(RunMerger, MergesByLookUnlessOrderOrATieForbidsIt) {
  using enum TRunMerger::TOrder;
  // One vertex past the streamed limit, so such a mesh is drawn alone as "A!".
  constexpr std::size_t kLarge = TRunMerger::kStreamedVertices + 1;
  struct Case {
    const char* What;
    TRunMerger::TOrder Order;
    std::vector<TDraw> Draws;
    TDrawn Expected;
  };
  const Case cases[] = {
      {"alternating looks", ByLook, {{'A', 1}, {'B', 2}, {'A', 3}, {'B', 4}}, {"A2", "B2"}},
      {"in order", Kept, {{'A', 1}, {'B', 2}, {'A', 3}, {'B', 4}}, {"A1", "B1", "A1", "B1"}},
      {"a tie of two looks keeps its order", ByLook, {{'A', 1}, {'B', 2}, {'A', 2}, {'B', 3}},
       {"A1", "B1", "A1", "B1"}},
      {"a tie of one look merges", ByLook, {{'A', 1}, {'A', 1}, {'B', 1}}, {"A2", "B1"}},
      {"a full run is drawn", ByLook, {{'A', 1}, {'B', 2}, {'A', 3}, {'A', 4}, {'A', 5}, {'A', 6}},
       {"A4", "A1", "B1"}},
      {"a large mesh after its look", ByLook, {{'A', 1}, {'B', 2}, {'A', 3, kLarge}, {'B', 4}},
       {"A1", "A!", "B2"}},
      {"a large mesh in order", Kept, {{'A', 1}, {'A', 2}, {'A', 3, kLarge}, {'A', 4}}, {"A2", "A!", "A1"}},
      {"the oldest look gives way", ByLook,
       {{'A', 1}, {'B', 2}, {'C', 3}, {'D', 4}, {'E', 5}, {'F', 6}, {'G', 7}, {'H', 8}, {'I', 9}, {'A', 10}},
       {"A1", "B1", "C1", "D1", "E1", "F1", "G1", "H1", "I1", "A1"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Merge(c.Order, c.Draws), c.Expected) << c.What;
}

TEST(DrawRun, StreamsEachDrawWithItsSlotAndItsIndicesMoved) {
  TDrawRun run(4, 100);
  const TMeshData triangle = Fan(3);
  const TMeshData quad = Fan(4);
  run.AddMesh(triangle, At(1), TMatrix3D::Identity());
  run.AddMesh(quad, At(2), TMatrix3D::Identity());
  // The three meshes use two slots and 3 + 4 + 3 = 10 vertices.
  run.AddMesh(triangle, At(2), TMatrix3D::Identity());  // the same matrix: the same slot
  ASSERT_EQ(run.SlotCount(), 2u);
  ASSERT_EQ(run.Vertices().size(), 10u);
  EXPECT_EQ(run.Vertices()[2].Slot, 0.0f);
  EXPECT_EQ(run.Vertices()[3].Slot, 1.0f);
  EXPECT_EQ(run.Vertices()[9].Slot, 1.0f);
  EXPECT_EQ(run.Vertices()[5].Position[0], 2.0f);  // the quad's third vertex, as the mesh has it
  const std::vector<std::uint32_t> indices(run.Indices().begin(), run.Indices().end());
  // Indices are offset by the vertices already streamed: the quad starts at 3 and gives
  // 3,4,5,3,5,6; the second triangle starts at 7.
  EXPECT_EQ(indices, (std::vector<std::uint32_t>{0, 1, 2, 3, 4, 5, 3, 5, 6, 7, 8, 9}));
  // The second slot's clip matrix is its model's: translated by 2.
  EXPECT_EQ(run.Clips()[16 + 12], 2.0f);
  // 10 of 100 vertices are used, so 91 more cannot fit while 90 can, in At(2)'s existing slot.
  EXPECT_FALSE(run.HasRoomFor(At(3), 91));
  EXPECT_TRUE(run.HasRoomFor(At(2), 90));
  TDrawRun lines(4, 100);
  const std::vector<float> points{0, 0, 0, 1, 1, 1};
  lines.AddLines(points, At(1), TMatrix3D::Identity());
  EXPECT_EQ(lines.Vertices().size(), 2u);
  // Lines come as flat xyz triples: six floats make two vertices, the second at (1, 1, 1).
  EXPECT_EQ(lines.Vertices()[1].Position[2], 1.0f);
}

// A run filled by thousands of small draws moves its stream a few times as
// it grows, not once per draw.
TEST(DrawRun, GrowsItsStreamGeometricallyAsSmallDrawsFillIt) {
  constexpr std::size_t kDraws = 4000;
  // Each capacity fits every draw exactly: 4 vertices per quad and 2 per line.
  TDrawRun meshes(4, kDraws * 4);
  TDrawRun lines(4, kDraws * 2);
  const TMeshData quad = Fan(4);
  const std::vector<float> line{0, 0, 0, 1, 1, 1};
  // How often each of the streams moved while the draws came.
  std::array<std::size_t, 3> moves{};
  std::array<const void*, 3> last{};
  for (std::size_t i = 0; i < kDraws; ++i) {
    meshes.AddMesh(quad, At(1), TMatrix3D::Identity());
    lines.AddLines(line, At(1), TMatrix3D::Identity());
    const std::array<const void*, 3> now{meshes.Vertices().data(), meshes.Indices().data(), lines.Vertices().data()};
    // A changed data() pointer means that stream was reallocated; the comparison adds 0 or 1.
    for (std::size_t s = 0; s < now.size(); ++s) moves[s] += now[s] != last[s];
    last = now;
  }
  // A bound of 20 allows geometric growth over 4000 draws but fails a stream that moves on every
  // draw.
  for (const std::size_t m : moves) EXPECT_LE(m, 20u);
}

}  // namespace
}  // namespace lumira
