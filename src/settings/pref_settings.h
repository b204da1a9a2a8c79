#pragma once
// The user settings file "Pref.ini": its sections and keys, the values a
// first run writes, the values read back (with the defaults for missing
// or unreadable keys) and the values written back when the main window
// closes. The main window supplies and applies the values through
// ISettingsHost; TSettingsStore owns the file object.

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "settings/ini_file.h"

namespace lumira {

namespace pref {
inline constexpr std::string_view kFileName = "Pref.ini";

inline constexpr std::string_view kMainForm = "MainForm";
inline constexpr std::string_view kPanels = "Panels";
inline constexpr std::string_view kOptions = "Options";
inline constexpr std::string_view kVenue = "Venue";

// MainForm
inline constexpr std::string_view kWidth = "Width";
inline constexpr std::string_view kHeight = "Height";
inline constexpr std::string_view kTabIndex = "TabIndex";
inline constexpr std::string_view kWindowState = "WindowState";
inline constexpr std::string_view kLastPath = "LastPath";
inline constexpr std::string_view kLanguage = "Language";
// Panels
inline constexpr std::string_view kViewTools = "ViewTools";
inline constexpr std::string_view kViewSPLBar = "ViewSPLBar";
inline constexpr std::string_view kViewConfig = "ViewConfig";
// Options
inline constexpr std::string_view kMode = "Mode";
inline constexpr std::string_view kRenderQuality = "RenderQuality";
inline constexpr std::string_view kContinuousRender = "ContinuousRender";
inline constexpr std::string_view kDefaultFreqBands = "DefaultFreqBands";
inline constexpr std::string_view kMappingColors = "MappingColors";
inline constexpr std::string_view kColorSteps = "ColorSteps";
inline constexpr std::string_view kSPLSummationType = "SPLSummationType";
inline constexpr std::string_view kInterferencesUpTo = "InterferencesUpTo";
inline constexpr std::string_view kMinAllowedOnMaxSPL = "MinAllowedOnMaxSPL";
inline constexpr std::string_view kSPLNormalized = "SPLNormalized";
inline constexpr std::string_view kShowShortCuts = "ShowShortCuts";
inline constexpr std::string_view kShowThrowLines = "ShowThrowLines";
inline constexpr std::string_view kShowVenueFloor = "ShowVenueFloor";
inline constexpr std::string_view kShowZoneEdges = "ShowZoneEdges";
inline constexpr std::string_view kShowAxisNumbers = "ShowAxisNumbers";
inline constexpr std::string_view kCameraOnSelection = "CameraOnSelection";
inline constexpr std::string_view kMaxMemPercent = "MaxMemPercent";
inline constexpr std::string_view kBackSceneColor = "BackSceneColor";
inline constexpr std::string_view kOpacityGrid = "OpacityGrid";
inline constexpr std::string_view kGlobalMoveInc = "GlobalMoveInc";
inline constexpr std::string_view kGlobalRotInc = "GlobalRotInc";
inline constexpr std::string_view kHidePhaseLowThreshold = "HidePhaseLowThreshold";
inline constexpr std::string_view kPhaseLowThreshold = "PhaseLowThreshold";
inline constexpr std::string_view kSmoothMag = "SmoothMag";
inline constexpr std::string_view kMagResoPoints = "MagResoPoints";
inline constexpr std::string_view kMicSize = "MicSize";
inline constexpr std::string_view kCoverageLinesLength = "CoverageLinesLength";
// Venue
inline constexpr std::string_view kDefaultLength = "DefaultLength";
inline constexpr std::string_view kDefaultHeight = "DefaultHeight";
inline constexpr std::string_view kDefaultDepth = "DefaultDepth";

inline constexpr int kMRUCount = 10;
// "MRUPath1" .. "MRUPath10"; `index` is 1-based.
std::string MRUKey(int index);

inline constexpr std::string_view kModeNormal = "Normal";
inline constexpr std::string_view kModeDeveloper = "Developer";

// Default background of the 3D viewport, ARGB $FF161819.
inline constexpr uint32_t kSceneBackColor = 0xFF161819u;
// The colour as the file stores it: the ARGB value as a signed integer.
int32_t ColorToIni(uint32_t argb);
uint32_t ColorFromIni(int32_t stored);

inline constexpr int kMinWindowWidth = 550;
inline constexpr int kMinWindowHeight = 400;
}  // namespace pref

// The room a window's client area has on its screen; a side of 0 or less
// is not known and sets no limit.
struct TWindowRoom {
  int32_t width = 0;
  int32_t height = 0;
};

// Window states as stored: 0 normal, 1 minimised, 2 maximised.
enum class TWindowState : uint8_t { wsNormal = 0, wsMinimized = 1, wsMaximized = 2 };

// Values a first run writes that come from the program's state at that
// moment; the rest are fixed.
struct TFirstRunValues {
  int32_t windowState = 0;
  std::string projectFolder;
  std::string language;         // GetOSLangID
  double maxMemPercent = 0.9;   // the project's MaxUsagePercent
  double opacityGrid = 0.2;     // the Preferences opacity slider as designed
  int32_t magResoPoints = 1;    // the resolution box: "Mid" as designed
  double micSize = 0.5;         // the microphone size box as designed
};

// Every key LoadSettings applies, as read: missing or unreadable keys
// hold their read defaults. The helpers below say how the stored numbers
// map onto the controls.
struct TPrefSettings {
  // MainForm
  int32_t width = 0;
  int32_t height = 0;
  int32_t tabIndex = 0;
  int32_t windowState = 0;
  std::string lastPath;
  std::string language;
  std::array<std::string, pref::kMRUCount> mru;
  // Panels
  bool viewTools = true;
  bool viewSPLBar = true;
  bool viewConfig = true;
  // Options
  std::string mode{pref::kModeNormal};
  int32_t renderQuality = -1;
  bool continuousRender = true;
  int32_t defaultFreqBands = 2;
  int32_t mappingColors = -1;
  int32_t colorSteps = 0;
  int32_t splSummationType = 0;
  int32_t interferencesUpTo = 4000;
  int32_t minAllowedOnMaxSPL = 80;
  bool splNormalized = true;
  bool showShortCuts = true;
  bool showThrowLines = true;
  bool showVenueFloor = true;
  bool showZoneEdges = true;
  bool showAxisNumbers = true;
  bool cameraOnSelection = true;
  double maxMemPercent = 0.9;
  uint32_t backSceneColor = pref::kSceneBackColor;
  double opacityGrid = 0.2;
  int32_t globalMoveInc = 2;
  int32_t globalRotInc = 2;
  bool hidePhaseLowThreshold = true;
  int32_t phaseLowThreshold = 50;
  int32_t smoothMag = 2;
  int32_t magResoPoints = 1;
  double micSize = 0.5;
  double coverageLinesLength = 0.3;
  // Venue
  int32_t defaultLength = 300;
  int32_t defaultHeight = 50;
  int32_t defaultDepth = 150;

  // The developer tab is shown only in "Developer" mode.
  bool DeveloperMode() const { return mode == pref::kModeDeveloper; }
  // The window state to apply: a stored minimised state opens normal.
  TWindowState AppliedWindowState() const;
  // The size to apply, raised to 550 x 400 and lowered to the room the
  // screen has (but not below 550 x 400); only in the normal state.
  std::optional<std::pair<int32_t, int32_t>> AppliedWindowSize(TWindowRoom room = {}) const;
  // Render-resolution item 0..4; a missing key (-1) selects Low (1);
  // other values leave the menu as it is (nullopt).
  std::optional<int32_t> RenderQualityItem() const;
  // Colour-map item 0..4; a missing key (-1) selects the standard map (0);
  // other values leave the menu as it is.
  std::optional<int32_t> MappingColorsItem() const;
};

// Reads every key; `projectFolder` and `osLanguage` are the read defaults
// of LastPath and Language.
TPrefSettings ReadPrefSettings(const TMemIniFile& ini, std::string_view projectFolder,
                               std::string_view osLanguage);

// Writes every first-run key in the file's order and saves the file: the
// save's status, or, saving in the background, the last finished one's
// (it does not wait for its own).
FileStatus WriteDefaultSettings(TMemIniFile& ini, const TFirstRunValues& values);

// Values written back when the main window closes.
struct TCloseSettings {
  std::string lastPath;
  int32_t windowState = 0;
  bool showShortCuts = true;
  bool showThrowLines = true;
  bool showVenueFloor = true;
  bool showZoneEdges = true;
  bool showAxisNumbers = true;
  bool splNormalized = true;
  bool cameraOnSelection = true;
  bool hidePhaseLowThreshold = true;
  double phaseLowThreshold = 50;      // written rounded to an integer
  int32_t smoothMag = 1;
  double micSize = 0.5;
  double coverageLinesLength = 0.3;
  double minAllowedOnMaxSPL = 80;     // written rounded to an integer
  int32_t magResoPoints = -1;
};

void WriteCloseSettings(TMemIniFile& ini, const TCloseSettings& values);

// A number box value rounded to the integer the file keeps (ties to even);
// values beyond the 32-bit range, or not finite, give nullopt.
std::optional<int32_t> RoundToStoredInteger(double value);

}  // namespace lumira
