/*
 * Tests the TControl3D scene tree. TProbe logs each change hook and forwards it to the base,
 * showing the order of rotation, matrix and absolute-placement work from parent to child.
 * Placements are checked against matrices built directly from TMatrix3D: the pivot at Position
 * plus RotationCenter, scale before the turn, and the X, Z, Y Euler order, along with point and
 * direction conversions and bounds. Other tests cover ownership through AddObject, InsertObject,
 * RemoveObject and SetParent, and TPlacementHold deferring recalculation until it ends. They also
 * cover repaint requests finding the nearest handler, visibility and hit-test flags in picking and
 * rendering, mesh data modes, material links, opacity and mouse slots.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/scene3d/custom_mesh.h"
#include "platform/scene3d/dummy.h"
#include "platform/scene3d/placement_hold.h"

namespace lumira {
namespace {

constexpr double kDegToRad = 0.017453292519943295;

// Compares each coordinate separately, each within tol.
void ExpectNear(const TPoint3D& a, const TPoint3D& b, float tol = 1e-4f) {
  EXPECT_NEAR(a.X, b.X, tol);
  EXPECT_NEAR(a.Y, b.Y, tol);
  EXPECT_NEAR(a.Z, b.Z, tol);
}

// Records the notifications in the order they arrive.
class TProbe : public TControl3D {
public:
  // log is borrowed, not owned; it must outlive the probe.
  explicit TProbe(std::vector<std::string>* log, std::string name) : log_(log), name_(std::move(name)) {}
  // Each hook notes itself and then calls the base, so the real recalculation and any further
  // notifications still run.
  void MatrixChanged() override { Note("Matrix"); TControl3D::MatrixChanged(); }
  // The note comes first, so the log records the recalculation before the base does its work.
  void RecalcAbsolute() override {
    Note("Recalc");
    TControl3D::RecalcAbsolute();
    // What the model does here: read the fresh absolute placement.
    lastAbsolute = AbsolutePosition();
  }
  void RotationChanged() override { Note("Rotation"); TControl3D::RotationChanged(); }
  void RotateXChanged() override { Note("RotateX"); TControl3D::RotateXChanged(); }
  void RotateYChanged() override { Note("RotateY"); TControl3D::RotateYChanged(); }
  void RotateZChanged() override { Note("RotateZ"); TControl3D::RotateZChanged(); }
  // Exposes WritePosition, which the RawWritesMoveTheNodeSilently test shows sends no
  // notifications.
  void RawMove(const TPoint3D& p) { WritePosition(p); }
  TPoint3D lastAbsolute;

private:
  // Entries read "name:hook", e.g. "c:Recalc".
  void Note(const char* what) { log_->push_back(name_ + ":" + what); }
  std::vector<std::string>* log_;
  std::string name_;
};

TEST(Scene3dControl, NotificationsFollowEachKindOfChange) {
  std::vector<std::string> log;
  auto root = std::make_unique<TProbe>(&log, "p");
  TProbe* child = root->AddObject(std::make_unique<TProbe>(&log, "c"));
  // Drops whatever adding the child logged, so only the changes below are checked.
  log.clear();

  root->SetRotationAngle({10, 20, 30});
  // The parent recalculates before its child, and the child's hook runs after its parent's matrix
  // is fresh.
  EXPECT_EQ(log, (std::vector<std::string>{"p:Rotation", "p:Matrix", "p:Recalc", "c:Recalc"}));
  log.clear();
  root->SetRotationAngleY(25);
  // A single-axis setter calls its own axis hook first.
  EXPECT_EQ(log.front(), "p:RotateY");
  log.clear();
  root->SetRotationAngleY(25);  // unchanged
  root->SetPosition({0, 0, 0});
  // Setting the values a node already has sends nothing.
  EXPECT_TRUE(log.empty());
  root->SetPositionX(4);
  // A position change goes straight to the matrix and skips the rotation hooks.
  EXPECT_EQ(log, (std::vector<std::string>{"p:Matrix", "p:Recalc", "c:Recalc"}));
  // The child saw its new absolute placement inside the notification.
  EXPECT_NEAR(child->lastAbsolute.X, 4.0f, 1e-5f);
}

// A chain of n probes, each hanging from the one before, every one placed
// and turned in turn: under a hold each derives its absolute placement
// once, when the hold ends (without one, once per change above it: n^2),
// at the place it would have had, and the scene is asked for one repaint.
TEST(Scene3dControl, AHeldChainIsWalkedOnceAndEndsWhereAnUnheldOneDoes) {
  // Sixty levels make the n^2 recalculations of the unheld chain easy to tell apart from one per
  // node.
  constexpr int n = 60;
  auto placeChain = [](TControl3D& root, const std::vector<TProbe*>& chain) {
    for (std::size_t i = 0; i < chain.size(); ++i) {
      chain[i]->SetRotationCenter({0, 0.5f, 0});
      chain[i]->SetPosition({0.1f * static_cast<float>(i), 1, 0});
      chain[i]->SetRotationAngleZ(static_cast<float>(i % 5));
    }
    // The root moves last, so every node below must derive its placement again.
    root.SetPositionY(3);
  };
  auto buildChain = [](TControl3D& root, std::vector<std::string>& log, std::vector<TProbe*>& chain) {
    TControl3D* hangFrom = &root;
    for (int i = 0; i < n; ++i) {
      // AddObject keeps ownership and returns the raw child, which becomes the next node to hang
      // from.
      chain.push_back(hangFrom->AddObject(std::make_unique<TProbe>(&log, std::to_string(i))));
      hangFrom = chain.back();
    }
  };
  std::vector<std::string> freeLog, heldLog;
  // freeRoot is the reference chain, placed with no hold.
  TDummy freeRoot, heldRoot;
  std::vector<TProbe*> freeChain, heldChain;
  buildChain(freeRoot, freeLog, freeChain);
  placeChain(freeRoot, freeChain);

  int repaints = 0;
  // The handler on the root counts repaint requests from anywhere below it.
  heldRoot.SetOnRepaint([&repaints](TControl3D&) { ++repaints; });
  {
    const TPlacementHold hold(heldRoot);
    // Nodes added while the hold is active are held as well.
    buildChain(heldRoot, heldLog, heldChain);
    {
      const TPlacementHold inner(*heldChain[n / 2]);  // nested inside: walked with the outer root
      placeChain(heldRoot, heldChain);
    }
    // Inside the hold the deepest node has not been recalculated even once.
    EXPECT_EQ(std::count(heldLog.begin(), heldLog.end(), std::to_string(n - 1) + ":Recalc"), 0);
  }
  // All the changes under the hold result in a single repaint request.
  EXPECT_EQ(repaints, 1);
  for (int i = 0; i < n; ++i) {
    EXPECT_EQ(std::count(heldLog.begin(), heldLog.end(), std::to_string(i) + ":Recalc"), 1) << i;
    ExpectNear(heldChain[i]->lastAbsolute, freeChain[i]->lastAbsolute, 1e-5f);
    // The held and unheld matrices must be identical, not merely close.
    EXPECT_EQ(heldChain[i]->AbsoluteMatrix(), freeChain[i]->AbsoluteMatrix());
  }
  // Without a hold the deepest node recalculates after every change above it, far more than n
  // times.
  EXPECT_GT(std::count(freeLog.begin(), freeLog.end(), std::to_string(n - 1) + ":Recalc"), n);
}

TEST(Scene3dControl, AbsoluteMatrixIsCurrentRightAfterAChange) {
  auto root = std::make_unique<TDummy>();
  TControl3D* mid = root->AddObject(std::make_unique<TDummy>());
  // A plain TControl3D; the hits at 9.5 show its near face is half a unit before its centre at z =
  // 10.
  TControl3D* box = mid->AddObject(std::make_unique<TControl3D>());
  box->SetPosition({0, 0, 10});
  TPoint3D hit;
  // The ray is turned into the box's local frame before the cast, and the hit is compared as a
  // scene point.
  ASSERT_TRUE(box->RayCastIntersect(box->AbsoluteToLocal({0, 0, 0}),
                                    box->AbsoluteToLocalDirection({0, 0, 1, 0}).ToPoint3D(), hit));
  ExpectNear(hit, {0, 0, 9.5f});
  // Move an ancestor and cast at once: the new placement is used.
  mid->SetPosition({0, 0, 5});
  // Moving mid by 5 puts the box's centre at 15 and its near face at 14.5, with no explicit update
  // in between.
  ASSERT_TRUE(box->RayCastIntersect(box->AbsoluteToLocal({0, 0, 0}),
                                    box->AbsoluteToLocalDirection({0, 0, 1, 0}).ToPoint3D(), hit));
  ExpectNear(hit, {0, 0, 14.5f});
  ExpectNear(box->AbsolutePosition(), {0, 0, 15});
}

TEST(Scene3dControl, RawWritesMoveTheNodeSilently) {
  std::vector<std::string> log;
  auto root = std::make_unique<TDummy>();
  TProbe* probe = root->AddObject(std::make_unique<TProbe>(&log, "p"));
  ExpectNear(probe->AbsolutePosition(), {0, 0, 0});
  root->SetPosition({1, 0, 0});
  ExpectNear(probe->AbsolutePosition(), {1, 0, 0});
  log.clear();
  // RawMove writes nothing to the log, yet the absolute position below reflects the move at once.
  probe->RawMove({0, 2, 0});
  EXPECT_TRUE(log.empty());
  ExpectNear(probe->AbsolutePosition(), {1, 2, 0});
}

TEST(Scene3dControl, TurnsAboutPositionPlusRotationCenter) {
  TControl3D node;
  node.SetPosition({5, 0, 0});
  node.SetRotationCenter({-2, 0, 0});
  // The pivot is Position + RotationCenter = (5, 0, 0) + (-2, 0, 0) = (3, 0, 0).
  node.SetRotationAngleZ(90);
  // The pivot, local point (-2, 0, 0), stays at Position + RotationCenter.
  ExpectNear(node.LocalToAbsolute({-2, 0, 0}), {3, 0, 0});
  // The local origin swings a quarter turn about it: X goes to Y.
  ExpectNear(node.LocalToAbsolute({0, 0, 0}), {3, 2, 0});
  // Scale applies before the turn.
  node.SetScale({2, 2, 2});
  // Scaled by 2, local (-1, 0, 0) becomes (-2, 0, 0), the rotation centre, so it stays on the
  // pivot at (3, 0, 0).
  ExpectNear(node.LocalToAbsolute({-1, 0, 0}), {3, 0, 0});
}

TEST(Scene3dControl, EulerOrderIsXThenZThenY) {
  TControl3D node;
  const TPoint3D angles(15, -40, 25);
  node.SetRotationAngle(angles);
  const TPoint3D p(1.0f, -2.0f, 0.5f);
  // Points are row vectors multiplied on the right, so the X turn applies first, then Z, then Y.
  const TPoint3D expected = p * TMatrix3D::CreateRotationX(float(angles.X * kDegToRad)) *
                            TMatrix3D::CreateRotationZ(float(angles.Z * kDegToRad)) *
                            TMatrix3D::CreateRotationY(float(angles.Y * kDegToRad));
  ExpectNear(node.LocalToAbsolute(p), expected, 1e-5f);
  // A frame turned (0, Y, Z): a point turned about Z, then about Y, then moved.
  TControl3D frame;
  frame.SetRotationAngle({0, 30, -12});
  frame.SetPosition({1, 2, 3});
  const TPoint3D q = p * TMatrix3D::CreateRotationZ(float(-12 * kDegToRad)) *
                     TMatrix3D::CreateRotationY(float(30 * kDegToRad));
  // Translation comes after both turns, so the position is simply added to q.
  ExpectNear(frame.LocalToAbsolute(p), q + TPoint3D(1, 2, 3), 1e-5f);
}

TEST(Scene3dControl, ConversionsRoundTripAndDirectionsIgnoreTranslation) {
  auto root = std::make_unique<TDummy>();
  root->SetRotationAngle({10, 70, -30});
  root->SetPosition({3, -1, 2});
  TControl3D* child = root->AddObject(std::make_unique<TControl3D>());
  child->SetScale({2, 1, 0.5f});
  child->SetRotationAngleX(45);
  child->SetPosition({0, 1, 0});
  const TPoint3D p(0.3f, 4.0f, -2.0f);
  // Converting to the scene and back must give the local point again.
  ExpectNear(child->AbsoluteToLocal(child->LocalToAbsolute(p)), p);
  const TVector3D v(p, 1.0f);
  // A vector with W = 1 converts as a point.
  ExpectNear(child->LocalToAbsoluteVector(v).ToPoint3D(), child->LocalToAbsolute(p));
  // A direction ignores translation and comes back with W = 0.
  const TVector3D d = child->LocalToAbsoluteDirection(TVector3D(p, 1.0f));
  EXPECT_EQ(d.W, 0.0f);
  // A direction equals the difference of the two points it joins, so translation drops out.
  ExpectNear(d.ToPoint3D(), child->LocalToAbsolute(p) - child->LocalToAbsolute({0, 0, 0}));
  ExpectNear(child->AbsoluteToLocalDirection(d).ToPoint3D(), p);
}

TEST(Scene3dControl, BoundsInLocalAndSceneFrames) {
  TControl3D node;
  node.SetWidth(2);
  node.SetHeight(4);
  node.SetDepth(6);
  // Width, height and depth are full sizes centred on the origin: half extents 1, 2 and 3.
  EXPECT_EQ(node.LocalBounds(), TBoundingBox({-1, -2, -3}, {1, 2, 3}));
  node.SetPosition({10, 0, 0});
  node.SetRotationAngleY(90);
  const TBoundingBox g = node.GlobalBounds();
  // A quarter turn about Y swaps the X and Z extents: x is 10 ± 3 and z is ± 1.
  ExpectNear(g.Min, {7, -2, -1});
  ExpectNear(g.Max, {13, 2, 1});
}

TEST(Scene3dControl, TreeOwnershipAndReparenting) {
  int destroyed = 0;
  struct TCounted : TControl3D {
    // counter is borrowed; each destruction increments it.
    explicit TCounted(int* c) : counter(c) {}
    ~TCounted() override { ++*counter; }
    int* counter;
  };
  auto a = std::make_unique<TDummy>();
  TControl3D* b = a->AddObject(std::make_unique<TDummy>());
  TControl3D* c = a->AddObject(std::make_unique<TCounted>(&destroyed));
  c->AddObject(std::make_unique<TCounted>(&destroyed));
  EXPECT_EQ(a->Child(0), b);
  EXPECT_EQ(a->Child(1), c);
  // An index past the last child gives nullptr.
  EXPECT_EQ(a->Child(2), nullptr);
  EXPECT_EQ(c->Index(), 1);
  TControl3D* first = a->InsertObject(0, std::make_unique<TDummy>());
  EXPECT_EQ(a->Child(0), first);
  // The second delete fails because first is already gone.
  EXPECT_TRUE(a->DeleteObject(first));
  EXPECT_FALSE(a->DeleteObject(first));

  // Cycles and parentless moves are refused.
  EXPECT_FALSE(b->SetParent(b));
  // b is a's child, so placing a under b would make a cycle.
  EXPECT_FALSE(a->SetParent(b));
  auto self = std::unique_ptr<TControl3D>(a.release());
  // c is a's child, so adopting a would make a cycle; the refusal leaves ownership with the
  // caller.
  EXPECT_EQ(c->AddObject(std::move(self)), nullptr);
  ASSERT_TRUE(self);  // refused: still the caller's
  // Ownership goes back to a, so the tree is destroyed normally at the end.
  a.reset(static_cast<TDummy*>(self.release()));

  // Moving keeps the subtree and its placement follows the new parent.
  b->SetPosition({0, 5, 0});
  // c moves with its own child, which keeps its local placement.
  ASSERT_TRUE(c->SetParent(b));
  EXPECT_EQ(c->Parent(), b);
  EXPECT_EQ(a->ChildrenCount(), 1u);
  // c's child now follows b's position of (0, 5, 0).
  ExpectNear(c->Child(0)->AbsolutePosition(), {0, 5, 0});

  // RemoveObject gives ownership back to the caller and clears the parent; nothing is destroyed.
  std::unique_ptr<TControl3D> taken = b->RemoveObject(c);
  ASSERT_TRUE(taken);
  EXPECT_EQ(taken->Parent(), nullptr);
  EXPECT_EQ(destroyed, 0);
  // c is no longer b's child, so a second removal gives nullptr.
  EXPECT_EQ(b->RemoveObject(c), nullptr);
  b->AddObject(std::move(taken));
  a.reset();  // the whole subtree goes
  // Destroying a destroys b, which holds c and c's child: the two TCounted objects.
  EXPECT_EQ(destroyed, 2);
}

// A repaint asked deep in a chain reaches the nearest handler above it,
// wherever the chain has been moved and whichever handlers come and go
// (the handler found is kept, so each of these must forget it).
TEST(Scene3dControl, ARepaintReachesTheNearestHandlerAsTheTreeAndItsHandlersChange) {
  std::vector<std::string> heard;
  const auto handler = [&heard](std::string name) {
    // name is captured by value, so each handler reports its own label after handler returns.
    return [&heard, name](TControl3D&) { heard.push_back(name); };
  };
  TDummy a, b;
  a.SetOnRepaint(handler("a"));
  b.SetOnRepaint(handler("b"));
  TControl3D* top = a.AddObject(std::make_unique<TDummy>());
  TControl3D* leaf = top;
  for (int i = 0; i < 50; ++i) leaf = leaf->AddObject(std::make_unique<TDummy>());
  const auto repaintOfLeaf = [&] {
    heard.clear();
    leaf->Repaint();
    return heard.empty() ? std::string("none") : heard.back();
  };
  EXPECT_EQ(repaintOfLeaf(), "a");
  // Asked twice so the second request goes through the handler kept from the first.
  EXPECT_EQ(repaintOfLeaf(), "a");
  ASSERT_TRUE(top->SetParent(&b));
  EXPECT_EQ(repaintOfLeaf(), "b");
  // Two levels above the leaf, between it and b.
  TControl3D* middle = leaf->Parent()->Parent();
  middle->SetOnRepaint(handler("middle"));
  EXPECT_EQ(repaintOfLeaf(), "middle");
  middle->SetOnRepaint(nullptr);
  EXPECT_EQ(repaintOfLeaf(), "b");
  b.SetOnRepaint(nullptr);
  // With no handler anywhere above, the request reaches nobody.
  EXPECT_EQ(repaintOfLeaf(), "none");
  std::unique_ptr<TControl3D> taken = b.RemoveObject(top);
  ASSERT_TRUE(taken);
  a.AddObject(std::move(taken));
  // After moving back under a, the request reaches a's handler again.
  EXPECT_EQ(repaintOfLeaf(), "a");
  a.SetOnRepaint(nullptr);
}

TEST(Scene3dControl, HiddenAncestorsHideAndUnpick) {
  auto root = std::make_unique<TDummy>();
  TControl3D* group = root->AddObject(std::make_unique<TDummy>());
  TCustomMesh* mesh = group->AddObject(std::make_unique<TCustomMesh>());
  // Three vertices and three indices make one triangle.
  ASSERT_TRUE(mesh->Data().SetVertexCount(3));
  ASSERT_TRUE(mesh->Data().SetIndexCount(3));
  mesh->Data().SetPosition(0, {-0.5f, -0.5f, 0});
  mesh->Data().SetPosition(1, {0.5f, -0.5f, 0});
  mesh->Data().SetPosition(2, {-0.5f, 0.5f, 0});
  for (uint32_t i = 0; i < 3; ++i) mesh->Data().SetIndex(i, i);
  mesh->SetPosition({0, 0, 4});

  TPoint3D hit;
  // The ray from z = 0 along +z meets the triangle's plane at the mesh's position z = 4.
  EXPECT_EQ(PickObject(*root, {-0.1f, -0.1f, 0}, {0, 0, 1}, &hit), mesh);
  ExpectNear(hit, {-0.1f, -0.1f, 4});
  TRecordingContext drawn;
  RenderTree(*root, drawn);
  EXPECT_EQ(drawn.Calls.size(), 1u);

  group->SetVisible(false);
  EXPECT_TRUE(mesh->Visible());
  // Hiding the group leaves the mesh's own flag set, but an ancestor that is hidden makes it
  // invisible in the scene.
  EXPECT_FALSE(mesh->IsVisibleInScene());
  // Nodes that are invisible in the scene cannot be picked.
  EXPECT_EQ(PickObject(*root, {-0.1f, -0.1f, 0}, {0, 0, 1}), nullptr);
  drawn.Calls.clear();
  RenderTree(*root, drawn);
  // Nothing is drawn for the hidden subtree.
  EXPECT_TRUE(drawn.Calls.empty());

  group->SetVisible(true);
  mesh->SetHitTest(false);
  // With hit testing off the mesh is skipped by picking even though it is visible.
  EXPECT_EQ(PickObject(*root, {-0.1f, -0.1f, 0}, {0, 0, 1}), nullptr);
}

// The render handler draws after the node's own drawing, in the node's
// local frame even when the node drew its data with a matrix of its own.
TEST(Scene3dControl, RenderHandlerFollowsTheNodesOwnDrawing) {
  auto root = std::make_unique<TDummy>();
  root->SetPosition({1, 2, 3});
  TCustomMesh* mesh = root->AddObject(std::make_unique<TCustomMesh>());
  ASSERT_TRUE(mesh->Data().SetVertexCount(3));
  ASSERT_TRUE(mesh->Data().SetIndexCount(3));
  for (uint32_t i = 0; i < 3; ++i) mesh->Data().SetIndex(i, i);
  mesh->SetWidth(4);
  TColorMaterialSource material;
  mesh->SetMaterialSource(&material);
  std::vector<std::string> order;
  const auto line = [&order](const char* name) {
    // Each handler draws one line and checks that the context holds the node's AbsoluteMatrix when
    // the handler runs.
    return [&order, name](TControl3D& sender, TRenderContext& context) {
      order.push_back(name);
      context.DrawLine({0, 0, 0}, {1, 0, 0}, 1.0f, 0xFFFFFFFFu);
      EXPECT_EQ(context.CurrentMatrix(), sender.AbsoluteMatrix());
    };
  };
  root->OnRender = line("root");
  mesh->OnRender = line("mesh");
  TRecordingContext drawn;
  RenderTree(*root, drawn);
  // The parent's handler runs before its child draws anything.
  EXPECT_EQ(order, (std::vector<std::string>{"root", "mesh"}));
  // The root has no triangles of its own, so there are three calls: root's line, mesh triangles,
  // mesh's line.
  ASSERT_EQ(drawn.Calls.size(), 3u);
  EXPECT_EQ(drawn.Calls[0].Kind, TRecordingContext::TCallKind::Line);
  EXPECT_EQ(drawn.Calls[1].Kind, TRecordingContext::TCallKind::Triangles);
  // The triangles are drawn with the mesh's MeshMatrix, while the handler's line that follows uses
  // AbsoluteMatrix.
  EXPECT_EQ(drawn.Calls[1].Matrix, mesh->MeshMatrix());
  EXPECT_EQ(drawn.Calls[2].Kind, TRecordingContext::TCallKind::Line);
  EXPECT_EQ(drawn.Calls[2].Matrix, mesh->AbsoluteMatrix());

  // Without a handler only the node's own drawing remains.
  mesh->OnRender = nullptr;
  drawn.Calls.clear();
  // Render on the node alone, with no handler, draws only its triangles.
  mesh->Render(drawn);
  EXPECT_EQ(drawn.Calls.size(), 1u);
}

TEST(Scene3dControl, AutoCaptureIsAPlainFlagOffByDefault) {
  TControl3D node;
  EXPECT_FALSE(node.AutoCapture());
  node.SetAutoCapture(true);
  EXPECT_TRUE(node.AutoCapture());
  node.SetAutoCapture(false);
  EXPECT_FALSE(node.AutoCapture());
}

TEST(Scene3dControl, PickingTakesTheNearestNode) {
  auto root = std::make_unique<TDummy>();
  // far sits at z = 20 and nearBox at z = 10, both on the ray.
  TControl3D* far = root->AddObject(std::make_unique<TControl3D>());
  TControl3D* nearBox = root->AddObject(std::make_unique<TControl3D>());
  far->SetPosition({0, 0, 20});
  nearBox->SetPosition({0, 0, 10});
  TPoint3D hit;
  EXPECT_EQ(PickObject(*root, {0, 0, 0}, {0, 0, 1}, &hit), nearBox);
  // The nearest hit is nearBox's face half a unit before its centre.
  ExpectNear(hit, {0, 0, 9.5f});
  // Both boxes lie behind a ray cast toward -z, so nothing is picked.
  EXPECT_EQ(PickObject(*root, {0, 0, 0}, {0, 0, -1}), nullptr);
}

TEST(Scene3dControl, UnitMeshScalesBySizeRawMeshDoesNot) {
  for (TMeshDataMode mode : {TMeshDataMode::UnitScaledBySize, TMeshDataMode::RawLocal}) {
    // nullptr means no owner; mode is the only setting that differs between the passes.
    TCustomMesh mesh(nullptr, mode);
    ASSERT_TRUE(mesh.Data().SetVertexCount(3));
    ASSERT_TRUE(mesh.Data().SetIndexCount(3));
    mesh.Data().SetPosition(0, {-0.5f, -0.5f, 0.5f});
    mesh.Data().SetPosition(1, {0.5f, -0.5f, 0.5f});
    mesh.Data().SetPosition(2, {-0.5f, 0.5f, 0.5f});
    for (uint32_t i = 0; i < 3; ++i) mesh.Data().SetIndex(i, i);
    // With sizes 4, 4 and 10, a unit mesh scales x and y by 4 and z by 10, so z 0.5 becomes 5.
    mesh.SetWidth(4);
    mesh.SetHeight(4);
    mesh.SetDepth(10);
    const bool unit = mode == TMeshDataMode::UnitScaledBySize;
    const float s = unit ? 4.0f : 1.0f;
    EXPECT_EQ(mesh.LocalBounds(), TBoundingBox({-0.5f * s, -0.5f * s, unit ? 5.0f : 0.5f},
                                               {0.5f * s, 0.5f * s, unit ? 5.0f : 0.5f}));
    TPoint3D hit;
    // (-1.5, -1.5) lies on the stretched triangle only.
    EXPECT_EQ(mesh.RayCastIntersect({-1.5f, -1.5f, -20}, {0, 0, 1}, hit), unit);
    if (unit) ExpectNear(hit, {-1.5f, -1.5f, 5});
    TRecordingContext ctx;
    TColorMaterialSource material;
    mesh.SetMaterialSource(&material);
    mesh.SetOpacity(0.25f);
    mesh.Render(ctx);
    ASSERT_EQ(ctx.Calls.size(), 1u);
    EXPECT_EQ(ctx.Calls[0].Material, &material);
    EXPECT_FLOAT_EQ(ctx.Calls[0].Opacity, 0.25f);
    EXPECT_EQ(ctx.Calls[0].IndexCount, 3u);
    // The unit corner (0.5, 0.5, 0.5) scaled by (4, 4, 10) is (2, 2, 5); the raw matrix leaves it
    // unchanged.
    ExpectNear(ctx.Calls[0].Matrix.TransformPoint({0.5f, 0.5f, 0.5f}),
               unit ? TPoint3D(2, 2, 5) : TPoint3D(0.5f, 0.5f, 0.5f));
  }
}

TEST(Scene3dControl, MeshRepaintsOnMaterialChangeAndUnlinksWhenItGoes) {
  auto root = std::make_unique<TDummy>();
  int repaints = 0;
  root->SetOnRepaint([&](TControl3D&) { ++repaints; });
  TCustomMesh* mesh = root->AddObject(std::make_unique<TCustomMesh>());
  // Counting starts after the mesh has been added, so only material events are counted.
  repaints = 0;
  {
    TColorMaterialSource material;
    mesh->SetMaterialSource(&material);
    // Linking a material asks for one repaint.
    EXPECT_EQ(repaints, 1);
    material.SetColor(TAlphaColors::Red);
    EXPECT_EQ(repaints, 2);
  }
  EXPECT_EQ(mesh->MaterialSource(), nullptr);
  EXPECT_EQ(repaints, 3);
}

TEST(Scene3dControl, OpacityClampsAndMultipliesDownTheTree) {
  auto root = std::make_unique<TDummy>();
  root->SetOpacity(0.5f);
  TControl3D* child = root->AddObject(std::make_unique<TControl3D>());
  child->SetOpacity(1.5f);
  // Values above 1 are clamped to 1.
  EXPECT_FLOAT_EQ(child->Opacity(), 1.0f);
  child->SetOpacity(0.5f);
  // Absolute opacity is the product down the tree: 0.5 * 0.5 = 0.25.
  EXPECT_FLOAT_EQ(child->AbsoluteOpacity(), 0.25f);
  child->SetOpacity(-1.0f);
  // Values below 0 are clamped to 0.
  EXPECT_FLOAT_EQ(child->Opacity(), 0.0f);
}

TEST(Scene3dControl, ClassNamesAndMouseSlots) {
  TControl3D base;
  TDummy dummy;
  TCustomMesh mesh;
  EXPECT_EQ(base.ClassName(), "TControl3D");
  EXPECT_EQ(dummy.ClassName(), "TDummy");
  EXPECT_EQ(mesh.ClassName(), "TCustomMesh");
  TPoint3D hit;
  // A TDummy is never hit by a ray, even one aimed straight at it.
  EXPECT_FALSE(dummy.RayCastIntersect({0, 0, -5}, {0, 0, 1}, hit));
  int downs = 0;
  base.OnMouseDown = [&](TControl3D& s, TMouseButton b, TShiftState, float, float, const TVector3D&,
                         const TVector3D&) {
    EXPECT_EQ(&s, &base);
    EXPECT_EQ(b, TMouseButton::mbRight);
    ++downs;
  };
  base.MouseDown(TMouseButton::mbRight, TShift::ssShift, 1, 2, {}, {});
  // No MouseUp handler is set, so nothing runs and downs stays 1.
  base.MouseUp(TMouseButton::mbRight, 0, 1, 2, {}, {});  // empty slot: nothing
  EXPECT_EQ(downs, 1);
}

}  // namespace
}  // namespace lumira
