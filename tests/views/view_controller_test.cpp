/*
 * Builds a small scene of a root dummy, a camera rig, a venue grid and three input-plane dummies,
 * and checks what switching views, zooming, panning, framing and resizing the venue do to the
 * cameras, grids, spin boxes and scroll bars. The fixture wires the controller to a recording
 * host, so each test reads back the view types, venues, shown camera and render count the
 * controller reported. Fields are declared so that the root, venue, rig and grid exist before the
 * controller that is built from them.
 */
#include "views/view_controller.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "platform/scene3d/dummy.h"
#include "views/recording_view_host.h"
#include "views/venue_grid.h"

namespace lumira {
namespace {

// A quarter turn in radians, the angle of the expected view and input rotation matrices.
constexpr float kHalfPi = std::numbers::pi_v<float> / 2.0f;

// Compares all sixteen entries within 1e-6 and reports the row and column of any mismatch; the
// tolerance absorbs the float error of sin and cos at a quarter turn.
void ExpectMatrixNear(const TMatrix3D& a, const TMatrix3D& b) {
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) EXPECT_NEAR(a(r, c), b(r, c), 1e-6f) << r << "," << c;
  }
}

// A scene with the rig, the grid and three input planes; records what the
// views ask of their window.
class Views : public ::testing::Test {
protected:
  // The three dummies become children of the root; the controller is expected to show only the
  // current view's plane.
  Views() {
    planes[0] = root.AddObject(std::make_unique<TDummy>());
    planes[1] = root.AddObject(std::make_unique<TDummy>());
    planes[2] = root.AddObject(std::make_unique<TDummy>());
    views.SetInputPlanes(planes[0], planes[1], planes[2]);
    views.SetHost(host);
  }
  TCamera& Current() { return views.CurrentCamera(); }
  // The camera sits on its local negative Z axis, so the distance to its target is minus Z; the
  // default 3D view gives 5 / (23 / 45), about 9.78.
  double Distance() { return -Current().Position().Z; }
  // Zoom figure as the user types it into the box (the box shows -ZoomOut).
  void ZoomTo(double zoomOut) { views.SetZoomSpinBoxValue(-zoomOut); }

  TDummy root;
  TVenueSize venue{300, 150, 50};
  TCameraRig rig{root};
  TVenueGrid grid{root, venue};
  TViewController views{rig, &grid, venue};
  TControl3D* planes[3] = {};
  test::TRecordingViewHost host;
  // These references alias the host's records, so they also see entries recorded after
  // construction.
  std::vector<TViewType>& viewTypes = host.ViewTypes;
  std::vector<TVenueSize>& venues = host.Venues;
  TCamera*& shown = host.Shown;
  int& renders = host.Renders;
};

// One row of the state expected after switching to a view; ZoomRange bounds both the zoom box and
// the Z track bar symmetrically, and VerticalTurn is only checked when the vertical grid is
// visible.
struct TViewRow {
  TViewType View;
  TRigCamera Camera;
  TPoint3D MoveMask;
  TMatrix3D RotationView;
  TMatrix3D InputRot;
  double ZoomRange;
  bool Horizontal;
  bool Vertical;
  float VerticalTurn;
  int Plane;  // side 0, top 1, front 2
  TOffsetBox Offset;
  bool CamRot;
};

TEST_F(Views, EachViewSwitchesCameraMasksZoomRangeGridsAndInputPlane) {
  const TMatrix3D id = TMatrix3D::Identity();
  const std::vector<TViewRow> rows = {
      {TViewType::zeaTopView, TRigCamera::CameraTop, {1, 0, 1}, TMatrix3D::CreateRotationX(kHalfPi), id, 1500,
       true, false, 0.0f, 1, TOffsetBox::Height, false},
      {TViewType::zeaSideView, TRigCamera::CameraSide, {1, 1, 0}, id, TMatrix3D::CreateRotationX(-kHalfPi), 1500,
       false, true, 0.0f, 0, TOffsetBox::Depth, false},
      {TViewType::zeaFrontView, TRigCamera::CameraFront, {0, 1, 1}, TMatrix3D::CreateRotationY(kHalfPi),
       TMatrix3D::CreateRotationZ(kHalfPi) * TMatrix3D::CreateRotationX(-kHalfPi), 1500, false, true, 90.0f, 2,
       TOffsetBox::Length, false},
      {TViewType::zeaThreeDView, TRigCamera::Camera3D, {1, 1, 1}, id, id, 700, true, false, 0.0f, 1,
       TOffsetBox::None, true},
  };
  // The rows run in order, so each switch starts from the previous view; the first row leaves the
  // default 3D view.
  for (const TViewRow& row : rows) {
    SCOPED_TRACE(ViewWord(row.View));
    views.SwitchView(row.View);
    EXPECT_EQ(viewTypes.back(), row.View);
    EXPECT_EQ(views.ViewType(), row.View);
    EXPECT_TRUE(views.ViewButtonPressed(row.View));
    EXPECT_EQ(shown, &rig.Camera(row.Camera));
    EXPECT_EQ(views.MoveMask(), row.MoveMask);
    ExpectMatrixNear(views.RotationViewMatrix(), row.RotationView);
    ExpectMatrixNear(views.InputRotMatrix(), row.InputRot);
    EXPECT_EQ(views.ZoomSpinBox().Min, -row.ZoomRange);
    EXPECT_EQ(views.ZoomSpinBox().Max, row.ZoomRange);
    EXPECT_EQ(views.CamZTrackBar().Min, -row.ZoomRange);
    EXPECT_EQ(views.CamZTrackBar().Max, row.ZoomRange);
    EXPECT_EQ(grid.Grid3DHoriz().Visible(), row.Horizontal);
    EXPECT_EQ(grid.Grid3DVert().Visible(), row.Vertical);
    if (row.Vertical) {
      EXPECT_EQ(grid.Grid3DVert().RotationAngle().Y, row.VerticalTurn);
    }
    // Exactly one input plane is visible, the one at the row's Plane index.
    for (int p = 0; p < 3; ++p) EXPECT_EQ(planes[p]->Visible(), p == row.Plane) << "plane " << p;
    EXPECT_EQ(views.OffsetBoxShown(), row.Offset);
    EXPECT_EQ(views.CamRotEnabled(), row.CamRot);
    EXPECT_EQ(grid.AxisLines().View(), row.View);
  }
}

// Checks the rig's default state: the 3D camera at 23 degrees with a point light, the flat cameras
// at 20 degrees with directional lights, and the orbit dummies at 330 degrees.
TEST_F(Views, TheRigStartsAsDesigned) {
  EXPECT_EQ(views.ViewType(), TViewType::zeaThreeDView);
  EXPECT_EQ(rig.Camera(TRigCamera::Camera3D).AngleOfView(), 23.0f);
  for (TRigCamera c : {TRigCamera::CameraTop, TRigCamera::CameraSide, TRigCamera::CameraFront}) {
    EXPECT_EQ(rig.Camera(c).AngleOfView(), 20.0f);
    EXPECT_EQ(rig.Light(c).LightType(), TLightType::Directional);
  }
  EXPECT_EQ(rig.Light(TRigCamera::Camera3D).LightType(), TLightType::Point);
  EXPECT_EQ(rig.Cam3DDummyY().RotationAngle().Y, 330.0f);
  EXPECT_EQ(rig.Cam3DDummyX().RotationAngle().X, 330.0f);
  EXPECT_EQ(rig.TargetDummy(TRigCamera::CameraTop).RotationAngle().X, 270.0f);
  EXPECT_EQ(rig.TargetDummy(TRigCamera::CameraFront).RotationAngle().Y, 270.0f);
  EXPECT_DOUBLE_EQ(views.ZoomOut(), 5.0);
  // The distance is ZoomOut divided by the perspective coefficient, angle / 45: 5 / 0.5111 is
  // about 9.783.
  EXPECT_NEAR(Distance(), 5.0 / (23.0 / 45.0), 1e-4);
}

TEST_F(Views, ZoomBoxStepFollowsTheZoom) {
  // Pairs of zoom and expected step, chosen at both edges of each band: 0.1 up to 5, 0.5 up to 10,
  // 2 up to 50, 5 from 120 up to 150, 10 up to 400, and 30 above that.
  const std::vector<std::pair<double, double>> cases = {
      {3.0, 0.1}, {5.0, 0.1}, {6.0, 0.5}, {10.0, 0.5}, {11.0, 2.0}, {50.0, 2.0},
      {120.0, 5.0}, {150.0, 5.0}, {151.0, 10.0}, {400.0, 10.0}, {401.0, 30.0}};
  for (const auto& [zoomOut, step] : cases) EXPECT_EQ(ZoomSpinIncrement(zoomOut), step) << zoomOut;
  // The box takes the step of the zoom it had before the change.
  ZoomTo(120.0);
  ZoomTo(121.0);
  EXPECT_EQ(views.ZoomSpinBox().Step, 5.0);
}

// The zoom 500 * 23 / 45 is about 255.6, which would put the camera 500 units away at 23 degrees,
// past the 3D limit of 430. At 27 degrees the coefficient is 0.6 and the distance is about 425.9,
// so the angle widens instead.
TEST_F(Views, ZoomingOutWidensTheAngleInsteadOfGoingFarther) {
  // 500 units at 23 degrees.
  ZoomTo(500.0 * 23.0 / 45.0);
  EXPECT_LE(Distance(), 430.0 + 1e-3);
  EXPECT_EQ(Current().AngleOfView(), 27.0f);
  EXPECT_NEAR(views.PerspectiveCoeff(), 27.0 / 45.0, 1e-12);
  EXPECT_NEAR(Distance(), views.ZoomOut() / views.PerspectiveCoeff(), 1e-3);

  // The 2D views allow 998 units.
  views.TopViewActionExecute();
  // In the top view the zoom 1200 * 20 / 45, about 533.3, gives 1000 units at 24 degrees, past
  // 998, and 960 at 25 degrees, so 25 is taken.
  ZoomTo(1200.0 * 20.0 / 45.0);
  EXPECT_LE(Distance(), 998.0 + 1e-3);
  EXPECT_EQ(Current().AngleOfView(), 25.0f);
}

// Each zoom-in step narrows a wide 3D angle by five degrees, from 40 down to 20, and it stops
// there.
TEST_F(Views, ZoomingInNarrowsAWideAngleStepByStep) {
  TCamera& camera = Current();
  camera.SetAngleOfView(40.0f);
  ZoomTo(10.0);
  ZoomTo(9.0);
  EXPECT_EQ(camera.AngleOfView(), 35.0f);
  ZoomTo(8.0);
  EXPECT_EQ(camera.AngleOfView(), 30.0f);
  ZoomTo(7.0);
  ZoomTo(6.0);
  EXPECT_EQ(camera.AngleOfView(), 20.0f);
  ZoomTo(5.0);  // at or below the limit nothing changes
  EXPECT_EQ(camera.AngleOfView(), 20.0f);
  // Zooming out does not narrow.
  camera.SetAngleOfView(40.0f);
  ZoomTo(7.0);
  EXPECT_EQ(camera.AngleOfView(), 40.0f);

  views.SideViewActionExecute();
  TCamera& side = Current();
  side.SetAngleOfView(26.0f);
  // In the side view one unit of zoom-in takes the angle from 26 to 24 degrees.
  ZoomTo(views.ZoomOut() - 1.0);
  EXPECT_EQ(side.AngleOfView(), 24.0f);
}

// 5000 is clamped to the 3D range of 700, and the box shows it negated; while the host reports
// pasting, a typed zoom changes nothing.
TEST_F(Views, ZoomBoxIsClampedAndIgnoredWhilePasting) {
  ZoomTo(5000.0);
  EXPECT_EQ(views.ZoomSpinBox().Value, -700.0);
  const double before = views.ZoomOut();
  host.IsPasting = true;
  ZoomTo(20.0);
  EXPECT_EQ(views.ZoomOut(), before);
  // Cleared again so that the pasting flag does not stay set on the host.
  host.IsPasting = false;
}

// Zoom and pan are stored per view and restored on return to that view.
TEST_F(Views, EachViewKeepsItsOwnFraming) {
  ZoomTo(40.0);
  const float distance3D = Current().Position().Z;
  views.TopViewActionExecute();
  ZoomTo(300.0);
  views.SetCamXScrollBarValue(12.0);
  EXPECT_EQ(Current().Position().X, 12.0f);
  views.ThreeDviewActionExecute();
  EXPECT_NEAR(views.ZoomOut(), 40.0, 1e-4);
  EXPECT_NEAR(Current().Position().Z, distance3D, 1e-4);
  views.TopViewActionExecute();
  EXPECT_NEAR(views.ZoomOut(), 300.0, 1e-3);
  EXPECT_EQ(views.CamXScrollBar().Value, 12.0);
  EXPECT_EQ(views.XNumBox(), 12.0);

  // A pan beyond the next view's range stays with its own camera.
  views.SetCamXScrollBarValue(140.0);
  // The front view's X range is 75 (see the next test), so a pan of 140 does not carry over to the
  // front camera, and the front view shows 0.
  views.FrontViewActionExecute();
  EXPECT_EQ(Current().Position().X, 0.0f);
  EXPECT_EQ(views.CamXScrollBar().Value, 0.0);
  views.TopViewActionExecute();
  EXPECT_EQ(Current().Position().X, 140.0f);
  EXPECT_EQ(views.CamXScrollBar().Value, 140.0);
}

// The X and Y ranges are half the venue's length and width as seen from above (300 x 150 gives 150
// and 75); the side and front views use the full height of 50. The steps scale with the zoom.
TEST_F(Views, ScrollBarsSpanTheVenueAsSeenFromEachView) {
  struct TRange {
    TViewType View;
    double MaxX, MaxY;
  };
  for (const TRange& r : {TRange{TViewType::zeaThreeDView, 150, 75}, TRange{TViewType::zeaTopView, 150, 75},
                          TRange{TViewType::zeaSideView, 150, 50}, TRange{TViewType::zeaFrontView, 75, 50}}) {
    views.SwitchView(r.View);
    EXPECT_EQ(views.CamXScrollBar().Max, r.MaxX) << ViewWord(r.View);
    EXPECT_EQ(views.CamXScrollBar().Min, -r.MaxX) << ViewWord(r.View);
    EXPECT_EQ(views.CamYScrollBar().Max, r.MaxY) << ViewWord(r.View);
    EXPECT_EQ(views.CamYScrollBar().Min, -r.MaxY) << ViewWord(r.View);
    EXPECT_DOUBLE_EQ(views.CamXScrollBar().Step, views.ZoomOut() / 8.0);
    EXPECT_DOUBLE_EQ(views.CamYScrollBar().Step, views.ZoomOut() / 20.33);
  }
  // The last view switched to is the front view, whose Y range is 50, so 500 is clamped to 50.
  views.SetCamYScrollBarValue(500.0);
  EXPECT_EQ(Current().Position().Y, 50.0f);
}

// In the 3D view each arrow turns an orbit dummy by 5 degrees: Left takes Y from 330 to 325, Up
// takes X from 330 to 335. In a flat view the arrows pan by 5 and leave the orbit alone.
TEST_F(Views, ArrowKeysOrbitThe3DViewAndPanTheOthers) {
  views.NudgeViewByArrowKey(TNudgeKey::Left);
  EXPECT_EQ(rig.Cam3DDummyY().RotationAngle().Y, 325.0f);
  views.NudgeViewByArrowKey(TNudgeKey::Up);
  EXPECT_EQ(rig.Cam3DDummyX().RotationAngle().X, 335.0f);
  EXPECT_EQ(views.CamXScrollBar().Value, 0.0);

  views.TopViewActionExecute();
  // Records the orbit before panning, to prove that the top view's arrows do not turn it.
  const TPoint3D orbit{rig.Cam3DDummyX().RotationAngle().X, rig.Cam3DDummyY().RotationAngle().Y, 0};
  views.NudgeViewByArrowKey(TNudgeKey::Left);
  views.NudgeViewByArrowKey(TNudgeKey::Down);
  EXPECT_EQ(views.CamXScrollBar().Value, 5.0);
  EXPECT_EQ(views.CamYScrollBar().Value, -5.0);
  EXPECT_EQ(Current().Position().X, 5.0f);
  EXPECT_EQ(rig.Cam3DDummyX().RotationAngle().X, orbit.X);
  EXPECT_EQ(rig.Cam3DDummyY().RotationAngle().Y, orbit.Y);
}

// Reset frames the venue length: ZoomOut = 300 * 0.496 = 148.8, the pan and the Y orbit return to
// their defaults, and the camera offsets become 0.3 and 0.1.
TEST_F(Views, ResetFramesTheVenueLength) {
  views.SetCamXScrollBarValue(20.0);
  rig.Cam3DDummyY().SetRotationAngleY(10.0f);
  views.ZoomToObjectBClick(nullptr);
  EXPECT_NEAR(views.ZoomOut(), 300 * 0.496, 1e-4);
  EXPECT_NEAR(Distance(), 300 * 0.496 / views.PerspectiveCoeff(), 1e-3);
  EXPECT_EQ(Current().Position().X, 0.0f);
  EXPECT_EQ(views.CamXScrollBar().Value, 0.0);
  EXPECT_EQ(rig.Cam3DDummyY().RotationAngle().Y, 330.0f);
  EXPECT_EQ(views.OffsetCamX(), 0.3);
  EXPECT_EQ(views.OffsetCamY(), 0.1);
}

// With the 3D target at the origin, the box's centre (2, -2, 3) and size 2 give Z = 3 - 2.4 - 8 =
// -7.4, and the zoom is 7.4 times the perspective coefficient; the X orbit is levelled to 0.
TEST_F(Views, ZoomToSelectionFramesTheBounds) {
  const TBoundingBox box{{1, -3, 2}, {3, -1, 4}};  // centre (2, -2, 3), s = 2
  views.ZoomToObjectBClick(&box);
  // 3D view, target at the origin: pan to the centre, Z = c.Z - 1.2 s - 8.
  EXPECT_EQ(Current().Position().X, 2.0f);
  EXPECT_EQ(Current().Position().Y, -2.0f);
  EXPECT_NEAR(Current().Position().Z, 3.0 - 2.4 - 8.0, 1e-4);
  EXPECT_NEAR(views.ZoomOut(), 7.4 * views.PerspectiveCoeff(), 1e-4);
  EXPECT_EQ(rig.Cam3DDummyX().RotationAngle().X, 0.0f);

  views.SideViewActionExecute();
  views.SetCenterOnSelection(true);
  views.ZoomToSelection(box);
  EXPECT_EQ(Current().Position().X, 0.0f);
  // With centring on, the side camera stays at X 0, and its Z uses its own factors: -14 - 4.3 * 2
  // = -22.6.
  EXPECT_NEAR(Current().Position().Z, -14.0 - 4.3 * 2.0, 1e-4);
}

// With centring on, all four target dummies move to the point and the cameras keep X 0; with it
// off, the targets stay at the origin.
TEST_F(Views, CameraTargetMovesEveryCameraDummy) {
  views.SetCenterOnSelection(true);
  views.CenterCamerasOnSelection({1, 2, 3});
  for (TRigCamera c : {TRigCamera::Camera3D, TRigCamera::CameraTop, TRigCamera::CameraSide, TRigCamera::CameraFront}) {
    EXPECT_EQ(rig.TargetDummy(c).Position(), TPoint3D(1, 2, 3));
    EXPECT_EQ(rig.Camera(c).Position().X, 0.0f);
  }
  views.SetCenterOnSelection(false);
  views.CenterCamerasOnSelection({1, 2, 3});
  EXPECT_EQ(rig.TargetDummy(TRigCamera::CameraFront).Position(), TPoint3D());
}

TEST_F(Views, NewVenueSizesResizeGridsTextsAndRanges) {
  // An unchanged length returns false, and it neither renders nor reports a venue.
  EXPECT_FALSE(views.RecalculateVenueLength(300));
  EXPECT_EQ(renders, 0);
  EXPECT_TRUE(venues.empty());

  EXPECT_TRUE(views.RecalculateVenueLength(100));
  EXPECT_EQ(renders, 1);
  EXPECT_EQ(venues.back().Length, 100);
  EXPECT_EQ(grid.Grid3DHoriz().Width(), 100.0f);
  EXPECT_EQ(grid.Grid3DVert().Width(), 1000.0f);
  // One axis number per 10 units plus the zero: 100 / 10 + 1 = 11; likewise 5 for width 40, 3 for
  // height 20 and 201 for 2000.
  EXPECT_EQ(grid.AxisTexts(TVenueAxis::Length).size(), 11u);
  EXPECT_EQ(views.CamXScrollBar().Max, 50.0);
  // The other views' cameras frame the new length; the shown camera keeps
  // its zoom.
  const TCamera& top = rig.Camera(TRigCamera::CameraTop);
  // The top camera frames the new length at 100 * 0.496 / (20 / 45), about 111.6 units.
  EXPECT_NEAR(-top.Position().Z, 100 * 0.496 / (20.0 / 45.0), 1e-3);
  EXPECT_DOUBLE_EQ(views.ZoomOut(), 5.0);

  EXPECT_TRUE(views.RecalculateVenueWidth(40));
  EXPECT_EQ(grid.Grid3DHoriz().Height(), 40.0f);
  EXPECT_EQ(grid.AxisTexts(TVenueAxis::Width).size(), 5u);
  EXPECT_EQ(views.CamYScrollBar().Max, 20.0);

  views.SideViewActionExecute();
  EXPECT_TRUE(views.RecalculateVenueHeight(20));
  EXPECT_EQ(grid.Grid3DVert().Height(), 200.0f);
  EXPECT_EQ(grid.AxisTexts(TVenueAxis::Height).size(), 3u);
  EXPECT_EQ(views.CamYScrollBar().Max, 20.0);
  // Only the length change rendered; the width and height changes left the count at one.
  EXPECT_EQ(renders, 1);

  // Sizes beyond the venue limits (a hand-edited settings file) are clamped.
  EXPECT_TRUE(views.RecalculateVenueLength(1'000'000'000));
  EXPECT_EQ(views.Venue().Length, 2000);
  EXPECT_EQ(grid.AxisTexts(TVenueAxis::Length).size(), 201u);
  // 5000 clamps to the 2000 already set, so nothing changes and false is returned.
  EXPECT_FALSE(views.RecalculateVenueLength(5000));
  EXPECT_TRUE(views.RecalculateVenueWidth(-3));
  EXPECT_EQ(views.Venue().Width, 2);
  EXPECT_EQ(grid.Grid3DHoriz().Height(), 2.0f);
}

// In each flat view, exactly two axis dummies are visible. Their second number must face along the
// camera's negative local Z and keep its local negative Y aligned with the camera's, so it reads
// upright.
TEST_F(Views, NumbersFaceTheCameraUprightInTheFlatViews) {
  for (TViewType view : {TViewType::zeaTopView, TViewType::zeaSideView, TViewType::zeaFrontView}) {
    views.SwitchView(view);
    const TCamera& camera = Current();
    const TPoint3D towardsCamera = -camera.LocalToAbsoluteDirection(TVector3D(0, 0, 1, 0)).ToPoint3D();
    const TPoint3D cameraUp = camera.LocalToAbsoluteDirection(TVector3D(0, -1, 0, 0)).ToPoint3D();
    int checked = 0;
    for (TVenueAxis axis : {TVenueAxis::Length, TVenueAxis::Width, TVenueAxis::Height}) {
      if (!grid.AxisDummy(axis).Visible()) continue;
      const TText3D& number = *grid.AxisTexts(axis)[1];
      const TPoint3D facing = number.LocalToAbsoluteDirection(TVector3D(0, 0, -1, 0)).ToPoint3D().Normalize();
      const TPoint3D up = number.LocalToAbsoluteDirection(TVector3D(0, -1, 0, 0)).ToPoint3D().Normalize();
      SCOPED_TRACE(std::string(ViewWord(view)) + " axis " + std::to_string(static_cast<int>(axis)));
      EXPECT_NEAR(facing.X, towardsCamera.X, 1e-5f);
      EXPECT_NEAR(facing.Y, towardsCamera.Y, 1e-5f);
      EXPECT_NEAR(facing.Z, towardsCamera.Z, 1e-5f);
      EXPECT_NEAR(up.X, cameraUp.X, 1e-5f);
      EXPECT_NEAR(up.Y, cameraUp.Y, 1e-5f);
      EXPECT_NEAR(up.Z, cameraUp.Z, 1e-5f);
      ++checked;
    }
    EXPECT_EQ(checked, 2) << ViewWord(view);
  }
}

}  // namespace
}  // namespace lumira
