// Routing of pointer events to scene nodes: nearest node along the scene
// ray, local rays, capture, events left to the viewport, cursors.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene3d/dummy.h"
#include "platform/scene3d/mouse_dispatch.h"

namespace lumira {
namespace {

// A box node of side 1 that logs what it receives.
struct TBox {
  // AddObject takes ownership of the node, and the box keeps only a pointer to it.
  TControl3D* Node = nullptr;
  std::vector<std::string> Log;
  // Set by the press handler (position and direction) and by the move handler (position only).
  TVector3D LastPos, LastDir;
};

// Builds a scene under a root dummy, with a dispatcher over it. The viewport log collects every
// event that no node took.
class MouseDispatch : public ::testing::Test {
protected:
  // With handlers false, the node gets no mouse handlers, so the dispatcher passes over it.
  TBox& AddBox(TControl3D& parent, const TPoint3D& position, bool handlers = true) {
    // Each box is kept on the heap so that the references captured by its handlers stay valid
    // while the vector grows.
    boxes.push_back(std::make_unique<TBox>());
    TBox& box = *boxes.back();
    box.Node = parent.AddObject(std::make_unique<TControl3D>());
    box.Node->SetPosition(position);
    if (!handlers) return box;
    box.Node->OnMouseDown = [&box](TControl3D&, TMouseButton, TShiftState, float, float, const TVector3D& p,
                                   const TVector3D& d) {
      box.Log.push_back("down");
      box.LastPos = p;
      box.LastDir = d;
    };
    box.Node->OnMouseMove = [&box](TControl3D&, TShiftState, float, float, const TVector3D& p, const TVector3D&) {
      box.Log.push_back("move");
      box.LastPos = p;
    };
    box.Node->OnMouseUp = [&box](TControl3D&, TMouseButton, TShiftState, float, float, const TVector3D&,
                                 const TVector3D&) { box.Log.push_back("up"); };
    return box;
  }
  void SetUp() override {
    // The viewport handlers only record events the dispatcher passes on, so an empty viewport log
    // means a node took every event.
    dispatch.OnMouseDown = [this](TMouseButton, TShiftState, float, float) { viewport.push_back("down"); };
    dispatch.OnMouseMove = [this](TShiftState, float, float) { viewport.push_back("move"); };
    dispatch.OnMouseUp = [this](TMouseButton, TShiftState, float, float) { viewport.push_back("up"); };
    dispatch.OnMouseWheel = [this](TShiftState, int delta) { viewport.push_back("wheel " + std::to_string(delta)); };
  }
  // Looking along +Z from z = -10 at (x, y).
  static TSceneRay RayAt(float x, float y = 0.0f) { return {{x, y, -10.0f}, {0.0f, 0.0f, 1.0f}}; }

  TDummy root;
  // Declared after root, so that root is constructed before the dispatcher that refers to it.
  TMouseDispatch dispatch{root};
  std::vector<std::unique_ptr<TBox>> boxes;
  std::vector<std::string> viewport;
};

TEST_F(MouseDispatch, TheNearestNodeAlongTheSceneRayTakesThePress) {
  // The far box sits under a turned and shifted dummy whose own position
  // is close to the ray origin: the distance counts from the ray origin in
  // the scene, whatever the parents.
  TDummy* group = root.AddObject(std::make_unique<TDummy>());
  // A half turn about Y negates local z, so the box at local z = -14 lands at scene z = -9 + 14.
  group->SetPosition({0.0f, 0.0f, -9.0f});
  group->SetRotationAngleY(180.0f);
  TBox& far = AddBox(*group, {0.0f, 0.0f, -14.0f});  // scene z = 5
  TBox& near = AddBox(root, {0.0f, 0.0f, 2.0f});
  // Seen from the ray origin at z = -10, the near box at z = 2 is 12 away and the far box at z = 5
  // is 15 away, so the near box takes the press.
  dispatch.MouseDown(TMouseButton::mbLeft, TShift::ssLeft, 1, 1, RayAt(0));
  EXPECT_EQ(near.Log, std::vector<std::string>{"down"});
  EXPECT_TRUE(far.Log.empty());
  EXPECT_TRUE(viewport.empty());
}

TEST_F(MouseDispatch, NodesWithoutHandlersHiddenOrOffNeverTakeTheMouse) {
  // This box lies in front of the next one but has no handlers, so the press at x = 0 passes
  // through it to the box at z = 3.
  AddBox(root, {0.0f, 0.0f, 0.0f}, /*handlers=*/false);  // a floor grid, say
  TBox& behind = AddBox(root, {0.0f, 0.0f, 3.0f});
  TBox& hidden = AddBox(root, {5.0f, 0.0f, 0.0f});
  hidden.Node->SetVisible(false);
  TBox& off = AddBox(root, {9.0f, 0.0f, 0.0f});
  off.Node->SetHitTest(false);

  dispatch.MouseDown(TMouseButton::mbLeft, 0, 0, 0, RayAt(0));
  EXPECT_EQ(behind.Log, std::vector<std::string>{"down"});
  // The presses at x = 5, 9 and 30 hit the hidden box, the box with hit testing off, and nothing.
  // Each goes to the viewport, which accounts for the three "down" entries.
  dispatch.MouseDown(TMouseButton::mbLeft, 0, 0, 0, RayAt(5));
  dispatch.MouseDown(TMouseButton::mbLeft, 0, 0, 0, RayAt(9));
  dispatch.MouseDown(TMouseButton::mbLeft, 0, 0, 0, RayAt(30));
  EXPECT_TRUE(hidden.Log.empty());
  EXPECT_TRUE(off.Log.empty());
  EXPECT_EQ(viewport, (std::vector<std::string>{"down", "down", "down"}));
}

TEST_F(MouseDispatch, HandlersReceiveTheRayInTheirOwnCoordinates) {
  TDummy* group = root.AddObject(std::make_unique<TDummy>());
  // The group is shifted to x = 4 and turned a quarter turn about Y, so the scene ray at x = 4
  // reaches the box along a different local axis.
  group->SetPosition({4.0f, 0.0f, 0.0f});
  group->SetRotationAngleY(90.0f);
  TBox& box = AddBox(*group, {});
  const TSceneRay ray = RayAt(4.0f);
  dispatch.MouseDown(TMouseButton::mbLeft, 0, 0, 0, ray);
  ASSERT_EQ(box.Log, std::vector<std::string>{"down"});
  // W is 1 for the position and 0 for the direction, so that converting back applies the node's
  // translation to the position only.
  EXPECT_EQ(box.LastPos.W, 1.0f);
  EXPECT_EQ(box.LastDir.W, 0.0f);
  // Back in the scene, the local ray is the scene ray.
  const TPoint3D pos = box.Node->LocalToAbsolute(box.LastPos.ToPoint3D());
  const TPoint3D dir = box.Node->LocalToAbsoluteDirection(box.LastDir).ToPoint3D();
  EXPECT_NEAR(pos.Distance(ray.Pos), 0.0, 1e-4);
  EXPECT_NEAR(dir.Distance(ray.Dir), 0.0, 1e-4);
  // And the node's own ray cast finds itself with it.
  TPoint3D hit;
  EXPECT_TRUE(box.Node->RayCastIntersect(box.LastPos.ToPoint3D(), box.LastDir.ToPoint3D(), hit));
  // The box of side 1 is centred on its own origin, so the face the local ray enters lies at z =
  // -0.5.
  EXPECT_NEAR(hit.Z, -0.5f, 1e-4);
}

TEST_F(MouseDispatch, ACapturingNodeKeepsTheMouseUntilTheRelease) {
  TBox& box = AddBox(root, {});
  box.Node->SetAutoCapture(true);
  dispatch.MouseDown(TMouseButton::mbLeft, TShift::ssLeft, 0, 0, RayAt(0));
  EXPECT_EQ(dispatch.Captured(), box.Node);
  // The ray at x = 50 misses the box, yet the move still goes to the captured node.
  dispatch.MouseMove(TShift::ssLeft, 50, 0, RayAt(50));
  dispatch.MouseUp(TMouseButton::mbLeft, 0, 50, 0, RayAt(50));
  EXPECT_EQ(box.Log, (std::vector<std::string>{"down", "move", "up"}));
  // The release ends the capture, so the next move at x = 50 goes to the viewport.
  EXPECT_EQ(dispatch.Captured(), nullptr);
  dispatch.MouseMove(0, 50, 0, RayAt(50));
  EXPECT_EQ(viewport, std::vector<std::string>{"move"});
}

TEST_F(MouseDispatch, CaptureIsDecidedAfterThePressHandler) {
  // A handler that switches capture off (as a ruler press does) is not
  // captured; one that switches it on is.
  TBox& off = AddBox(root, {});
  off.Node->SetAutoCapture(true);
  // The logging handler is kept and called inside the wrapper, so the press is still logged before
  // capture is switched off.
  auto inner = off.Node->OnMouseDown;
  off.Node->OnMouseDown = [inner](TControl3D& sender, TMouseButton b, TShiftState s, float x, float y,
                                  const TVector3D& p, const TVector3D& d) {
    inner(sender, b, s, x, y, p, d);
    sender.SetAutoCapture(false);
  };
  dispatch.MouseDown(TMouseButton::mbLeft, TShift::ssLeft, 0, 0, RayAt(0));
  // Capture is checked after the handler returns, so the handler's own SetAutoCapture(false) takes
  // effect.
  EXPECT_EQ(dispatch.Captured(), nullptr);
  dispatch.MouseMove(TShift::ssLeft, 50, 0, RayAt(50));
  EXPECT_EQ(viewport, std::vector<std::string>{"move"});
  // This release ends the first press before the second box is pressed.
  dispatch.MouseUp(TMouseButton::mbLeft, 0, 50, 0, RayAt(50));

  TBox& on = AddBox(root, {20.0f, 0.0f, 0.0f});
  on.Node->OnMouseDown = [](TControl3D& sender, TMouseButton, TShiftState, float, float, const TVector3D&,
                            const TVector3D&) { sender.SetAutoCapture(true); };
  dispatch.MouseDown(TMouseButton::mbLeft, TShift::ssLeft, 0, 0, RayAt(20));
  EXPECT_EQ(dispatch.Captured(), on.Node);
}

TEST_F(MouseDispatch, ANodeDestroyedWhileCapturedLeavesTheViewportInCharge) {
  TBox& box = AddBox(root, {});
  box.Node->SetAutoCapture(true);
  box.Node->SetCursor(crSizeAll);
  dispatch.MouseDown(TMouseButton::mbLeft, TShift::ssLeft, 0, 0, RayAt(0));
  // CursorShown is given the viewport's cursor and returns the node's own cursor while that node
  // holds the mouse.
  EXPECT_EQ(dispatch.CursorShown(crDefault), crSizeAll);
  // Deleting the node clears both the captured and the hovered node in the dispatcher.
  root.DeleteObject(box.Node);
  EXPECT_EQ(dispatch.Captured(), nullptr);
  EXPECT_EQ(dispatch.Hovered(), nullptr);
  // With no node holding the mouse, the cursor passed in is returned unchanged.
  EXPECT_EQ(dispatch.CursorShown(crMultiDrag), crMultiDrag);
  dispatch.MouseMove(TShift::ssLeft, 0, 0, RayAt(0));
  dispatch.MouseUp(TMouseButton::mbLeft, 0, 0, 0, RayAt(0));
  // The button is still down, yet the move and release go to the viewport, because the capturing
  // node is gone.
  EXPECT_EQ(viewport, (std::vector<std::string>{"move", "up"}));
}

TEST_F(MouseDispatch, HoverEntersAndLeavesAndShowsTheNodeCursor) {
  TBox& box = AddBox(root, {});
  box.Node->SetCursor(crNo);
  std::vector<std::string> log;
  box.Node->OnMouseEnter = [&log](TControl3D&) { log.push_back("enter"); };
  box.Node->OnMouseLeave = [&log](TControl3D&) { log.push_back("leave"); };
  // Moving onto the box makes it the hovered node and fires its enter handler.
  dispatch.MouseMove(0, 0, 0, RayAt(0));
  EXPECT_EQ(dispatch.CursorShown(2), crNo);
  dispatch.MouseMove(0, 0, 0, RayAt(30));
  // The ray at x = 30 leaves the box, which fires leave, and the cursor passed in comes back.
  EXPECT_EQ(dispatch.CursorShown(2), 2);
  dispatch.MouseMove(0, 0, 0, RayAt(0));
  // MouseLeave ends the hover, so the box gets its second leave.
  dispatch.MouseLeave();
  EXPECT_EQ(log, (std::vector<std::string>{"enter", "leave", "enter", "leave"}));
}

TEST_F(MouseDispatch, AWheelNoNodeHandlesGoesToTheViewport) {
  TBox& box = AddBox(root, {});
  // The box has no wheel handler yet, so this wheel goes to the viewport.
  dispatch.MouseWheel(0, 120, RayAt(0));
  box.Node->OnMouseWheel = [](TControl3D&, TShiftState, int, bool& handled) { handled = true; };
  // The handler sets handled, so the viewport never sees -240.
  dispatch.MouseWheel(0, -240, RayAt(0));
  EXPECT_EQ(viewport, std::vector<std::string>{"wheel 120"});
}

}  // namespace
}  // namespace lumira
