// The picture reference tool: the scale from two points and a length, the
// transparent colour and its preview, and a zone sized from its picture.

#include "zones/picture_reference.h"

#include <gtest/gtest.h>

#include "zones_world.h"

namespace lumira::test {
namespace {

constexpr TAlphaColor kRed = 0xFFFF0000u, kBlue = 0xFF0000FFu;

// A 1000 x 500 picture shown at half its size.
class PictureReferenceTest : public ::testing::Test {
protected:
  void SetUp() override {
    TBitmap picture(1000, 500);
    picture.Clear(kBlue);
    (void)picture.SetPixel(999, 499, kRed);
    tool.SetPicture(picture);
    tool.FormActivate(500, 250);
  }
  // A press and release at a picture pixel.
  void Click(float x, float y) {
    tool.MouseDown({x / 2, y / 2});
    tool.MouseUp({x / 2, y / 2});
  }
  TPictureReference tool;
};

TEST_F(PictureReferenceTest, TwoPointsAndALengthGiveTheScale) {
  tool.LengthText = "20";
  tool.SetABPointsBClick();
  Click(100, 200);
  EXPECT_TRUE(tool.IsSettingEndpoint);
  Click(500, 200);
  EXPECT_FALSE(tool.IsSettingEndpoint);
  EXPECT_DOUBLE_EQ(tool.Distpx, 400);
  EXPECT_DOUBLE_EQ(tool.MetersPerPixel, 0.05);
  tool.NeedUpdateSize = false;
  tool.LengthText = "10";
  tool.ABLengthNBExit();
  EXPECT_DOUBLE_EQ(tool.MetersPerPixel, 0.025);
  EXPECT_TRUE(tool.NeedUpdateSize);
}

TEST_F(PictureReferenceTest, LengthIsValidated) {
  const std::pair<const char*, const char*> cases[] = {{"500", "200.00"}, {"abc", "1.00"}, {"0", "0.01"}, {"2,5", "2.50"}};
  for (const auto& [typed, shown] : cases) {
    tool.LengthText = typed;
    tool.ABLengthNBExit();
    EXPECT_EQ(tool.LengthText, shown) << typed;
  }
}

TEST_F(PictureReferenceTest, PointsOnOnePixelKeepThePreviousScale) {
  tool.LengthText = "20";
  tool.SetABPointsBClick();
  Click(100, 200);
  Click(500, 200);
  tool.SetABPointsBClick();
  Click(300, 300);
  const double scale = tool.MetersPerPixel;  // against the old second point
  Click(300, 300);
  EXPECT_DOUBLE_EQ(tool.Distpx, 0);
  EXPECT_DOUBLE_EQ(tool.MetersPerPixel, scale);
  tool.LengthText = "30";
  tool.ABLengthNBExit();
  EXPECT_DOUBLE_EQ(tool.MetersPerPixel, scale);
}

TEST_F(PictureReferenceTest, PickedColourAtTheEdgeIsThePicturesLastPixel) {
  tool.SetTranspColorBClick();
  tool.MouseMove({500, 250});  // the display's very corner
  EXPECT_EQ(tool.ColorPicked, kRed);
  tool.MouseDown({500, 250});
  EXPECT_FALSE(tool.IsSettingTransparent);
  EXPECT_FALSE(tool.ClearTransparency);
  EXPECT_TRUE(tool.ColorBoxVisible);
  // The preview keys the colour out.
  EXPECT_EQ(tool.Image().Pixel(999, 499) >> 24, 0u);
  tool.ClearButtonClick();
  EXPECT_EQ(tool.Image().Pixel(999, 499), kRed);
  EXPECT_FALSE(tool.ColorBoxVisible);
  tool.ToleranceNBChange(0);
  EXPECT_EQ(tool.Image().Pixels(), tool.Untouched().Pixels());
}

TEST(PictureReferenceWithoutPicture, DividesByNothing) {
  TPictureReference tool;
  tool.FormActivate(400, 300);
  tool.SetABPointsBClick();
  tool.MouseDown({10, 10});
  tool.MouseMove({20, 20});
  tool.SetTranspColorBClick();
  tool.MouseMove({20, 20});
  EXPECT_DOUBLE_EQ(tool.XRatio, 0);
  EXPECT_DOUBLE_EQ(tool.MetersPerPixel, 0);
}

// The zone editor sizes a zone from its picture's scale.
class ZoneFromPictureTest : public ZonesTest {
protected:
  void SetUp() override {
    zone = Zone(TSurfaceType::zeaPicture);
    zone->ImageTexture = std::make_unique<TBitmap>(200, 100);
  }
  TMappingZone* zone = nullptr;
};

TEST_F(ZoneFromPictureTest, ScaleSizesTheZoneWithinTheLimit) {
  EXPECT_TRUE(Frame(*zone).SetDimensionsInZone(0.25));  // 200 x 100 pixels, 400 px = 100 m
  EXPECT_FLOAT_EQ(zone->Width(), 50);
  EXPECT_FLOAT_EQ(zone->Depth(), 25);
  EXPECT_FALSE(Frame(*zone).SetDimensionsInZone(1.5));  // 300 x 150 m
  ASSERT_EQ(dialogs.CallCount(), 1u);
  EXPECT_EQ(dialogs.Calls()[0].text,
            "The maximum zone size (250meters) has been exceeded. Split up the drawing into smaller parts");
  for (const double scale : {0.0, -1.0, std::numeric_limits<double>::infinity(), std::nan("")}) {
    EXPECT_FALSE(Frame(*zone).SetDimensionsInZone(scale));
  }
  EXPECT_FLOAT_EQ(zone->Width(), 50);
  EXPECT_FLOAT_EQ(zone->Depth(), 25);
}

// A new picture zone: its picture, a reference across its width of 10 m,
// then the tool.
TEST_F(ZonesTest, NewPictureZoneStartsWithAReferenceAcrossItsWidth) {
  const auto file = Picture("plan.tpic", PlainPicture(40, 20, kBlue));
  fileDialogs.ScriptOpen(std::vector<std::string>{file.string()});
  zoneDialogs.reference = [](TPictureReference& tool) {
    EXPECT_TRUE(tool.IsSettingBeginpoint);
    EXPECT_TRUE(tool.ClearTransparency);
    EXPECT_EQ(tool.LengthText, "10.00");
    EXPECT_DOUBLE_EQ(tool.MetersPerPixel, 0.25);
    tool.NeedUpdateSize = true;
    tool.MetersPerPixel = 0.5;
    return true;
  };
  TMappingZone* zone = zones.AddNewZoneButtonClick(TSurfaceType::zeaPicture);
  ASSERT_NE(zone->ImageTexture, nullptr);
  EXPECT_EQ(zoneDialogs.referenceCalls, 1);
  EXPECT_EQ(zone->RefEndPoint.X, 40);
  EXPECT_FLOAT_EQ(zone->RefLength, 10);
  EXPECT_FLOAT_EQ(zone->Width(), 20);
  EXPECT_FLOAT_EQ(zone->Depth(), 10);
}

}  // namespace
}  // namespace lumira::test
