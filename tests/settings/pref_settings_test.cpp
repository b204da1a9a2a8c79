/*
 * Checks the preferences layer over TMemIniFile. WriteDefaultSettings writes the first-run file in
 * a fixed key order, ReadPrefSettings reads it with its own defaults for missing keys,
 * TPrefSettings maps the stored values onto window and control choices, and WriteCloseSettings
 * writes values back on close. TSettingsStore is opened on a file, asks an ISettingsHost for
 * first-run values only when that file is missing, and hands the read settings to the host. Its
 * tests run with saving on the caller and in the background.
 */
#include "settings/pref_settings.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>

#include "settings/settings_store.h"
#include "support/temp_folder.h"

namespace lumira {
namespace {

using test::ReadText;
using test::TempFolder;

// First-run values offered by the fake host; the language "de" differs from the "en" fallback
// given to the reader, so a test can tell which source a setting came from.
TFirstRunValues FirstRun() {
  TFirstRunValues v;
  v.windowState = 0;
  v.projectFolder = "/home/u/Documents/Lumira3D Projects";
  v.language = "de";
  v.maxMemPercent = 0.9;
  return v;
}

// The exact bytes a first run must produce: the key order, blank lines between sections and ten
// empty MRU slots. BackSceneColor is the signed 32-bit form of 0xFF161819, which the reader
// returns.
constexpr const char* kFirstRunFile =
    "[MainForm]\n"
    "Width=1000\n"
    "Height=700\n"
    "TabIndex=1\n"
    "WindowState=0\n"
    "LastPath=/home/u/Documents/Lumira3D Projects\n"
    "Language=de\n"
    "MRUPath1=\nMRUPath2=\nMRUPath3=\nMRUPath4=\nMRUPath5=\n"
    "MRUPath6=\nMRUPath7=\nMRUPath8=\nMRUPath9=\nMRUPath10=\n"
    "\n"
    "[Panels]\n"
    "ViewTools=1\n"
    "ViewSPLBar=1\n"
    "ViewConfig=1\n"
    "\n"
    "[Options]\n"
    "Mode=Normal\n"
    "RenderQuality=1\n"
    "ContinuousRender=0\n"
    "DefaultFreqBands=2\n"
    "MappingColors=0\n"
    "ColorSteps=0\n"
    "SPLSummationType=0\n"
    "InterferencesUpTo=4000\n"
    "MinAllowedOnMaxSPL=80\n"
    "SPLNormalized=1\n"
    "ShowShortCuts=1\n"
    "ShowThrowLines=1\n"
    "ShowVenueFloor=1\n"
    "ShowZoneEdges=1\n"
    "ShowAxisNumbers=1\n"
    "CameraOnSelection=1\n"
    "MaxMemPercent=0.9\n"
    "BackSceneColor=-15329255\n"
    "OpacityGrid=0.2\n"
    "HidePhaseLowThreshold=1\n"
    "PhaseLowThreshold=50\n"
    "SmoothMag=1\n"
    "MagResoPoints=1\n"
    "MicSize=0.5\n"
    "CoverageLinesLength=0.3\n"
    "\n"
    "[Venue]\n"
    "DefaultLength=300\n"
    "DefaultHeight=50\n"
    "DefaultDepth=150\n";

TEST(PrefSettings, FirstRunWritesEveryKeyInOrder) {
  TempFolder dir;
  TMemIniFile ini(dir / "Pref.ini", true);
  // The file saves automatically, so its text can be read from disk right after the call.
  EXPECT_TRUE(WriteDefaultSettings(ini, FirstRun()));
  EXPECT_EQ(ReadText(dir / "Pref.ini"), kFirstRunFile);
}

TEST(PrefSettings, FirstRunFileReadsBackItsValues) {
  TMemIniFile ini;
  ini.SetText(kFirstRunFile);
  // The last two arguments are the fallbacks for a missing LastPath and Language; here the file
  // supplies both.
  const TPrefSettings s = ReadPrefSettings(ini, "/p", "en");
  EXPECT_EQ(s.width, 1000);
  EXPECT_EQ(s.height, 700);
  EXPECT_EQ(s.tabIndex, 1);
  EXPECT_EQ(s.lastPath, "/home/u/Documents/Lumira3D Projects");
  EXPECT_EQ(s.language, "de");
  EXPECT_FALSE(s.DeveloperMode());
  EXPECT_EQ(s.RenderQualityItem(), 1);
  EXPECT_FALSE(s.continuousRender);
  EXPECT_EQ(s.MappingColorsItem(), 0);
  EXPECT_EQ(s.smoothMag, 1);
  EXPECT_EQ(s.magResoPoints, 1);
  EXPECT_EQ(s.backSceneColor, 0xFF161819u);
  EXPECT_DOUBLE_EQ(s.maxMemPercent, 0.9);
  EXPECT_DOUBLE_EQ(s.opacityGrid, 0.2);
  EXPECT_DOUBLE_EQ(s.micSize, 0.5);
  EXPECT_DOUBLE_EQ(s.coverageLinesLength, 0.3);
  EXPECT_EQ(s.globalMoveInc, 2);  // never written: read default
  EXPECT_EQ(s.defaultDepth, 150);
}

// Read defaults need not match the first-run values: a missing ContinuousRender reads as true and
// SmoothMag as 2, while the first-run file stores 0 and 1.
TEST(PrefSettings, EmptyFileGivesReadDefaults) {
  const TMemIniFile ini;
  const TPrefSettings s = ReadPrefSettings(ini, "/projects", "fr");
  EXPECT_EQ(s.width, 0);
  EXPECT_EQ(s.lastPath, "/projects");
  EXPECT_EQ(s.language, "fr");
  EXPECT_TRUE(s.continuousRender);
  EXPECT_EQ(s.smoothMag, 2);
  EXPECT_EQ(s.magResoPoints, 1);
  EXPECT_EQ(s.RenderQualityItem(), 1);   // missing selects Low
  EXPECT_EQ(s.MappingColorsItem(), 0);   // missing selects the standard map
  EXPECT_EQ(s.backSceneColor, pref::kSceneBackColor);
  EXPECT_EQ(s.interferencesUpTo, 4000);
  for (const auto& path : s.mru) EXPECT_EQ(path, "");
}

TEST(PrefSettings, StoredValuesMapOntoTheControls) {
  struct Case {
    const char* text;
    TWindowState state;
    std::optional<std::pair<int32_t, int32_t>> size;
    std::optional<int32_t> render;
    std::optional<int32_t> colours;
    bool developer;
  };
  // WindowState 1 and 0 both give normal and 2 gives maximized with no size. A width of 300 and a
  // height of 100 are raised to 550 and 400. RenderQuality 7 and MappingColors -2 select nothing.
  // Only the exact spelling "Developer" turns developer mode on.
  const std::vector<Case> cases = {
      {"WindowState=1\nWidth=300\nHeight=900", TWindowState::wsNormal,
       std::pair(550, 900), 1, 0, false},
      {"WindowState=2\nWidth=300\nHeight=900", TWindowState::wsMaximized,
       std::nullopt, 1, 0, false},
      {"WindowState=0\nWidth=1200\nHeight=100\n[Options]\nRenderQuality=4\n"
       "MappingColors=3\nMode=Developer",
       TWindowState::wsNormal, std::pair(1200, 400), 4, 3, true},
      {"[Options]\nRenderQuality=7\nMappingColors=-2\nMode=developer",
       TWindowState::wsNormal, std::pair(550, 400), std::nullopt, std::nullopt, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TMemIniFile ini;
    ini.SetText(std::string("[MainForm]\n") + c.text);
    const TPrefSettings s = ReadPrefSettings(ini, "", "en");
    EXPECT_EQ(s.AppliedWindowState(), c.state);
    EXPECT_EQ(s.AppliedWindowSize(), c.size);
    EXPECT_EQ(s.RenderQualityItem(), c.render);
    EXPECT_EQ(s.MappingColorsItem(), c.colours);
    EXPECT_EQ(s.DeveloperMode(), c.developer);
  }
}

// A stored size never exceeds the room the screen has (a height of
// 2147483647 once gave a window whose framebuffer could not be made, and
// was written back), nor falls below 550 x 400.
TEST(PrefSettings, AppliedWindowSizeFitsTheScreen) {
  struct Case {
    int32_t width, height;
    TWindowRoom room;
    std::pair<int32_t, int32_t> size;
  };
  // The room caps each side, but the 550 x 400 minimum wins over it, so a 500 x 300 room still
  // gives 550 x 400. A room of 0 x 0 applies no cap, and the extreme int32 values end at 1600 and
  // 400.
  const std::vector<Case> cases = {
      {1000, 2147483647, {1600, 1000}, {1000, 1000}},
      {2147483647, -2147483647 - 1, {1600, 1000}, {1600, 400}},
      {1200, 700, {1600, 1000}, {1200, 700}},
      {300, 900, {500, 300}, {550, 400}},              // a tiny screen: the minimum holds
      {5000, 5000, {0, 0}, {5000, 5000}},              // no screen known
  };
  for (const Case& c : cases) {
    TPrefSettings s;
    s.width = c.width;
    s.height = c.height;
    EXPECT_EQ(s.AppliedWindowSize(c.room), c.size) << c.width << " x " << c.height;
  }
}

TEST(PrefSettings, CloseWritesBackRoundedValuesAndKeepsUnstorableOnes) {
  TMemIniFile ini;
  ini.SetText(kFirstRunFile);
  TCloseSettings close;
  close.lastPath = "/work/projects";
  close.windowState = 2;
  close.showVenueFloor = false;
  close.splNormalized = false;
  close.phaseLowThreshold = 42.5;   // ties to even: 42
  // NaN has no stored integer, so the file keeps its MinAllowedOnMaxSPL of 80.
  close.minAllowedOnMaxSPL = std::numeric_limits<double>::quiet_NaN();
  close.micSize = 0.75;
  close.magResoPoints = 2;
  WriteCloseSettings(ini, close);
  const TPrefSettings s = ReadPrefSettings(ini, "", "en");
  EXPECT_EQ(s.lastPath, "/work/projects");
  EXPECT_EQ(s.windowState, 2);
  EXPECT_FALSE(s.showVenueFloor);
  EXPECT_FALSE(s.splNormalized);
  EXPECT_EQ(s.phaseLowThreshold, 42);
  EXPECT_EQ(s.minAllowedOnMaxSPL, 80);
  EXPECT_DOUBLE_EQ(s.micSize, 0.75);
  EXPECT_EQ(s.magResoPoints, 2);
  // Halves round to even: 43.5 goes up to 44 and 42.5 down to 42; 3e9 is outside int32 and gives
  // nothing.
  EXPECT_EQ(RoundToStoredInteger(43.5), 44);
  EXPECT_EQ(RoundToStoredInteger(3e9), std::nullopt);
}

// Records every ApplySettings call in order, so a test can count activations and inspect each one;
// the other two calls return whatever the test last set.
class FakeHost final : public ISettingsHost {
public:
  TFirstRunValues firstRun = FirstRun();
  TCloseSettings close;
  std::vector<TPrefSettings> applied;

  TFirstRunValues FirstRunValues() const override { return firstRun; }
  void ApplySettings(const TPrefSettings& s) override { applied.push_back(s); }
  TCloseSettings CollectCloseSettings() const override { return close; }
};

// The store's file saved by the caller or in the background.
class SettingsStore : public ::testing::TestWithParam<TSettingsSaving> {};

TEST_P(SettingsStore, FirstActivationWritesDefaultsOnceThenAppliesTheFile) {
  TempFolder dir;
  const auto file = dir / "Pref.ini";
  FakeHost host;
  {
    TSettingsStore store;
    // Before Open the store has no file: this write is skipped and the activation below applies
    // nothing.
    store.WriteWindowSize(1, 2);  // closed: skipped
    store.FirstActivation(host, "/p", "en");
    EXPECT_TRUE(host.applied.empty());
    store.Open(file, GetParam());
    store.FirstActivation(host, "/p", "en");
    // The file did not exist, so the first-run values were written, read back and applied once;
    // their "de" wins over the "en" fallback.
    ASSERT_EQ(host.applied.size(), 1u);
    EXPECT_EQ(host.applied[0].language, "de");
    ASSERT_TRUE(store.Flush());
    EXPECT_EQ(ReadText(file), kFirstRunFile);

    store.WriteWindowSize(1280, 800);  // saved at once
    store.WriteTabIndex(3);
    store.WriteMRU(std::vector<std::string>{"/a.L3DPrj", "/b.L3DPrj"});
    host.close.lastPath = "/last";
    // Close asks the host for its close values, so the lastPath set just before reaches the file.
    store.Close(host);
    EXPECT_FALSE(store.IsOpen());
  }
  TSettingsStore second;
  second.Open(file, GetParam());
  // Changing the first-run language shows whether the second activation uses it; it must not,
  // because the file now exists.
  host.firstRun.language = "xx";  // the file exists: no first-run values
  second.FirstActivation(host, "/p", "en");
  ASSERT_EQ(host.applied.size(), 2u);
  const TPrefSettings& s = host.applied[1];
  EXPECT_EQ(s.language, "de");
  EXPECT_EQ(s.width, 1280);
  EXPECT_EQ(s.height, 800);
  EXPECT_EQ(s.tabIndex, 3);
  EXPECT_EQ(s.mru[0], "/a.L3DPrj");
  EXPECT_EQ(s.mru[1], "/b.L3DPrj");
  EXPECT_EQ(s.mru[2], "");
  EXPECT_EQ(s.lastPath, "/last");
}

TEST_P(SettingsStore, WritesBeforeTheFirstActivationReachTheDisk) {
  // A resize between creation and first activation is saved; the first
  // activation then finds the file (even while its save is still under
  // way) and writes no first-run values.
  TempFolder dir;
  TSettingsStore store;
  store.Open(dir / "Pref.ini", GetParam());
  store.WriteWindowSize(900, 650);
  FakeHost host;
  store.FirstActivation(host, "/p", "en");
  ASSERT_EQ(host.applied.size(), 1u);
  EXPECT_EQ(host.applied[0].width, 900);
  EXPECT_TRUE(host.applied[0].continuousRender);  // read default, not first-run
  ASSERT_TRUE(store.Flush());
  EXPECT_EQ(ReadText(dir / "Pref.ini"), "[MainForm]\nWidth=900\nHeight=650\n");
}

// Saving in the background, the first activation (on the interface thread,
// at start-up) writes the first-run file without waiting for the disk.
TEST(SettingsStoreInBackground, TheFirstActivationDoesNotWaitForTheSave) {
  TempFolder dir;
  std::promise<void> release;
  const std::shared_future<void> released = release.get_future().share();
  std::atomic<int> saved{0};
  TSettingsStore store;
  // The saver blocks until it is released, so an activation that waited for the disk would stall
  // here and then fail the zero count checked below.
  store.Open(dir / "Pref.ini", TSettingsSaving::InBackground,
             [&](const std::filesystem::path& file, std::string_view text, TIniOriginal& original) {
               released.wait_for(std::chrono::seconds(10));  // bounds a wait that must not come
               ++saved;
               return SaveIniText(file, text, original);
             });
  FakeHost host;
  store.FirstActivation(host, "/p", "en");
  EXPECT_EQ(saved.load(), 0);
  ASSERT_EQ(host.applied.size(), 1u);
  EXPECT_EQ(host.applied[0].language, "de");
  // Only now may the background save finish; Flush waits for it and reports its status.
  release.set_value();
  ASSERT_TRUE(store.Flush());
  EXPECT_EQ(ReadText(dir / "Pref.ini"), kFirstRunFile);
}

INSTANTIATE_TEST_SUITE_P(SavedByCallerOrInBackground, SettingsStore,
                         ::testing::Values(TSettingsSaving::OnCaller, TSettingsSaving::InBackground));

}  // namespace
}  // namespace lumira
