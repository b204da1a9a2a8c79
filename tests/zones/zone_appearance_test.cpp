// A zone's look applied to every selected zone: only zones change, a
// value a zone has already leaves it alone, pictures are read (for
// reading only) before any zone takes them, and file names from projects
// never leave the folder they belong in.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "test_models.h"
#include "zones/zone_appearance.h"
#include "zones/zone_pictures.h"
#include "zones_world.h"

namespace lumira::test {
namespace {

// Colours are ARGB with alpha in the top byte, so all three are fully opaque; the keyed-pixel
// check further down reads alpha by shifting right 24 bits.
constexpr TAlphaColor kRed = 0xFFFF0000u, kBlue = 0xFF0000FFu, kGreen = 0xFF00FF00u;

// Fixture that records, in order, the control of every Changed notification the document
// publishes, so a test can tell whether a setter really touched a zone.
class ZoneAppearanceTest : public ZonesTest {
protected:
  TZoneAppearance& Look() { return zones.Appearance(); }
  // Counts the changes published for a zone.
  int ChangesOf(const TMappingZone* zone) const {
    // Counts by pointer, so only notifications for this exact zone object are counted.
    return static_cast<int>(std::count(changed_.begin(), changed_.end(), zone));
  }
  void SetUp() override {
    // The subscription is held in a member so it stays live for the whole test; Added and other
    // kinds are not recorded.
    listening_ = document.Subscribe([this](const TChange& c) {
      if (c.Kind == TChangeKind::Changed) changed_.push_back(c.Object.Control());
    });
  }

private:
  std::vector<const TControl3D*> changed_;
  TSubscription listening_;
};

TEST_F(ZoneAppearanceTest, OnlyTheSelectedZonesChange) {
  TMappingZone* a = Zone();
  TMappingZone* b = Zone();
  TMappingZone* unselected = Zone();
  // A cabinet in the selection shows that the setters pass over objects that are not zones.
  TCabinet* cabinet = project->AddCabinet(test_models::MakeTestModel(space, test_models::TTestBalloon::Omni),
                                          {0, -1, 0}, {0, 0, 0}, false, TCabPlacement::zeaVertical, 0, true);
  Select({a, cabinet, b});
  Look().SetZoneColorOnSelection(kRed);
  // Opacity is given as percent text: "50" becomes 0.5 on the zone, and the zone's frame shows the
  // text back as "50".
  Look().SetOpacityTextureOnSelection("50");
  for (TMappingZone* zone : {a, b}) {
    EXPECT_EQ(zone->ImgTextureColor, kRed);
    EXPECT_DOUBLE_EQ(zone->ImgTextureOpacity, 0.5);
    EXPECT_EQ(Frame(*zone).State().Text("OpacityImageNumberBox"), "50");
  }
  // A zone outside the selection keeps whatever colour it had.
  EXPECT_NE(unselected->ImgTextureColor, kRed);
}

TEST_F(ZoneAppearanceTest, AValueAZoneHasAlreadyLeavesItAlone) {
  TMappingZone* zone = Zone();
  Select({zone});
  const auto picture = Picture("a.tpic", PlainPicture(2, 2, kRed));
  Look().SetZoneColorOnSelection(kRed);
  Look().SetOpacityTextureOnSelection("40");
  Look().SetZoneRotateTextureOnSelection("90");
  Look().SetMappingSidesOnSelection(TMappingSides::zeaNoSPLMap);
  Look().SetZonePictureOnSelection(picture.string());
  // Snapshot after the first round; the second round repeats identical values and must add no
  // notifications.
  const int changes = ChangesOf(zone);
  const TBitmap* shown = zone->ImageTexture.get();
  Look().SetZoneColorOnSelection(kRed);
  Look().SetOpacityTextureOnSelection("40");
  Look().SetZoneRotateTextureOnSelection("90");
  Look().SetMappingSidesOnSelection(TMappingSides::zeaNoSPLMap);
  Look().SetZonePictureOnSelection(picture.string());
  EXPECT_EQ(ChangesOf(zone), changes);
  // The same bitmap pointer shows the picture file was not read again for an unchanged path.
  EXPECT_EQ(zone->ImageTexture.get(), shown);
}

TEST_F(ZoneAppearanceTest, PictureGoesOnEverySelectedZoneFromAReadOnlyFile) {
  TMappingZone* zones3[] = {Zone(), Zone(), Zone()};
  Select({zones3[0], zones3[1], zones3[2]});
  const auto file = Picture("plan.tpic", PlainPicture(4, 2, kBlue));
  // Mode 0444 drops write permission for everyone, so loading succeeds only if the file is opened
  // for reading alone.
  ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
  Look().SetZonePictureOnSelection(file.string());
  for (TMappingZone* zone : zones3) {
    ASSERT_NE(zone->ImageTexture, nullptr);
    EXPECT_EQ(zone->ImageTexture->Width(), 4);
    EXPECT_EQ(zone->ImageTexturePath, file.string());
    EXPECT_EQ(zone->ImageTextureType, TTextureType::zeaLoadedImage);
  }
  // No error dialog for any of the three zones.
  EXPECT_EQ(dialogs.CallCount(), 0u);
}

TEST_F(ZoneAppearanceTest, APictureThatDoesNotDecodeLeavesEveryZoneAsItWas) {
  TMappingZone* withPicture = Zone();
  TMappingZone* plain = Zone();
  // Only the second zone is selected when the broken file is tried, so the first must keep its
  // earlier picture untouched.
  Select({withPicture});
  const auto first = Picture("first.tpic", PlainPicture(2, 2, kRed));
  Look().SetZonePictureOnSelection(first.string());
  const TBitmap* before = withPicture->ImageTexture.get();
  Select({plain});
  // Bytes in no picture format, under a .png name.
  const auto broken = Picture("broken.png", {'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c'});
  Look().SetZonePictureOnSelection(broken.string());
  // The library route is tried with the same file; it must fail the same way and leave the library
  // name empty.
  Look().SetZoneTextureOnSelection(broken.string(), "broken.png");
  EXPECT_EQ(withPicture->ImageTexture.get(), before);
  EXPECT_EQ(withPicture->ImageTexturePath, first.string());
  EXPECT_EQ(withPicture->ImageTextureType, TTextureType::zeaLoadedImage);
  EXPECT_EQ(plain->ImageTexture, nullptr);
  EXPECT_EQ(plain->ImageTextureType, TTextureType::zeaColor);
  EXPECT_TRUE(plain->ImageTextureLibName.empty());
  // Reported once per attempt.
  ASSERT_EQ(dialogs.CallCount(), 2u);
  // The first report carries the failing path after a fixed prefix.
  EXPECT_EQ(dialogs.Calls()[0].text, "The picture could not be read: " + broken.string());
}

TEST_F(ZoneAppearanceTest, AFailedReloadKeepsTheZonesPicture) {
  TMappingZone* zone = Zone();
  Select({zone});
  const auto file = Picture("gone.tpic", PlainPicture(2, 2, kRed));
  Look().SetZonePictureOnSelection(file.string());
  // Deleting the file after loading leaves the zone holding its bitmap with a path that no longer
  // exists.
  std::filesystem::remove(file);
  const TBitmap* shown = zone->ImageTexture.get();
  // Rotation and transparency both read the picture again from its file; each failed read keeps
  // the shown bitmap and raises one dialog, hence two in all.
  Look().SetZoneRotateTextureOnSelection("90");
  Look().SetZoneTransparentOnSelection(kRed, 10, false);
  EXPECT_EQ(zone->ImageTexture.get(), shown);
  EXPECT_EQ(dialogs.CallCount(), 2u);
}

TEST_F(ZoneAppearanceTest, LibraryTextureIsReadOnlyFromTheTexturesFolder) {
  TMappingZone* zone = Zone();
  Select({zone});
  // A file two folders up, named as a project might name a texture.
  dir.Write("x.png", PlainPicture(2, 2, kRed));
  std::filesystem::create_directories(dir / "Textures" / "a" / "b");
  zone->ImageTextureType = TTextureType::zeaLibTexture;
  // A library name that climbs out with "../../"; only its bare file name may be used.
  zone->ImageTextureLibName = "../../x.png";
  // The source is the textures folder joined with the bare name "x.png", whatever directory parts
  // the stored name had.
  EXPECT_EQ(ZonePictureSource(*zone, host.folders.TexturesPath()), host.folders.TexturesPath() / "x.png");
  // A 1x1 placeholder: if the rotation below read a file, the width would change.
  zone->ImageTexture = std::make_unique<TBitmap>(1, 1);
  Look().SetZoneRotateTextureOnSelection("180");
  EXPECT_EQ(zone->ImageTexture->Width(), 1);  // nothing read: no such texture
  // Backslashes count as separators too, so backslash-separated names are stripped the same way.
  EXPECT_EQ(BareFileName("..\\..\\x.png"), "x.png");
  // A name that is only dots or ends in a separator has no bare file name and yields an empty
  // string.
  EXPECT_EQ(BareFileName(".."), "");
  EXPECT_EQ(BareFileName("a/"), "");
  // FileInFolder gives an empty path for "..", so it can never name the folder's parent.
  EXPECT_TRUE(FileInFolder(host.folders.TexturesPath(), "..").empty());
  // A texture really in the folder is read.
  Texture("x.png", PlainPicture(3, 1, kGreen));
  // With x.png now in the textures folder, the rotation of 0 re-reads it: 3 wide instead of the
  // 1x1 placeholder.
  Look().SetZoneRotateTextureOnSelection("0");
  EXPECT_EQ(zone->ImageTexture->Width(), 3);
}

TEST_F(ZoneAppearanceTest, ListeningHeightWaitsForTheEventsAndMappingForTheMemoryCheck) {
  TMappingZone* zone = Zone();
  Select({zone});
  // With the project's events off, the listening-height setter does nothing, and switching events
  // back on does not replay it.
  project->SetEventsEnabled(false);
  Look().SetListenLevelOnSelection("3.0");
  project->SetEventsEnabled(true);
  // 1.7 is the zone's level from before the call; "3.0" never reached it.
  EXPECT_FLOAT_EQ(zone->ListenLevel(), 1.7f);
  // While the memory-check flag is up, the mapping-sides setter does nothing; the zone keeps
  // one-sided mapping.
  project->FIsCheckingMemory = true;
  Look().SetMappingSidesOnSelection(TMappingSides::zeaNoSPLMap);
  project->FIsCheckingMemory = false;
  EXPECT_EQ(zone->MappingSides(), TMappingSides::zeaSPLOneSide);
}

TEST_F(ZoneAppearanceTest, ZoneLosingItsMapLosesItsMaximumLevel) {
  TMappingZone* zone = Zone();
  Select({zone});
  zone->MaxdBSPL = 3.0;
  // With normalized SPL, removing a zone's map must refresh the project maximum.
  project->SetSPLNormalized(true);
  Look().SetMappingSidesOnSelection(TMappingSides::zeaNoSPLMap);
  EXPECT_DOUBLE_EQ(zone->MaxdBSPL, 0);
  // Exactly one new maximum is handed to the venue host, equal to the project's recomputed value,
  // and memory info is queried at least once.
  ASSERT_EQ(venueHost.maxLevels.size(), 1u);
  EXPECT_DOUBLE_EQ(venueHost.maxLevels[0], project->GetMaxdBSPL());
  EXPECT_GE(host.memoryInfoCalls, 1);
}

TEST_F(ZoneAppearanceTest, TextureSidesAreExactlyThoseGiven) {
  TMappingZone* zone = Zone();
  Select({zone});
  // These three flags give exactly 3 (bits 1 and 2); earlier sides are replaced, not merged.
  Look().SetTextureSideOnSelection(true, false, true);
  EXPECT_EQ(zone->TextureSides().Bits(), 1u | 2u);
  // Clearing the texture returns the zone to the plain colour type.
  Look().SetZoneClearTextureOnSelection();
  EXPECT_EQ(zone->ImageTextureType, TTextureType::zeaColor);
}

// The key colour goes and comes back: clearing the transparency reads the
// picture again from its file.
TEST_F(ZoneAppearanceTest, ClearingTheTransparencyBringsTheKeyedPixelsBack) {
  TMappingZone* zone = Zone();
  Select({zone});
  // A 2x1 picture: the left pixel red (the key), the right one blue.
  const auto file = Picture("keyed.tpic", TestPicture(2, 1, [](int x, int) { return x == 0 ? kRed : kBlue; }));
  Look().SetZonePictureOnSelection(file.string());
  // Keying red with tolerance 10 sets the transparency flag and clears the alpha of the red pixel.
  Look().SetZoneTransparentOnSelection(kRed, 10, false);
  EXPECT_TRUE(zone->ImageTextureHasTransparecy);
  EXPECT_EQ(zone->ImageTexture->Pixel(0, 0) >> 24, 0u);
  // A last argument of true clears the key: the picture is read again, so pixel (0,0) is opaque
  // red once more.
  Look().SetZoneTransparentOnSelection(kRed, 10, true);
  EXPECT_FALSE(zone->ImageTextureHasTransparecy);
  EXPECT_EQ(zone->ImageTexture->Pixel(0, 0), kRed);
  // A turned picture is turned again from the file, never twice.
  Look().SetZoneRotateTextureOnSelection("90");
  // Each turn is applied to a fresh read, so the result is the file turned by -90: 1 wide, 2 tall,
  // red at (0,1); turning the already-turned bitmap would net 0 and leave width 2.
  Look().SetZoneRotateTextureOnSelection("-90");
  EXPECT_EQ(zone->ImageTexture->Width(), 1);
  EXPECT_EQ(zone->ImageTexture->Pixel(0, 1), kRed);
  // The frame's rotation combo shows the -90 choice, at index 2.
  EXPECT_EQ(Frame(*zone).State().Index("RotTextureCB"), 2);
}

}  // namespace
}  // namespace lumira::test
