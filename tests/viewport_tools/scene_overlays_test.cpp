// The render handlers on the scene's nodes, drawn into a recording
// context: a selected cabinet's box in its layer's colour (nothing in the
// Mechanical Info view), the throw line to a zone hit in the frame of a
// tilted mesh, a column's beams on its container and its cabinets' lone
// horizontal pair, the vertical pick-point line of a selected array.
#include "viewport_tools/scene_overlays.h"

#include <gtest/gtest.h>

#include "document/document_fixture.h"
#include "model/rig_frame_model.h"
#include "platform/scene3d/dummy.h"
#include "scene/model3d.h"
#include "scene/ze_layer.h"

namespace lumira {
namespace {

using TCall = TRecordingContext::TCall;
using TKind = TRecordingContext::TCallKind;

// Two triangles, enough for the model to have a mesh and a box.
TMeshData SomeMesh() {
  TMeshData data;
  EXPECT_TRUE(data.SetVertexCount(4));
  EXPECT_TRUE(data.SetIndexCount(6));
  const TPoint3D corners[] = {{-1, -1, -1}, {1, -1, -1}, {1, 1, 1}, {-1, 1, 1}};
  for (std::size_t i = 0; i < 4; ++i) EXPECT_TRUE(data.SetPosition(i, corners[i]));
  const uint32_t indices[] = {0, 1, 2, 0, 2, 3};
  for (std::size_t i = 0; i < 6; ++i) EXPECT_TRUE(data.SetIndex(i, indices[i]));
  return data;
}

class SceneOverlays : public DocumentFixture {
protected:
  SceneOverlays() {
    overlays.SetHost(host);
    layer.Color = 0xFF336699u;
  }
  ~SceneOverlays() override { scene.DeleteChildren(); }

  // A dummy at `at` under `parent` holding a mesh of 0.5 x 1 x 0.4.
  TModel3D& Mesh(TControl3D& parent, const TPoint3D& at, TObject* tag = nullptr) {
    TDummy* dummy = parent.AddObject(std::make_unique<TDummy>());
    dummy->SetPosition(at);
    TModel3D* mesh = dummy->AddObject(std::make_unique<TModel3D>());
    mesh->SetWidth(0.5f);
    mesh->SetHeight(1);
    mesh->SetDepth(0.4f);
    mesh->AddMesh(SomeMesh());
    mesh->SetTagObject(tag);
    return *mesh;
  }
  // A single cabinet's object as its builder makes it.
  TModel3D& CabinetMesh(TCabinet& cabinet) {
    TModel3D& mesh = Mesh(scene, cabinet.Position());
    cabinet.GraphicalObject = mesh.Parent();
    overlays.Bind(mesh, TMouseKind::Cabinet);
    return mesh;
  }
  static std::vector<TCall> Render(TControl3D& node) {
    TRecordingContext context;
    context.SetMatrix(node.AbsoluteMatrix());
    node.OnRender(node, context);
    return context.Calls;
  }
  static int Lines(const std::vector<TCall>& calls, TAlphaColor color) {
    int n = 0;
    for (const TCall& c : calls) n += c.Kind == TKind::Line && c.Color == color ? 1 : 0;
    return n;
  }

  // The window's menu items and Mechanical Info view, as a test sets them.
  struct THost : ISceneOverlayHost {
    TOverlaySwitches Switches() const override { return switches; }
    bool MechanicalView() const override { return mechanical; }
    TOverlaySwitches switches;
    bool mechanical = false;
  };

  TDummy scene;
  THost host;
  TSceneOverlays overlays{*project};
  TOverlaySwitches& switches = host.switches;
  bool& mechanical = host.mechanical;
  TZeLayer layer;
};

TEST_F(SceneOverlays, ASelectedCabinetWithBothItemsOffDrawsOnlyItsBoxAndPivot) {
  TCabinet* cabinet = Single();
  cabinet->SetMyLayer(&layer);
  TModel3D& mesh = CabinetMesh(*cabinet);
  switches = {false, false, 0.3};
  EXPECT_TRUE(Render(mesh).empty());
  cabinet->SetIsObjectSelected(true);
  const std::vector<TCall> calls = Render(mesh);
  ASSERT_EQ(calls.size(), 13u);
  EXPECT_EQ(Lines(calls, layer.Color), 12);
  EXPECT_EQ(calls.back().Kind, TKind::Triangles);
  // While the Mechanical Info window is open, nothing.
  mechanical = true;
  EXPECT_TRUE(Render(mesh).empty());
}

TEST_F(SceneOverlays, TheThrowLineEndsAtTheZoneHitSeenFromTheTiltedMesh) {
  TCabinet* cabinet = Single();
  TModel3D& mesh = CabinetMesh(*cabinet);
  mesh.SetRotationAngle({25, 0, 0});
  switches = {true, false, 0.3};
  cabinet->HitPointZoneThrow = Zone();
  cabinet->HitPointAbsThrow = TVector3D(6, -0.5f, 0.25f, 1);
  const std::vector<TCall> calls = Render(mesh);
  ASSERT_EQ(Lines(calls, kThrowLineColor), 1);
  const TPoint3D end = calls[0].End * calls[0].Matrix;
  EXPECT_LT((end - TPoint3D(6, -0.5f, 0.25f)).Length(), 1e-4f);
  // Dragged: no throw line until the drag ends.
  cabinet->IsMovingOBJ3D = true;
  EXPECT_TRUE(Render(mesh).empty());
}

TEST_F(SceneOverlays, AColumnDrawsItsBeamsAndItsCabinetsOnlyTheHorizontalPair) {
  TBeamContainer* column = Column();
  TDummy* container = scene.AddObject(std::make_unique<TDummy>());
  container->SetTagObject(column);
  column->GraphicalObject = container;
  TCabinet* cabinet = column->CabinetList.front();
  TModel3D& mesh = Mesh(*container, cabinet->Position(), column);
  cabinet->GraphicalObject = mesh.Parent();
  overlays.Bind(mesh, TMouseKind::Beam);
  ASSERT_TRUE(static_cast<bool>(container->OnRender));

  std::vector<TCall> beams = Render(*container);
  EXPECT_EQ(Lines(beams, kBeamThrowLineColor), 1);
  EXPECT_EQ(Lines(beams, kNarrowCoverageColor), 2);
  const std::vector<TCall> own = Render(mesh);
  EXPECT_EQ(own.size(), 2u);
  EXPECT_EQ(Lines(own, kThrowLineColor), 0);
  // An inactive beam draws nothing; neither does any without throw lines.
  column->SingleBeams.front()->SetActive(false);
  EXPECT_TRUE(Render(*container).empty());
  column->SingleBeams.front()->SetActive(true);
  switches.ShowThrow = false;
  EXPECT_TRUE(Render(*container).empty());
}

TEST_F(SceneOverlays, AHighlightedOrnamentIsCoveredByAHalfSeenThroughBoxInItsLayersColour) {
  TOrnament* ornament = Ornament();
  ornament->SetMyLayer(&layer);
  TModel3D& mesh = Mesh(scene, {});
  ornament->GraphicalObject = mesh.Parent();
  overlays.Bind(mesh, TMouseKind::Ornament);
  EXPECT_TRUE(Render(mesh).empty());
  ornament->SetIsHighLight(true);
  const std::vector<TCall> calls = Render(mesh);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].Kind, TKind::Triangles);
  EXPECT_FLOAT_EQ(calls[0].Opacity, 0.5f);
  // The unit cube scaled to the mesh and a tenth more.
  EXPECT_NEAR((TPoint3D(0.5f, 0, 0) * calls[0].Matrix).X * 2, 0.6f, 1e-5);
}

TEST_F(SceneOverlays, ASelectedArrayMarksItsFlyingPointWithAVerticalLine) {
  TCabArray* array = FlownArray(1);
  array->SetMyLayer(&layer);
  TRiggingFrame* frame = nullptr;
  for (TControl3D* element : array->ArrayList) {
    if (frame == nullptr) frame = dynamic_cast<TRiggingFrame*>(element);
  }
  ASSERT_NE(frame, nullptr);
  frame->Model()->PickPoints = {{0, 0, 0}, {0.3f, 0.05f, 0}, {0.6f, 0.05f, 0}};
  TModel3D& mesh = Mesh(scene, {1, -5, 0}, array);
  mesh.SetRotationAngle({0, 30, 12});  // aimed and tilted
  frame->GraphicalObject = &mesh;
  array->MechanicalData.RigFrameExists = true;
  array->MechanicalData.RigFrame = frame;
  array->MechanicalData.FlyingPoint = 2;
  overlays.Bind(mesh, TMouseKind::ArrayElement);

  EXPECT_TRUE(Render(mesh).empty());
  array->SetIsObjectSelected(true);
  const std::vector<TCall> calls = Render(mesh);
  ASSERT_EQ(Lines(calls, layer.Color), 1);
  const TCall& line = calls[0];
  EXPECT_EQ(line.Start, TPoint3D(0.3f, -0.05f, 0));
  const TPoint3D rise = line.End * line.Matrix - line.Start * line.Matrix;
  EXPECT_LT((rise - TPoint3D(0, -2, 0)).Length(), 1e-4f);
}

}  // namespace
}  // namespace lumira
