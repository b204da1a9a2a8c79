// The venue grid as the viewport draws it.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include "support_qt/qt_test_environment.h"
#include "viewport/viewport3d.h"
#include "views/recording_view_host.h"
#include "views/viewport_views.h"

namespace lumira {
namespace {

// The scene's background in ARGB, opaque; the QColor below is the same RGB and is used to classify
// the rendered pixels.
constexpr TAlphaColor kSceneBackColor = 0xFF161819u;
constexpr QColor kBackground(0x16, 0x18, 0x19);

struct TPixelCount {
  int Background = 0;
  int GridLines = 0;  // greyish-blue pixels brighter than the background
  int Total = 0;
};

// A pixel within 1 of the background on every channel counts as background. It counts as grid when
// red and green are at least 3 brighter, blue rises at least as much as red, and red and green
// differ by at most 6. Some pixels count as neither.
TPixelCount CountPixels(const QImage& image) {
  TPixelCount n;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      ++n.Total;
      const int dr = c.red() - kBackground.red();
      const int dg = c.green() - kBackground.green();
      const int db = c.blue() - kBackground.blue();
      if (std::abs(dr) <= 1 && std::abs(dg) <= 1 && std::abs(db) <= 1) ++n.Background;
      if (dr >= 3 && dg >= 3 && db >= dr && std::abs(dr - dg) <= 6) ++n.GridLines;
    }
  }
  return n;
}

class ViewportPicture : public ::testing::Test {
protected:
  // The widget size matches the 240 x 160 render in Picture.
  ViewportPicture() {
    viewport.resize(240, 160);
    viewport.SetColor(kSceneBackColor);
    views.SetHost(host);
  }
  QImage Picture() { return viewport.RenderCameraToImage(views.CurrentCamera(), 240, 160); }

  // The viewport shows the views' camera.
  struct TShowingHost : test::TRecordingViewHost {
    explicit TShowingHost(TViewport3D& shown) : viewport(shown) {}
    // Forwarding each camera change makes the viewport show the controller's current camera, which
    // the top view test asserts.
    void CameraChanged(TCamera& camera) override { viewport.SetCamera(&camera); }
    TViewport3D& viewport;
  };

  TViewport3D viewport;
  TShowingHost host{viewport};
  // Builds the rig, grid and controller under the viewport's root for a 40 x 30 x 10 venue; the
  // references below depend on it, so it is declared after them in use but before them in order.
  TViewportViews parts{viewport.Root(), TVenueSize{40, 30, 10}};
  TCameraRig& rig = parts.Rig();
  TVenueGrid& grid = parts.Grid();
  TViewController& views = parts.Controller();
};

// After the top view is reset, more than half the picture is background and over 1% is grid line;
// hiding the floor must cut grid pixels to under a tenth.
TEST_F(ViewportPicture, TheTopViewShowsTheGridOnTheBackgroundColour) {
  views.TopViewActionExecute();
  views.ResetCameraPosition(TRigCamera::CameraTop);
  ASSERT_EQ(&viewport.Camera(), &rig.Camera(TRigCamera::CameraTop));
  const QImage image = Picture();
  ASSERT_FALSE(image.isNull());
  const TPixelCount shown = CountPixels(image);
  EXPECT_GT(shown.Background, shown.Total / 2);
  EXPECT_GT(shown.GridLines, shown.Total / 100);

  // The switched-off floor is barely there.
  grid.SetShowFloor(false);
  const TPixelCount hidden = CountPixels(Picture());
  EXPECT_LT(hidden.GridLines, shown.GridLines / 10);
}

// The tilted 3D view leaves less background, so the thresholds are a quarter and 0.5%; the loop
// stops at the first strongly red pixel.
TEST_F(ViewportPicture, The3DViewShowsTheFloorAndTheAxes) {
  views.ResetCameraPosition(TRigCamera::Camera3D);
  const QImage image = Picture();
  ASSERT_FALSE(image.isNull());
  const TPixelCount shown = CountPixels(image);
  EXPECT_GT(shown.Background, shown.Total / 4);
  EXPECT_GT(shown.GridLines, shown.Total / 200);
  bool red = false;
  for (int y = 0; y < image.height() && !red; ++y) {
    for (int x = 0; x < image.width() && !red; ++x) {
      const QColor c = image.pixelColor(x, y);
      red = c.red() > 150 && c.green() < 80 && c.blue() < 80;
    }
  }
  EXPECT_TRUE(red) << "the X axis is drawn in red";
}

}  // namespace
}  // namespace lumira
