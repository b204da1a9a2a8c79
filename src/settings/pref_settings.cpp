/*
 * Moves settings between the file object and the settings structs. ReadPrefSettings reads each
 * setting with its own fallback, WriteDefaultSettings writes the first-run set inside one update
 * batch and then saves, and WriteCloseSettings writes the window's closing values inside a batch.
 * Small helpers interpret stored numbers for the window: the state and size to apply, and menu
 * items where -1 means the key was missing. Colours pass through the file as signed integers.
 * Number-box doubles are rounded to integers before they are stored, and a value with no integer
 * form is skipped.
 */
#include "settings/pref_settings.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace lumira {

namespace pref {

// MRUKey(3) gives "MRUPath3"; callers pass i + 1 so the keys run from MRUPath1 up to kMRUCount.
std::string MRUKey(int index) { return "MRUPath" + std::to_string(index); }

// The cast keeps all 32 bits: an ARGB value above INT32_MAX, such as 0xFFFFFFFF, is stored as -1,
// and ColorFromIni's cast turns -1 back into 0xFFFFFFFF, so the round trip is exact.
int32_t ColorToIni(uint32_t argb) { return static_cast<int32_t>(argb); }

uint32_t ColorFromIni(int32_t stored) { return static_cast<uint32_t>(stored); }

}  // namespace pref

using namespace pref;

TWindowState TPrefSettings::AppliedWindowState() const {
  // Only a stored 2 maps to maximised; 0, 1 (minimised) and any out-of-range number all open
  // normal.
  if (windowState == static_cast<int32_t>(TWindowState::wsMaximized)) {
    return TWindowState::wsMaximized;
  }
  return TWindowState::wsNormal;
}

namespace {

// Raised to the minimum, then lowered to the room when it is known.
int32_t FitWindowSide(int32_t stored, int32_t minimum, int32_t room) {
  // With minimum 550: stored 0 and no room gives 550; stored 1200 with room 1000 gives 1000; room
  // 400 gives min(1200, max(400, 550)) = 550, so the minimum wins over a small screen.
  const int32_t side = std::max(stored, minimum);
  return room > 0 ? std::min(side, std::max(room, minimum)) : side;
}

}  // namespace

std::optional<std::pair<int32_t, int32_t>> TPrefSettings::AppliedWindowSize(TWindowRoom room) const {
  // A maximised window gets no size, so stored width and height apply only in the normal state.
  if (AppliedWindowState() != TWindowState::wsNormal) return std::nullopt;
  return std::pair(FitWindowSide(width, kMinWindowWidth, room.width),
                   FitWindowSide(height, kMinWindowHeight, room.height));
}

namespace {

constexpr int32_t kMenuItems = 5;

// -1 is what ReadPrefSettings yields when the key is absent, so it maps to the caller's default
// item; 0..4 pass through; anything else, e.g. 7 or -2, gives nullopt.
std::optional<int32_t> MenuItem(int32_t stored, int32_t missingItem) {
  if (stored == -1) return missingItem;
  if (stored >= 0 && stored < kMenuItems) return stored;
  return std::nullopt;
}

}  // namespace

std::optional<int32_t> TPrefSettings::RenderQualityItem() const {
  return MenuItem(renderQuality, 1);
}

std::optional<int32_t> TPrefSettings::MappingColorsItem() const {
  return MenuItem(mappingColors, 0);
}

TPrefSettings ReadPrefSettings(const TMemIniFile& ini, std::string_view projectFolder,
                               std::string_view osLanguage) {
  // Each field is overwritten by a read with its own fallback, so for a missing key the fallback
  // passed here decides the value, not the struct's initialiser.
  TPrefSettings s;
  s.width = ini.ReadInteger(kMainForm, kWidth, 0);
  s.height = ini.ReadInteger(kMainForm, kHeight, 0);
  s.tabIndex = ini.ReadInteger(kMainForm, kTabIndex, 0);
  s.windowState = ini.ReadInteger(kMainForm, kWindowState, 0);
  s.lastPath = ini.ReadString(kMainForm, kLastPath, projectFolder);
  s.language = ini.ReadString(kMainForm, kLanguage, osLanguage);
  for (int i = 0; i < kMRUCount; ++i) {
    // mru is 0-based while the keys are 1-based: slot 0 holds MRUPath1.
    s.mru[static_cast<size_t>(i)] = ini.ReadString(kMainForm, MRUKey(i + 1), "");
  }
  s.viewTools = ini.ReadBool(kPanels, kViewTools, true);
  s.viewSPLBar = ini.ReadBool(kPanels, kViewSPLBar, true);
  s.viewConfig = ini.ReadBool(kPanels, kViewConfig, true);

  s.mode = ini.ReadString(kOptions, kMode, kModeNormal);
  // The -1 fallback is what lets RenderQualityItem tell a missing key from a stored one;
  // MappingColors below uses -1 the same way.
  s.renderQuality = ini.ReadInteger(kOptions, kRenderQuality, -1);
  s.continuousRender = ini.ReadBool(kOptions, kContinuousRender, true);
  s.defaultFreqBands = ini.ReadInteger(kOptions, kDefaultFreqBands, 2);
  s.mappingColors = ini.ReadInteger(kOptions, kMappingColors, -1);
  s.colorSteps = ini.ReadInteger(kOptions, kColorSteps, 0);
  s.splSummationType = ini.ReadInteger(kOptions, kSPLSummationType, 0);
  s.interferencesUpTo = ini.ReadInteger(kOptions, kInterferencesUpTo, 4000);
  s.minAllowedOnMaxSPL = ini.ReadInteger(kOptions, kMinAllowedOnMaxSPL, 80);
  s.splNormalized = ini.ReadBool(kOptions, kSPLNormalized, true);
  s.showShortCuts = ini.ReadBool(kOptions, kShowShortCuts, true);
  s.showThrowLines = ini.ReadBool(kOptions, kShowThrowLines, true);
  s.showVenueFloor = ini.ReadBool(kOptions, kShowVenueFloor, true);
  s.showZoneEdges = ini.ReadBool(kOptions, kShowZoneEdges, true);
  s.showAxisNumbers = ini.ReadBool(kOptions, kShowAxisNumbers, true);
  s.cameraOnSelection = ini.ReadBool(kOptions, kCameraOnSelection, true);
  s.maxMemPercent = ini.ReadFloat(kOptions, kMaxMemPercent, 0.9);
  // The fallback goes through ColorToIni so that, for a missing key, ColorFromIni returns
  // kSceneBackColor unchanged.
  s.backSceneColor = ColorFromIni(
      ini.ReadInteger(kOptions, kBackSceneColor, ColorToIni(kSceneBackColor)));
  s.opacityGrid = ini.ReadFloat(kOptions, kOpacityGrid, 0.2);
  s.globalMoveInc = ini.ReadInteger(kOptions, kGlobalMoveInc, 2);
  s.globalRotInc = ini.ReadInteger(kOptions, kGlobalRotInc, 2);
  s.hidePhaseLowThreshold = ini.ReadBool(kOptions, kHidePhaseLowThreshold, true);
  s.phaseLowThreshold = ini.ReadInteger(kOptions, kPhaseLowThreshold, 50);
  s.smoothMag = ini.ReadInteger(kOptions, kSmoothMag, 2);
  s.magResoPoints = ini.ReadInteger(kOptions, kMagResoPoints, 1);
  s.micSize = ini.ReadFloat(kOptions, kMicSize, 0.5);
  s.coverageLinesLength = ini.ReadFloat(kOptions, kCoverageLinesLength, 0.3);

  s.defaultLength = ini.ReadInteger(kVenue, kDefaultLength, 300);
  s.defaultHeight = ini.ReadInteger(kVenue, kDefaultHeight, 50);
  s.defaultDepth = ini.ReadInteger(kVenue, kDefaultDepth, 150);
  return s;
}

FileStatus WriteDefaultSettings(TMemIniFile& ini, const TFirstRunValues& v) {
  {
    // The inner scope ends the batch before the return line, so the status below is read only
    // after all the batched writes are done.
    TIniUpdateBatch batch(ini);
    ini.WriteInteger(kMainForm, kWidth, 1000);
    ini.WriteInteger(kMainForm, kHeight, 700);
    ini.WriteInteger(kMainForm, kTabIndex, 1);
    // Window state, project folder, language and the four designed control values come from `v`;
    // every other key gets a fixed value here.
    ini.WriteInteger(kMainForm, kWindowState, v.windowState);
    ini.WriteString(kMainForm, kLastPath, v.projectFolder);
    ini.WriteString(kMainForm, kLanguage, v.language);

    ini.WriteBool(kPanels, kViewTools, true);
    ini.WriteBool(kPanels, kViewSPLBar, true);
    ini.WriteBool(kPanels, kViewConfig, true);

    ini.WriteString(kOptions, kMode, kModeNormal);
    ini.WriteInteger(kOptions, kRenderQuality, 1);
    ini.WriteBool(kOptions, kContinuousRender, false);
    ini.WriteInteger(kOptions, kDefaultFreqBands, 2);
    ini.WriteInteger(kOptions, kMappingColors, 0);
    ini.WriteInteger(kOptions, kColorSteps, 0);
    ini.WriteInteger(kOptions, kSPLSummationType, 0);
    ini.WriteInteger(kOptions, kInterferencesUpTo, 4000);
    ini.WriteInteger(kOptions, kMinAllowedOnMaxSPL, 80);
    ini.WriteBool(kOptions, kSPLNormalized, true);
    ini.WriteBool(kOptions, kShowShortCuts, true);
    ini.WriteBool(kOptions, kShowThrowLines, true);
    ini.WriteBool(kOptions, kShowVenueFloor, true);
    ini.WriteBool(kOptions, kShowZoneEdges, true);
    ini.WriteBool(kOptions, kShowAxisNumbers, true);
    ini.WriteBool(kOptions, kCameraOnSelection, true);
    ini.WriteFloat(kOptions, kMaxMemPercent, v.maxMemPercent);
    ini.WriteInteger(kOptions, kBackSceneColor, ColorToIni(kSceneBackColor));
    ini.WriteFloat(kOptions, kOpacityGrid, v.opacityGrid);
    ini.WriteBool(kOptions, kHidePhaseLowThreshold, true);
    ini.WriteInteger(kOptions, kPhaseLowThreshold, 50);
    ini.WriteInteger(kOptions, kSmoothMag, 1);
    ini.WriteInteger(kOptions, kMagResoPoints, v.magResoPoints);
    ini.WriteFloat(kOptions, kMicSize, v.micSize);
    ini.WriteFloat(kOptions, kCoverageLinesLength, 0.3);

    ini.WriteInteger(kVenue, kDefaultLength, 300);
    ini.WriteInteger(kVenue, kDefaultHeight, 50);
    ini.WriteInteger(kVenue, kDefaultDepth, 150);

    // The MRU keys are written last, each one blanked from MRUPath1 to MRUPath10.
    for (int i = 1; i <= kMRUCount; ++i) ini.WriteString(kMainForm, MRUKey(i), "");
  }
  // Saving by itself, the file saved as the batch closed (in the
  // background: handed over, not waited for).
  return ini.AutoSave() ? ini.SaveStatus() : ini.UpdateFile();
}

// nearbyint follows the current rounding mode, which by default rounds ties to even: 2.5 gives 2
// and 3.5 gives 4.
std::optional<int32_t> RoundToStoredInteger(double value) {
  if (!std::isfinite(value)) return std::nullopt;
  const double rounded = std::nearbyint(value);
  // The range test is on the rounded double: 2147483647.4 rounds to 2147483647 and passes, while
  // 2147483647.6 rounds to 2147483648 and is refused before the cast, which would be undefined for
  // it.
  if (rounded < std::numeric_limits<int32_t>::min() ||
      rounded > std::numeric_limits<int32_t>::max()) {
    return std::nullopt;
  }
  return static_cast<int32_t>(rounded);
}

void WriteCloseSettings(TMemIniFile& ini, const TCloseSettings& v) {
  // All the closing writes share one batch, which ends when the function returns.
  TIniUpdateBatch batch(ini);
  ini.WriteString(kMainForm, kLastPath, v.lastPath);
  ini.WriteInteger(kMainForm, kWindowState, v.windowState);
  ini.WriteBool(kOptions, kShowShortCuts, v.showShortCuts);
  ini.WriteBool(kOptions, kShowThrowLines, v.showThrowLines);
  ini.WriteBool(kOptions, kShowVenueFloor, v.showVenueFloor);
  ini.WriteBool(kOptions, kShowZoneEdges, v.showZoneEdges);
  ini.WriteBool(kOptions, kShowAxisNumbers, v.showAxisNumbers);
  ini.WriteBool(kOptions, kSPLNormalized, v.splNormalized);
  ini.WriteBool(kOptions, kCameraOnSelection, v.cameraOnSelection);
  ini.WriteBool(kOptions, kHidePhaseLowThreshold, v.hidePhaseLowThreshold);
  // A value that has no integer form keeps what the file holds.
  if (const auto threshold = RoundToStoredInteger(v.phaseLowThreshold)) {
    ini.WriteInteger(kOptions, kPhaseLowThreshold, *threshold);
  }
  ini.WriteInteger(kOptions, kSmoothMag, v.smoothMag);
  ini.WriteFloat(kOptions, kMicSize, v.micSize);
  ini.WriteFloat(kOptions, kCoverageLinesLength, v.coverageLinesLength);
  // MinAllowedOnMaxSPL follows the same rule: NaN or 3e9 leaves the stored value, and 79.5 writes
  // 80.
  if (const auto minimum = RoundToStoredInteger(v.minAllowedOnMaxSPL)) {
    ini.WriteInteger(kOptions, kMinAllowedOnMaxSPL, *minimum);
  }
  ini.WriteInteger(kOptions, kMagResoPoints, v.magResoPoints);
}

}  // namespace lumira
