#include "viewport/viewport3d.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QCoreApplication>
#include <QImage>
#include <QThreadPool>
#include <QWidget>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

#include "support_qt/qt_test_environment.h"
#include "scene/grid3d.h"
#include "scene/light.h"
#include "viewport/qt_text_rasterizer.h"
#include "scene/text3d.h"
#include "scene/view_projection.h"
#include "scene/ze_rectangle3d.h"
#include "platform/scene3d/custom_mesh.h"
#include "platform/scene3d/dummy.h"
#include "platform/scene3d/material.h"
#include "platform/service_registry.h"

namespace lumira {
namespace {

constexpr TAlphaColor kBackground = 0xFF0000FFu;  // blue
constexpr int kSize = 64;
constexpr int kMiddle = kSize / 2;

// A mesh that lies on a surface, as a zone on the floor does.
class TSurfaceMesh final : public TCustomMesh {
public:
  using TCustomMesh::TCustomMesh;

protected:
  void DoRender(TRenderContext& context) override {
    context.SetDepthLayer(TDepthLayer::Surface);
    TCustomMesh::DoRender(context);
  }
};

// A square of side 2 in the XY plane at depth z, facing the camera (-Z),
// made of `cells` by `cells` quads.
template <class Mesh = TCustomMesh>
std::unique_ptr<Mesh> MakeSquare(TMaterialSource* material, float z = 0.0f, int cells = 1) {
  auto mesh = std::make_unique<Mesh>(nullptr, TMeshDataMode::RawLocal);
  TMeshData& data = mesh->Data();
  const auto side = static_cast<std::size_t>(cells + 1);
  EXPECT_TRUE(data.SetVertexCount(side * side));
  EXPECT_TRUE(data.SetIndexCount(static_cast<std::size_t>(6 * cells * cells)));
  const TPoint3D n(0, 0, -1);
  for (std::size_t row = 0; row < side; ++row) {
    for (std::size_t col = 0; col < side; ++col) {
      const float u = static_cast<float>(col) / static_cast<float>(cells);
      const float v = static_cast<float>(row) / static_cast<float>(cells);
      data.SetVertex(row * side + col, {{2 * u - 1, 2 * v - 1, z}, n, {u, v}});
    }
  }
  std::size_t at = 0;
  for (std::size_t row = 0; row < side - 1; ++row) {
    for (std::size_t col = 0; col < side - 1; ++col) {
      const auto corner = static_cast<uint32_t>(row * side + col);
      const auto above = static_cast<uint32_t>(corner + side);
      for (const uint32_t index : {corner, corner + 1, above + 1, corner, above + 1, above}) data.SetIndex(at++, index);
    }
  }
  mesh->SetMaterialSource(material);
  return mesh;
}

void ExpectColor(const QImage& image, int x, int y, QColor expected, int tolerance = 2) {
  ASSERT_FALSE(image.isNull());
  const QColor c = image.pixelColor(x, y);
  EXPECT_NEAR(c.red(), expected.red(), tolerance) << "at " << x << "," << y;
  EXPECT_NEAR(c.green(), expected.green(), tolerance) << "at " << x << "," << y;
  EXPECT_NEAR(c.blue(), expected.blue(), tolerance) << "at " << x << "," << y;
}

// A viewport with a camera 10 units in front of the origin, on blue.
class Viewport : public ::testing::Test {
protected:
  Viewport() {
    viewport.resize(kSize, kSize);
    viewport.SetColor(kBackground);
    camera = viewport.Root().AddObject(std::make_unique<TCamera>());
    camera->SetPosition({0.0f, 0.0f, -10.0f});
    viewport.SetCamera(camera);
  }
  QImage Picture() { return viewport.RenderCameraToImage(*camera, kSize, kSize); }
  // Only the camera left.
  void EmptyScene() {
    viewport.Root().DeleteChildren();
    camera = viewport.Root().AddObject(std::make_unique<TCamera>());
    camera->SetPosition({0.0f, 0.0f, -10.0f});
  }

  TColorMaterialSource red{0xFFFF0000u};
  TViewport3D viewport;
  TCamera* camera = nullptr;
};

TEST_F(Viewport, DrawsAColouredMeshOnTheBackground) {
  viewport.Root().AddObject(MakeSquare(&red));
  const QImage image = Picture();
  ASSERT_EQ(image.size(), QSize(kSize, kSize));
  ExpectColor(image, kMiddle, kMiddle, Qt::red, 0);
  ExpectColor(image, 2, 2, Qt::blue, 0);
  ExpectColor(image, kSize - 3, kSize - 3, Qt::blue, 0);
}

// The view on screen is drawn off screen and shown when the rasterizer is
// done: the changes of one pass of the event loop make one frame, and a
// change made while a frame is in flight still reaches the screen.
TEST_F(Viewport, TheShownViewportShowsEachChangeOfTheScene) {
  TCustomMesh* square = viewport.Root().AddObject(MakeSquare(&red));
  int frames = 0;
  const TSubscription counting = viewport.FrameShown().Subscribe([&] { ++frames; });
  // The middle and a corner of what the view shows.
  const auto shown = [&] {
    const QImage image = viewport.grab().toImage();
    return std::pair(image.pixelColor(image.width() / 2, image.height() / 2), image.pixelColor(1, 1));
  };
  viewport.show();
  ASSERT_TRUE(test::PumpUntil([&] { return frames > 0; }));
  EXPECT_EQ(shown(), std::pair(QColor(Qt::red), QColor(Qt::blue)));

  frames = 0;
  square->SetVisible(false);
  square->SetPosition({0.5f, 0.0f, 0.0f});
  viewport.SetColor(0xFF00FF00u);
  ASSERT_TRUE(test::PumpUntil([&] { return frames > 0; }));
  EXPECT_EQ(shown(), std::pair(QColor(Qt::green), QColor(Qt::green)));
  test::PumpUntil([] { return false; }, 50);
  EXPECT_EQ(frames, 1);

  // A change right after the frame began, and one while it is in flight.
  square->SetVisible(true);
  QCoreApplication::processEvents();
  viewport.SetColor(kBackground);
  EXPECT_TRUE(test::PumpUntil([&] { return shown() == std::pair(QColor(Qt::red), QColor(Qt::blue)); }));

  // Screenshots show the scene as it is now, at the view's size.
  square->SetVisible(false);
  const QImage shot = viewport.MakeScreenshot();
  ASSERT_EQ(shot.size(), QSize(kSize, kSize) * viewport.devicePixelRatio());
  ExpectColor(shot, shot.width() / 2, shot.height() / 2, Qt::blue, 0);
}

// Frames on screen and pictures taken are one drawing: a scene without
// symmetry shows the same, pixel for pixel, the right way up in both; the
// warm-up drawn after the first frame changes nothing shown. A frame still
// being read when the view goes is waited for a while (see
// AViewThatGoesDuringALongFrameLeavesItAndTheNextViewDraws).
TEST_F(Viewport, TheShownFrameIsThePictureOfTheView) {
  TCustomMesh* square = viewport.Root().AddObject(MakeSquare(&red));
  square->SetPosition({-3.0f, -2.0f, 0.0f});
  int frames = 0;
  const TSubscription counting = viewport.FrameShown().Subscribe([&] { ++frames; });
  viewport.show();
  ASSERT_TRUE(test::PumpUntil([&] { return frames > 0; }));
  const auto shownNow = [&] { return viewport.grab().toImage().convertToFormat(QImage::Format_RGB32); };
  const QImage shown = shownNow();
  const QImage picture = Picture().convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(shown.size(), picture.size());
  EXPECT_EQ(shown, picture);
  test::PumpUntil([] { return false; }, 300);
  EXPECT_EQ(frames, 1);
  EXPECT_EQ(shownNow(), picture);
  EXPECT_NE(picture, picture.mirrored(false, true));
  EXPECT_NE(picture, picture.mirrored(true, false));
  // Where the square's corners project.
  const TPoint3D topLeft = viewport.WorldToScreen({-3.8f, -2.8f, 0.0f});
  ExpectColor(picture, static_cast<int>(topLeft.X), static_cast<int>(topLeft.Y), Qt::red, 0);
  square->SetPosition({0.0f, 0.0f, 0.0f});
  QCoreApplication::processEvents();
}

// The warm-up reads its pictures back at once, which would wait for the
// frame being rasterized (one rasterizer serves every context in turn):
// its steps are drawn between frames. While each frame shown is followed
// by another it still ends, and every frame is shown as drawn.
TEST_F(Viewport, TheWarmUpGoesOnBetweenFramesThatFollowEachOther) {
  TCustomMesh* square = viewport.Root().AddObject(MakeSquare(&red));
  constexpr int kFrames = 12;
  int frames = 0;
  const TSubscription goingOn = viewport.FrameShown().Subscribe([&] {
    if (++frames >= kFrames) return;
    square->SetPosition({frames % 2 == 0 ? 0.0f : 5.0f, 0.0f, 0.0f});
  });
  viewport.show();
  ASSERT_TRUE(test::PumpUntil([&] { return frames >= kFrames && viewport.WarmedUp(); }, 20000));
  test::PumpUntil([] { return false; }, 100);
  EXPECT_EQ(frames, kFrames);
  // The last frame asked for: the square moved back to the middle.
  ExpectColor(viewport.grab().toImage(), kMiddle, kMiddle, (kFrames - 1) % 2 == 0 ? Qt::red : Qt::blue, 0);
}

// A view that goes while the rasterizer is busy with a frame of thousands
// of overlapping see-through squares gives the frame a short while, then
// leaves it, its context with it, rather than wait for it; views made
// after it draw as before.
TEST_F(Viewport, AViewThatGoesDuringALongFrameLeavesItAndTheNextViewDraws) {
  TColorMaterialSource seeThrough(0x80FF0000u);
  {
    TViewport3D busy;
    busy.resize(400, 400);
    TCamera* near = busy.Root().AddObject(std::make_unique<TCamera>());
    near->SetPosition({0.0f, 0.0f, -2.0f});
    busy.SetCamera(near);
    for (int i = 0; i < 3000; ++i) busy.Root().AddObject(MakeSquare(&seeThrough, 0.0001f * static_cast<float>(i)));
    busy.show();
    ASSERT_TRUE(test::PumpUntil([&] { return busy.FramesBegun() > 0; }));
  }
  viewport.Root().AddObject(MakeSquare(&red));
  int frames = 0;
  const TSubscription counting = viewport.FrameShown().Subscribe([&] { ++frames; });
  viewport.show();
  ASSERT_TRUE(test::PumpUntil([&] { return frames > 0; }, 60000));
  ExpectColor(viewport.grab().toImage(), kMiddle, kMiddle, Qt::red, 0);
  ExpectColor(Picture(), kMiddle, kMiddle, Qt::red, 0);
}

// Holds every thread of Qt's global pool until released, or until a
// deadline far past any painting, so that a painting that waits for the
// pool ends and says so.
class TPoolHold {
public:
  TPoolHold() : threads_(QThreadPool::globalInstance()->maxThreadCount()) {
    for (int i = 0; i < threads_; ++i) {
      QThreadPool::globalInstance()->start([this] {
        std::unique_lock lock(mutex_);
        ++held_;
        changed_.notify_all();
        changed_.wait(lock, [this] { return released_; });
      });
    }
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return held_ == threads_; });
    deadline_ = std::thread([this] {
      std::unique_lock lock(mutex_);
      if (changed_.wait_for(lock, std::chrono::seconds(20), [this] { return released_; })) return;
      releasedByDeadline_ = released_ = true;
      changed_.notify_all();
    });
  }
  ~TPoolHold() {
    Release();
    deadline_.join();
    QThreadPool::globalInstance()->waitForDone();
  }
  // False when the deadline released the pool first.
  bool Release() {
    std::lock_guard lock(mutex_);
    released_ = true;
    changed_.notify_all();
    return !releasedByDeadline_;
  }

private:
  const int threads_;
  std::mutex mutex_;
  std::condition_variable changed_;
  int held_ = 0;
  bool released_ = false;
  bool releasedByDeadline_ = false;
  std::thread deadline_;
};

// A window over the view leaves a region of several rects to paint; the
// frame is painted there without Qt's thread pool, which the interface
// thread would wait for.
TEST_F(Viewport, AFrameAroundAWindowOverTheViewIsPaintedWithoutQtsThreadPool) {
  viewport.resize(240, 240);
  QWidget over(&viewport);
  over.setGeometry(60, 60, 100, 100);
  over.setAttribute(Qt::WA_OpaquePaintEvent);
  int frames = 0;
  const TSubscription counting = viewport.FrameShown().Subscribe([&] { ++frames; });
  viewport.show();
  ASSERT_TRUE(test::PumpUntil([&] { return frames > 0; }));
  TPoolHold hold;
  static_cast<QWidget&>(viewport).repaint();  // the frame shown, painted again
  EXPECT_TRUE(hold.Release()) << "the frame waited for Qt's thread pool";
}

TEST_F(Viewport, PickRaysHitTheMeshUnderThePointOnly) {
  TCustomMesh* square = viewport.Root().AddObject(MakeSquare(&red));
  TPoint3D hit;
  EXPECT_EQ(viewport.ObjectAtPoint({kMiddle, kMiddle}, &hit), square);
  EXPECT_NEAR(hit.X, 0.0f, 1e-4f);
  EXPECT_NEAR(hit.Y, 0.0f, 1e-4f);
  EXPECT_NEAR(hit.Z, 0.0f, 1e-4f);
  EXPECT_EQ(viewport.ObjectAtPoint({2, 2}), nullptr);
  // The projection that picks is the one that draws: the corner of the
  // square projects onto the last red pixels.
  const TPoint3D corner = viewport.WorldToScreen({1.0f, 1.0f, 0.0f});
  const QImage image = Picture();
  ExpectColor(image, static_cast<int>(corner.X) - 1, static_cast<int>(corner.Y) - 1, Qt::red, 0);
  ExpectColor(image, static_cast<int>(corner.X) + 1, static_cast<int>(corner.Y) + 1, Qt::blue, 0);
}

TEST_F(Viewport, ACameraUnderATurnedDummyLooksAlongTheTurnedAxis) {
  auto* orbit = viewport.Root().AddObject(std::make_unique<TDummy>());
  orbit->SetRotationAngleY(90.0f);  // the camera now looks along +X from (-10, 0, 0)
  auto* side = orbit->AddObject(std::make_unique<TCamera>());
  side->SetPosition({0.0f, 0.0f, -10.0f});
  side->SetAngleOfView(20.0f);
  // A square facing -X at the origin.
  auto* square = viewport.Root().AddObject(MakeSquare(&red));
  square->SetRotationAngleY(90.0f);
  viewport.SetCamera(side);
  EXPECT_EQ(viewport.ObjectAtPoint({kMiddle, kMiddle}), square);
  const QImage image = viewport.RenderCameraToImage(*side, kSize, kSize);
  ExpectColor(image, kMiddle, kMiddle, Qt::red, 0);
  // The square (side 2 at distance 10) spans 2 / (2 * 10 * tan 10 deg) of
  // the height: about 0.57, so x = 8 is outside it.
  ExpectColor(image, 8, kMiddle, Qt::blue, 0);
  // The front camera sees the square edge on: nothing.
  ExpectColor(Picture(), kMiddle, kMiddle, Qt::blue, 0);
}

// Opaque things are drawn nearest first: what shows must not depend on it.
TEST_F(Viewport, NearerOpaqueObjectsHideFartherOnesWhateverTheTreeOrder) {
  TColorMaterialSource green(0xFF00FF00u);
  for (const bool nearFirst : {true, false}) {
    EmptyScene();
    if (nearFirst) viewport.Root().AddObject(MakeSquare(&green, -1.0f));
    viewport.Root().AddObject(MakeSquare(&red, 0.0f));
    if (!nearFirst) viewport.Root().AddObject(MakeSquare(&green, -1.0f));
    ExpectColor(Picture(), kMiddle, kMiddle, Qt::green, 0);
  }
}

// As a zone's map over its floor face: the later in the tree shows.
TEST_F(Viewport, OfCoplanarOpaqueObjectsTheLaterInTheTreeShows) {
  TColorMaterialSource green(0xFF00FF00u);
  for (const bool greenLast : {true, false}) {
    EmptyScene();
    // A nearer square beside them, so that there is an order to make.
    viewport.Root().AddObject(MakeSquare(&red, -1.0f))->SetPosition({5.0f, 0.0f, 0.0f});
    viewport.Root().AddObject(MakeSquare(greenLast ? &red : &green));
    viewport.Root().AddObject(MakeSquare(greenLast ? &green : &red));
    ExpectColor(Picture(), kMiddle, kMiddle, greenLast ? Qt::green : Qt::red, 0);
  }
}

// Hundreds of small meshes of three looks, each with its own matrix and
// depth, their looks alternating in the order of drawing, and a mesh too
// large to be merged among them: each shows its colour in its place.
TEST_F(Viewport, ManyMeshesOfAlternatingLooksShowEachItsColourInItsPlace) {
  TColorMaterialSource green(0xFF00FF00u);
  TColorMaterialSource white(0xFFFFFFFFu);
  TColorMaterialSource yellow(0xFFFFFF00u);
  const std::pair<TColorMaterialSource*, QColor> looks[] = {{&red, Qt::red}, {&green, Qt::green}, {&white, Qt::white}};
  constexpr int kAcross = 15;
  constexpr int kLarge = kAcross * kAcross / 2;
  constexpr int kPicture = 240;
  std::vector<std::pair<TPoint3D, QColor>> placed;
  for (int i = 0; i < kAcross * kAcross; ++i) {
    const float x = -3.0f + 6.0f * static_cast<float>(i % kAcross) / (kAcross - 1);
    const float y = -3.0f + 6.0f * static_cast<float>(i / kAcross) / (kAcross - 1);
    const TPoint3D centre(x, y, 0.001f * static_cast<float>(i));
    const bool large = i == kLarge;
    const auto& [material, colour] = looks[i % 3];
    auto square = MakeSquare(large ? &yellow : material, 0.0f, large ? 20 : 1);
    square->SetPosition(centre);
    square->SetScale({0.1f, 0.1f, 1.0f});
    viewport.Root().AddObject(std::move(square));
    placed.emplace_back(centre, large ? QColor(Qt::yellow) : colour);
  }
  const QImage image = viewport.RenderCameraToImage(*camera, kPicture, kPicture);
  const TViewProjection view(*camera, kPicture, kPicture);
  for (const auto& [centre, colour] : placed) {
    const TPoint3D at = view.WorldToScreen(centre);
    ExpectColor(image, static_cast<int>(at.X), static_cast<int>(at.Y), colour, 0);
  }
}

TEST_F(Viewport, TransparentObjectsAreDrawnAfterOpaqueOnes) {
  TColorMaterialSource green(0xFF00FF00u);
  // The see-through square comes first in the tree and nearer the camera.
  TCustomMesh* glass = viewport.Root().AddObject(MakeSquare(&green, -1.0f));
  glass->SetOpacity(0.5f);
  viewport.Root().AddObject(MakeSquare(&red, 0.0f));
  ExpectColor(Picture(), kMiddle, kMiddle, QColor(127, 128, 0), 3);
}

TEST_F(Viewport, TexturesAreUploadedAgainWhenTheirBitmapChanges) {
  TTextureMaterialSource texture;
  TBitmap yellow(2, 2);
  yellow.Clear(0xFFFFFF00u);
  texture.SetTexture(yellow);
  viewport.Root().AddObject(MakeSquare(&texture));
  ExpectColor(Picture(), kMiddle, kMiddle, Qt::yellow, 0);
  texture.TextureForWrite().Clear(0xFF00FFFFu);
  ExpectColor(Picture(), kMiddle, kMiddle, Qt::cyan, 0);
  ExpectColor(Picture(), 2, 2, Qt::blue, 0);
}

// Materials of the same small picture draw with one texture; a change of
// one of them is its own, never its twins'.
TEST_F(Viewport, MaterialsOfTheSamePictureEachShowTheirOwnAfterAChange) {
  TBitmap yellow(1, 1);
  yellow.Clear(0xFFFFFF00u);
  TTextureMaterialSource left, right;
  left.SetTexture(yellow);
  right.SetTexture(yellow);
  TCustomMesh* leftSquare = viewport.Root().AddObject(MakeSquare(&left));
  leftSquare->SetPosition({-1.1f, 0.0f, 0.0f});
  TCustomMesh* rightSquare = viewport.Root().AddObject(MakeSquare(&right));
  rightSquare->SetPosition({1.1f, 0.0f, 0.0f});
  const auto expect = [this](QColor leftColour, QColor rightColour) {
    const QImage image = Picture();
    const TPoint3D l = viewport.WorldToScreen({-1.1f, 0.0f, 0.0f});
    const TPoint3D r = viewport.WorldToScreen({1.1f, 0.0f, 0.0f});
    ExpectColor(image, static_cast<int>(l.X), static_cast<int>(l.Y), leftColour, 0);
    ExpectColor(image, static_cast<int>(r.X), static_cast<int>(r.Y), rightColour, 0);
  };
  expect(Qt::yellow, Qt::yellow);
  left.TextureForWrite().Clear(0xFF00FFFFu);
  expect(Qt::cyan, Qt::yellow);
  right.TextureForWrite().Clear(0xFF00FFFFu);
  left.TextureForWrite().Clear(0xFFFFFF00u);
  expect(Qt::yellow, Qt::cyan);
}

TEST_F(Viewport, ATextureShowsItsPixelsInPlace) {
  TTextureMaterialSource texture;
  TBitmap quarters(2, 2);
  quarters.SetPixel(0, 0, 0xFFFF0000u);  // top left
  quarters.SetPixel(1, 0, 0xFF00FF00u);
  quarters.SetPixel(0, 1, 0xFFFFFFFFu);
  quarters.SetPixel(1, 1, 0xFF000000u);
  texture.SetTexture(quarters);
  viewport.Root().AddObject(MakeSquare(&texture));
  const QImage image = Picture();
  const TPoint3D topLeft = viewport.WorldToScreen({-0.6f, -0.6f, 0.0f});
  const TPoint3D bottomRight = viewport.WorldToScreen({0.6f, 0.6f, 0.0f});
  ExpectColor(image, static_cast<int>(topLeft.X), static_cast<int>(topLeft.Y), Qt::red, 8);
  ExpectColor(image, static_cast<int>(bottomRight.X), static_cast<int>(bottomRight.Y), Qt::black, 8);
}

TEST_F(Viewport, LitMaterialsFollowTheLightsAttachedToTheCamera) {
  TLightMaterialSource grey;
  grey.SetDiffuse(0xFF808080u);
  grey.SetAmbient(0xFF000000u);
  grey.SetSpecular(0xFF000000u);
  viewport.Root().AddObject(MakeSquare(&grey));
  // No light: the plain diffuse colour.
  ExpectColor(Picture(), kMiddle, kMiddle, QColor(128, 128, 128), 2);
  // A directional light from the camera, turned 60 degrees: half the light.
  auto* light = camera->AddObject(std::make_unique<TLight>());
  light->SetRotationAngleY(60.0f);
  ExpectColor(Picture(), kMiddle, kMiddle, QColor(64, 64, 64), 3);
  // A point light at the eye lights the middle head on.
  light->SetLightType(TLightType::Point);
  ExpectColor(Picture(), kMiddle, kMiddle, QColor(128, 128, 128), 3);
  light->SetEnabled(false);
  ExpectColor(Picture(), kMiddle, kMiddle, QColor(128, 128, 128), 2);
  // A spot light at the eye lights inside its cone only.
  auto* spot = camera->AddObject(std::make_unique<TLight>(nullptr, TLightType::Spot));
  spot->SetSpotCutOff(4.0f);  // 0.7 units wide at the square, 10 units away
  spot->SetSpotExponent(0.0f);
  const QImage image = Picture();
  for (const auto& [at, colour] : {std::pair(TPoint3D{0.0f, 0.0f, 0.0f}, QColor(128, 128, 128)),
                                   std::pair(TPoint3D{0.4f, 0.0f, 0.0f}, QColor(128, 128, 128)),
                                   std::pair(TPoint3D{0.8f, 0.8f, 0.0f}, QColor(Qt::black))}) {
    const TPoint3D pixel = viewport.WorldToScreen(at);
    ExpectColor(image, static_cast<int>(pixel.X), static_cast<int>(pixel.Y), colour, 3);
  }
}

// Each look is drawn by its own shader program; a lit texture takes both
// the texture's colour and the light.
TEST_F(Viewport, LitTexturesAreShadedByTheLights) {
  TLightMaterialSource lit;
  lit.SetAmbient(0xFF000000u);
  lit.SetSpecular(0xFF000000u);
  TBitmap yellow(2, 2);
  yellow.Clear(0xFFFFFF00u);
  lit.SetTexture(yellow);
  viewport.Root().AddObject(MakeSquare(&lit));
  ExpectColor(Picture(), kMiddle, kMiddle, Qt::yellow, 0);
  auto* light = camera->AddObject(std::make_unique<TLight>());
  light->SetRotationAngleY(60.0f);
  ExpectColor(Picture(), kMiddle, kMiddle, QColor(128, 128, 0), 3);
}

TEST_F(Viewport, GridsAndLinesAreDrawn) {
  auto* grid = viewport.Root().AddObject(std::make_unique<TGrid3D>());
  grid->SetWidth(4.0f);
  grid->SetHeight(4.0f);
  grid->SetFrequency(1.0f);
  grid->SetMarks(1.0f);
  grid->SetLineColor(0xFFFFFFFFu);
  const QImage image = Picture();
  // The vertical line x = 0 crosses the middle row.
  int white = 0;
  for (int x = 0; x < kSize; ++x) white += image.pixelColor(x, kMiddle + 3).red() > 200 ? 1 : 0;
  EXPECT_GE(white, 5);  // five vertical lines
  ExpectColor(image, 1, 1, Qt::blue, 0);
}

// The floor grid and a zone in its plane, seen at a slant: the zone hides
// every line under it, where without an offset the two would stripe.
TEST_F(Viewport, ASurfaceLayerHidesTheGridInItsPlane) {
  auto* floor = viewport.Root().AddObject(std::make_unique<TDummy>());
  floor->SetRotationAngleX(60.0f);
  floor->SetScale({3.0f, 3.0f, 3.0f});
  auto* grid = floor->AddObject(std::make_unique<TGrid3D>());
  grid->SetWidth(4.0f);
  grid->SetHeight(4.0f);
  grid->SetFrequency(0.25f);
  grid->SetMarks(1.0f);
  grid->SetLineColor(0xFFFFFFFFu);
  floor->AddObject(MakeSquare<TSurfaceMesh>(&red));
  const QImage image = Picture();
  ASSERT_FALSE(image.isNull());
  int lines = 0;
  for (int y = kMiddle - 4; y <= kMiddle + 4; ++y) {
    for (int x = kMiddle - 12; x <= kMiddle + 12; ++x) lines += image.pixelColor(x, y).green() > 60 ? 1 : 0;
  }
  EXPECT_EQ(lines, 0);
  ExpectColor(image, kMiddle, kMiddle, Qt::red);
  // Beyond the zone the grid still shows.
  int beside = 0;
  for (int x = 0; x < kSize; ++x) beside += image.pixelColor(x, kMiddle - 16).green() > 60 ? 1 : 0;
  EXPECT_GT(beside, 0);
}

// A zone without thickness, listened to at its own height, has its front,
// back and listening surface in one plane: its front (its colour) shows,
// seen square or at a slant, without a stripe of its back.
TEST_F(Viewport, AZoneWithoutThicknessShowsItsFrontWithoutStripesOfItsBack) {
  TColorMaterialSource green(0xFF00FF00u);
  for (const float slant : {0.0f, 60.0f}) {
    EmptyScene();
    auto* zone = viewport.Root().AddObject(std::make_unique<TZeRectangle3D>());
    zone->SetListeningOffset(0);
    zone->SetDimensions({4, 0, 4});
    zone->SetMaterialFloorSource(&red);
    zone->SetMaterialBackSource(&green);
    zone->SetRotationAngleX(slant);
    zone->ShowEdges = false;
    const QImage image = Picture();
    ASSERT_FALSE(image.isNull());
    int back = 0;
    for (int y = 0; y < kSize; ++y) {
      for (int x = 0; x < kSize; ++x) back += image.pixelColor(x, y).green() > 60 ? 1 : 0;
    }
    EXPECT_EQ(back, 0) << slant;
    ExpectColor(image, kMiddle, kMiddle, Qt::red, 0);
  }
}

TEST_F(Viewport, TextLayersShowTheirText) {
  const ScopedService<ITextRasterizer> rasterizer(std::make_shared<TQtTextRasterizer>());
  auto* text = viewport.Root().AddObject(std::make_unique<TText3D>());
  text->SetWidth(4.0f);
  text->SetHeight(2.0f);
  text->SetResolution(32.0f);
  text->SetFontSize(60.0f);
  text->SetColor(TAlphaColors::White);
  text->SetText("88");
  const QImage image = Picture();
  int lit = 0;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) lit += image.pixelColor(x, y).red() > 128 ? 1 : 0;
  EXPECT_GT(lit, 20);
  ExpectColor(image, 1, 1, Qt::blue, 0);
}

TEST_F(Viewport, ADestroyedCameraFallsBackToTheDefaultOne) {
  viewport.Root().AddObject(MakeSquare(&red));
  viewport.Root().DeleteObject(camera);
  camera = nullptr;
  TCamera& fallback = viewport.Camera();
  EXPECT_EQ(fallback.Parent(), nullptr);
  ExpectColor(viewport.RenderCameraToImage(fallback, kSize, kSize), kMiddle, kMiddle, Qt::red, 0);
}

TEST_F(Viewport, PicturesOfImpossibleSizesAreNull) {
  EXPECT_TRUE(viewport.RenderCameraToImage(*camera, 0, 10).isNull());
  EXPECT_TRUE(viewport.RenderCameraToImage(*camera, 10, -1).isNull());
  EXPECT_TRUE(viewport.RenderCameraToImage(*camera, 100000, 10).isNull());
  EXPECT_EQ(viewport.RenderCameraToImage(*camera, 300, 120).size(), QSize(300, 120));
}

TEST_F(Viewport, MeshesWithIndicesPastTheirVerticesAreSkipped) {
  TCustomMesh* square = viewport.Root().AddObject(MakeSquare(&red));
  ASSERT_TRUE(square->Data().SetIndex(5, 4000000u));
  ExpectColor(Picture(), kMiddle, kMiddle, Qt::blue, 0);
}

}  // namespace
}  // namespace lumira
