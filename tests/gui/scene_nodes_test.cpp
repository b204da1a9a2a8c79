// The viewport's own scene nodes and the projection, without drawing.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "scene/camera.h"
#include "scene/grid3d.h"
#include "scene/light.h"
#include "viewport/qt_text_rasterizer.h"
#include "scene/text3d.h"
#include "scene/view_projection.h"
#include "platform/scene3d/dummy.h"
#include "platform/service_registry.h"

namespace lumira {
namespace {

void ExpectNear(const TPoint3D& a, const TPoint3D& b, float tolerance = 1e-4f) {
  EXPECT_NEAR(a.X, b.X, tolerance);
  EXPECT_NEAR(a.Y, b.Y, tolerance);
  EXPECT_NEAR(a.Z, b.Z, tolerance);
}

TEST(GridLineCoordinates, SymmetricMultiplesAndRefusedSteps) {
  EXPECT_EQ(GridLineCoordinates(2.0f, 1.0f, 100), (std::vector<float>{-2, -1, 0, 1, 2}));
  EXPECT_EQ(GridLineCoordinates(2.5f, 2.0f, 100), (std::vector<float>{-2, 0, 2}));
  EXPECT_TRUE(GridLineCoordinates(2.0f, 0.0f, 100).empty());
  EXPECT_TRUE(GridLineCoordinates(2.0f, -1.0f, 100).empty());
  EXPECT_TRUE(GridLineCoordinates(2.0f, NAN, 100).empty());
  EXPECT_TRUE(GridLineCoordinates(1000.0f, 0.001f, 10000).empty());  // far too many lines
}

TEST(Grid3D, DrawsFineLinesAtHalfAlphaThenTheMarks) {
  TGrid3D grid;
  grid.SetWidth(4.0f);
  grid.SetHeight(2.0f);
  grid.SetFrequency(1.0f);
  grid.SetMarks(2.0f);
  grid.SetLineColor(0xBB737383u);
  TRecordingContext context;
  grid.Render(context);
  // Fine lines: x = -1, 1 and y = -1, 1... y only reaches +-1, which are
  // not multiples of 2, so they are fine; marks: x = -2, 0, 2 and y = 0.
  int fine = 0, marks = 0;
  for (const auto& call : context.Calls) {
    ASSERT_EQ(call.Kind, TRecordingContext::TCallKind::Line);
    if (call.Color == 0xBB737383u) ++marks;
    if (call.Color == 0x5D737383u) ++fine;
  }
  EXPECT_EQ(fine, 4);
  EXPECT_EQ(marks, 4);
  EXPECT_EQ(context.Calls.back().Start, TPoint3D(-2.0f, 0.0f, 0.0f));
  EXPECT_EQ(context.Calls.back().End, TPoint3D(2.0f, 0.0f, 0.0f));
}

TEST(Grid3D, IsPickedOnItsWholeRectangleEvenWhenFaint) {
  TDummy root;
  auto* grid = root.AddObject(std::make_unique<TGrid3D>());
  grid->SetWidth(10.0f);
  grid->SetHeight(10.0f);
  grid->SetOpacity(0.01f);
  grid->SetRotationAngleX(270.0f);  // the floor
  TPoint3D hit;
  EXPECT_EQ(PickObject(root, {0.3f, -5.0f, 0.7f}, {0.0f, 1.0f, 0.0f}, &hit), grid);
  ExpectNear(hit, {0.3f, 0.0f, 0.7f});
  EXPECT_EQ(PickObject(root, {6.0f, -5.0f, 0.0f}, {0.0f, 1.0f, 0.0f}), nullptr);
}

TEST(Camera, AngleOfViewIsClampedAndCamerasAreNeverPicked) {
  TCamera camera;
  camera.SetAngleOfView(0.0f);
  EXPECT_EQ(camera.AngleOfView(), TCamera::kMinAngleOfView);
  camera.SetAngleOfView(500.0f);
  EXPECT_EQ(camera.AngleOfView(), TCamera::kMaxAngleOfView);
  TPoint3D hit;
  EXPECT_EQ(PickObject(camera, {0, 0, -5}, {0, 0, 1}, &hit), nullptr);
}

TEST(Light, ADirectionalLightShinesAlongItsTurnedZAxis) {
  TCamera camera;
  auto* light = camera.AddObject(std::make_unique<TLight>());
  ExpectNear(light->AbsoluteDirection(), {0, 0, 1});
  camera.SetRotationAngleY(90.0f);
  ExpectNear(light->AbsoluteDirection(), {1, 0, 0});
}

// Camera at (0, 0, -10) looking at the origin; 45 degrees.
class Projection : public ::testing::Test {
protected:
  Projection() { camera.SetPosition({0.0f, 0.0f, -10.0f}); }
  TCamera camera;
};

TEST_F(Projection, TheTargetIsInTheMiddleAndUpIsUp) {
  const TViewProjection view(camera, 200, 100);
  ExpectNear(view.WorldToScreen({0, 0, 0}), {100.0f, 50.0f, 10.0f});
  // Height is negative Y: a point above the target shows above the middle.
  EXPECT_LT(view.WorldToScreen({0, -1, 0}).Y, 50.0f);
  EXPECT_GT(view.WorldToScreen({1, 0, 0}).X, 100.0f);
  // The vertical angle spans the window's height.
  const float edge = static_cast<float>(10.0 * std::tan(22.5 * M_PI / 180.0));
  EXPECT_NEAR(view.WorldToScreen({0, edge, 0}).Y, 100.0f, 1e-3f);
  EXPECT_LE(view.WorldToScreen({0, 0, -20}).Z, 0.0f);  // behind the eye
}

TEST_F(Projection, RaysFromWindowPointsPassThroughTheProjectedPoints) {
  TDummy orbit;
  orbit.SetRotationAngle({330.0f, 330.0f, 0.0f});
  auto* cam = orbit.AddObject(std::make_unique<TCamera>());
  cam->SetPosition({0.5f, 0.0f, -30.0f});
  cam->SetAngleOfView(30.0f);
  const TViewProjection view(*cam, 640, 480);
  for (const TPoint3D p : {TPoint3D(1, -2, 3), TPoint3D(-4, 0, 0), TPoint3D(0, -1, -2)}) {
    const TPoint3D screen = view.WorldToScreen(p);
    TPoint3D pos, dir;
    view.ScreenToRay(screen.X, screen.Y, pos, dir);
    ExpectNear(pos, cam->AbsolutePosition());
    EXPECT_NEAR(dir.Length(), 1.0f, 1e-5f);
    const TPoint3D along = pos + dir * (p - pos).Length();
    ExpectNear(along, p, 1e-3f);
  }
}

TEST_F(Projection, ACameraZoomedPastItsTargetTurnsRoundAndStillSeesIt) {
  // A zoom figure past zero puts the camera beyond its target: it faces
  // the target from there, so the scene stays in view.
  camera.SetPosition({0.0f, 0.0f, 10.0f});
  const TViewProjection view(camera, 200, 100);
  ExpectNear(view.WorldToScreen({0, 0, 0}), {100.0f, 50.0f, 10.0f});
  EXPECT_LT(view.WorldToScreen({0, -1, 0}).Y, 50.0f);  // still upright
  TPoint3D pos, dir;
  view.ScreenToRay(100.0f, 50.0f, pos, dir);
  ExpectNear(dir, {0, 0, -1});
  EXPECT_NEAR(view.PixelsPerUnit({0, 0, 0}), 50.0f / std::tan(22.5 * M_PI / 180.0) / 10.0f, 1e-3f);
}

TEST(Text3D, DrawsItsTextIntoATextureOfResolutionPixelsPerUnit) {
  const ScopedService<ITextRasterizer> text(std::make_shared<TQtTextRasterizer>());
  TText3D label;
  label.SetWidth(0.55f);
  label.SetHeight(0.15f);
  label.SetResolution(800.0f);
  label.SetFontSize(50.0f);
  label.SetColor(TAlphaColors::White);
  label.SetText("100");
  label.UpdateTexture();
  const TBitmap& texture = label.Texture();
  ASSERT_EQ(texture.Width(), 440);
  ASSERT_EQ(texture.Height(), 120);
  int inked = 0;
  for (TAlphaColor c : texture.Pixels()) inked += AlphaOf(c) > 128 ? 1 : 0;
  EXPECT_GT(inked, 100);
  EXPECT_EQ(AlphaOf(texture.Pixel(0, 0)), 0);  // transparent around the text

  // The texture follows the text; the quad is drawn with it.
  label.SetText("");
  TRecordingContext context;
  label.Render(context);
  int inkedAfter = 0;
  for (TAlphaColor c : label.Texture().Pixels()) inkedAfter += AlphaOf(c) > 128 ? 1 : 0;
  EXPECT_EQ(inkedAfter, 0);
  ASSERT_EQ(context.Calls.size(), 1u);
  EXPECT_EQ(context.Calls[0].IndexCount, 6u);
}

// A context that reports a screen scale, as a viewport does.
class TScaledContext : public TRecordingContext {
public:
  explicit TScaledContext(float pixelsPerUnit) : pixelsPerUnit_(pixelsPerUnit) {}
  float PixelsPerUnit(const TPoint3D&) const override { return pixelsPerUnit_; }

private:
  float pixelsPerUnit_;
};

// Rows of the texture holding ink.
int InkRows(const TBitmap& texture) {
  int rows = 0;
  for (int y = 0; y < texture.Height(); ++y) {
    bool inked = false;
    for (int x = 0; x < texture.Width() && !inked; ++x) inked = AlphaOf(texture.Pixel(x, y)) > 128;
    rows += inked ? 1 : 0;
  }
  return rows;
}

TEST(Text3D, RasterisesForTheSizeItIsDrawnAt) {
  const ScopedService<ITextRasterizer> text(std::make_shared<TQtTextRasterizer>());
  TText3D label;
  label.SetWidth(0.55f);
  label.SetHeight(0.15f);
  label.SetResolution(800.0f);
  label.SetText("150");
  label.SetScale({10.0f, 10.0f, 10.0f});
  // Drawn 1.5 units x 10 x 8 pixels = 12 pixels high: a texture of twice
  // that, not the layout's 120 rows.
  TScaledContext far(8.0f);
  label.Render(far);
  EXPECT_EQ(label.Texture().Height(), 24);
  EXPECT_FLOAT_EQ(label.RasterResolution(), 160.0f);
  // A small change keeps the texture; a large one draws it again.
  TScaledContext near(9.0f);
  label.Render(near);
  EXPECT_EQ(label.Texture().Height(), 24);
  TScaledContext closer(40.0f);
  label.Render(closer);
  EXPECT_EQ(label.Texture().Height(), 120);
}

TEST(Text3D, AFittedLineFillsItsLayer) {
  const ScopedService<ITextRasterizer> text(std::make_shared<TQtTextRasterizer>());
  TText3D label;
  label.SetWidth(0.55f);
  label.SetHeight(0.15f);
  label.SetResolution(800.0f);
  label.SetText("-150");
  label.UpdateTexture();
  const int plain = InkRows(label.Texture());
  label.SetStyle({"Arial", 50.0f, TAlphaColors::White, true});
  label.UpdateTexture();
  const int fitted = InkRows(label.Texture());
  EXPECT_LT(plain, 60);  // the font's own 50 pixels in a layer of 120
  EXPECT_GT(fitted, 95);
  EXPECT_LE(fitted, 120);
}

TEST(Text3D, WithoutARasterizerTheLayerStaysEmpty) {
  TText3D label;
  label.SetText("0");
  TRecordingContext context;
  label.Render(context);
  EXPECT_TRUE(label.Texture().IsEmpty());
  EXPECT_TRUE(context.Calls.empty());
}

}  // namespace
}  // namespace lumira
