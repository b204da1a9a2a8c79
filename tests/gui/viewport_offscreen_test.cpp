// The 3D view where OpenGL is missing: Qt's offscreen platform without an X
// display. It shows its background colour and gives null pictures.

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <memory>

#include "support_qt/qt_test_environment.h"
#include "viewport/viewport3d.h"

namespace lumira {
namespace {

// Before the application is made (the tests' main makes it).
[[maybe_unused]] const bool kNoDisplay = qputenv("QT_QPA_PLATFORM", "offscreen") && qunsetenv("DISPLAY");

TEST(ViewportWithoutOpenGL, ShowsItsBackgroundColourAndGivesNullPictures) {
  TViewport3D viewport;
  viewport.resize(40, 30);
  viewport.SetColor(0xFF0000FFu);
  viewport.show();
  test::PumpUntil([] { return false; }, 50);
  const QImage shown = viewport.grab().toImage();
  EXPECT_EQ(shown.pixelColor(20, 15), QColor(Qt::blue));
  EXPECT_EQ(shown.pixelColor(1, 1), QColor(Qt::blue));
  viewport.SetColor(0xFFFF0000u);
  test::PumpUntil([] { return false; }, 50);
  EXPECT_EQ(viewport.grab().toImage().pixelColor(20, 15), QColor(Qt::red));
  EXPECT_TRUE(viewport.MakeScreenshot().isNull());
  EXPECT_TRUE(viewport.RenderCameraToImage(viewport.Camera(), 20, 20).isNull());
}

}  // namespace
}  // namespace lumira
