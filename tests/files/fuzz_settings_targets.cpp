// Fuzz targets of the text the program reads at start-up: the settings
// file (INI text written and read back is stable and clean; the settings
// read from it write back to the same values; the window fits the screen),
// the identity file "app.dat" (no folder named by it leaves the user's
// folders) and typed numbers (a number read is finite and its shortest text
// reads back to it), and the update list (a name it gives that the checks
// take cannot leave the download folder).

#include <charconv>
#include <cmath>
#include <filesystem>
#include <string>
#include <string_view>

#include "fuzz_targets.h"
#include "identity/app_folders.h"
#include "identity/app_identity.h"
#include "settings/ini_file.h"
#include "settings/pref_settings.h"
#include "platform/number_text.h"
#include "update/download_names.h"
#include "update/update_list_reader.h"
#include "update/version_compare.h"

namespace lumira::test {
namespace {

namespace fs = std::filesystem;

std::string_view AsText(std::span<const uint8_t> bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

TCloseSettings CloseValuesOf(const TPrefSettings& s) {
  TCloseSettings c;
  c.lastPath = s.lastPath;
  c.windowState = s.windowState;
  c.showShortCuts = s.showShortCuts;
  c.showThrowLines = s.showThrowLines;
  c.showVenueFloor = s.showVenueFloor;
  c.showZoneEdges = s.showZoneEdges;
  c.showAxisNumbers = s.showAxisNumbers;
  c.splNormalized = s.splNormalized;
  c.cameraOnSelection = s.cameraOnSelection;
  c.hidePhaseLowThreshold = s.hidePhaseLowThreshold;
  c.phaseLowThreshold = s.phaseLowThreshold;
  c.smoothMag = s.smoothMag;
  c.micSize = s.micSize;
  c.coverageLinesLength = s.coverageLinesLength;
  c.minAllowedOnMaxSPL = s.minAllowedOnMaxSPL;
  c.magResoPoints = s.magResoPoints;
  return c;
}

// The numbers and switches of the closing values (a path's inner line
// breaks become blanks when written, so it is left out).
bool SameCloseValues(const TCloseSettings& a, const TCloseSettings& b) {
  return a.windowState == b.windowState && a.showShortCuts == b.showShortCuts &&
         a.showThrowLines == b.showThrowLines && a.showVenueFloor == b.showVenueFloor &&
         a.showZoneEdges == b.showZoneEdges && a.showAxisNumbers == b.showAxisNumbers &&
         a.splNormalized == b.splNormalized && a.cameraOnSelection == b.cameraOnSelection &&
         a.hidePhaseLowThreshold == b.hidePhaseLowThreshold &&
         a.phaseLowThreshold == b.phaseLowThreshold && a.smoothMag == b.smoothMag &&
         a.micSize == b.micSize && a.coverageLinesLength == b.coverageLinesLength &&
         a.minAllowedOnMaxSPL == b.minAllowedOnMaxSPL && a.magResoPoints == b.magResoPoints;
}

std::string CheckPrefSettings(TMemIniFile& ini) {
  const TPrefSettings read = ReadPrefSettings(ini, "/projects", "en");
  constexpr TWindowRoom kScreen{1600, 1000};
  if (const auto size = read.AppliedWindowSize(kScreen)) {
    if (size->first < pref::kMinWindowWidth || size->first > kScreen.width ||
        size->second < pref::kMinWindowHeight || size->second > kScreen.height) {
      return "the window size does not fit the screen";
    }
  }
  const TCloseSettings close = CloseValuesOf(read);
  WriteCloseSettings(ini, close);
  if (!SameCloseValues(CloseValuesOf(ReadPrefSettings(ini, "/projects", "en")), close)) {
    return "settings written back read as other values";
  }
  return {};
}

std::string RunSettings(std::span<const uint8_t> bytes) {
  TMemIniFile ini;
  ini.SetText(AsText(bytes));
  if (ini.SkippedLines() == 0) AcceptFuzzInput();
  const std::string written = ini.Text();
  TMemIniFile again;
  again.SetText(written);
  if (again.SkippedLines() != 0) return "written settings text has lines that do not read";
  if (again.Text() != written) return "settings text written and read back is not stable";
  return CheckPrefSettings(ini);
}

// `path` is `base` or a folder under it, reached without "." or "..".
bool Inside(const fs::path& path, const fs::path& base) {
  auto at = path.begin();
  for (const fs::path& part : base) {
    if (at == path.end() || *at != part) return false;
    ++at;
  }
  for (; at != path.end(); ++at) {
    if (*at == "." || *at == "..") return false;
  }
  return true;
}

std::string RunAppIdentity(std::span<const uint8_t> bytes) {
  TMemIniFile ini;
  ini.SetText(AsText(bytes));
  if (ini.SectionExists("AppInfo")) AcceptFuzzInput();
  const TUserBaseFolders base{"/home/user/.local/share", "/home/user/Documents"};
  const TAppFolders folders = MakeAppFolders(ReadApplicationInfo(ini), base);
  bool inside = Inside(folders.AppDataPath, base.dataHome) &&
                Inside(folders.SettingsFilePath, base.dataHome) &&
                Inside(folders.ProjectFolder, base.documents);
  for (const fs::path& library : folders.LibraryFolders) inside = inside && Inside(library, base.dataHome);
  return inside ? std::string() : "a folder named by the identity leaves the user's folders";
}

std::string RunNumber(std::span<const uint8_t> bytes) {
  const std::string_view text = AsText(bytes);
  if (const auto value = ParseNumber(text)) {
    AcceptFuzzInput();
    if (!std::isfinite(*value)) return "a number read is not finite";
    char shortest[64];
    const auto end = std::to_chars(shortest, shortest + sizeof shortest, *value).ptr;
    std::string again(shortest, end);
    if (ParseNumber(again) != *value) return "the shortest text of a number reads as another";
    for (char& c : again) c = c == '.' ? ',' : c;
    if (ParseNumber(again) != *value) return "a decimal comma reads as another number";
    if (!ParseNumber(FormatFixed(*value, 4))) return "a formatted number does not read";
  }
  if (const auto integer = IniTextToInteger(text)) {
    AcceptFuzzInput();
    if (IniTextToInteger(std::to_string(*integer)) != integer) return "an integer reads as another";
  }
  return {};
}

// A name the checks let through stays in the folder it is joined to.
bool StaysInFolder(const std::string& name) {
  const fs::path folder = "/downloads";
  return (folder / name).lexically_normal().parent_path() == folder;
}

// A list read gives links whose file names, when the checks take them,
// cannot leave the download folder; its version compares without failing.
std::string RunUpdateList(std::span<const uint8_t> bytes) {
  const TUpdateListRead read = ReadUpdateList(AsText(bytes), "https://h/u/");
  if (read.State != TUpdateListState::Read) {
    return read.Entries.empty() ? std::string() : "a refused list kept entries";
  }
  AcceptFuzzInput();
  CompareVersionStrings(read.OfferedVersion, "1.9.9");
  if (IsBareFileName(read.InstallerName) && !StaysInFolder(read.InstallerName)) {
    return "an installer name taken leaves the folder";
  }
  for (const rInternetLibFile& entry : read.Entries) {
    if (!entry.UpdateLink.starts_with("https://h/u/")) return "a link does not start with the base address";
    const std::string name = ExtractFileNameURL(entry.UpdateLink);
    if (IsLibraryFileName(name) && !StaysInFolder(name)) return "a model file name taken leaves the folder";
  }
  return {};
}

std::vector<uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

std::vector<std::vector<uint8_t>> Seeds(std::initializer_list<std::string_view> texts) {
  std::vector<std::vector<uint8_t>> seeds;
  for (const std::string_view text : texts) seeds.push_back(Bytes(text));
  return seeds;
}

std::vector<std::vector<uint8_t>> SettingsFileSeeds() {
  TMemIniFile firstRun;
  TFirstRunValues values;
  values.projectFolder = "/home/user/Documents/Lumira3D Projects";
  values.language = "en";
  WriteDefaultSettings(firstRun, values);  // no file: only the text is kept
  return {Bytes(firstRun.Text()),
          Bytes("[MainForm]\r\nWidth = 2147483647\r\nHeight=-5\r\nWindowState=2\r\n\r\n"
                "[Options]\r\nMicSize=0,75\r\nPhaseLowThreshold=$FF\r\nBackSceneColor=-15329255\r\n")};
}

}  // namespace

std::string RunSettingsTarget(FuzzTarget target, std::span<const uint8_t> bytes) {
  switch (target) {
    case FuzzTarget::Settings: return RunSettings(bytes);
    case FuzzTarget::AppIdentity: return RunAppIdentity(bytes);
    case FuzzTarget::UpdateList: return RunUpdateList(bytes);
    default: return RunNumber(bytes);
  }
}

std::vector<std::vector<uint8_t>> SettingsSeeds(FuzzTarget target) {
  switch (target) {
    case FuzzTarget::Settings: return SettingsFileSeeds();
    case FuzzTarget::AppIdentity:
      return Seeds({"[AppInfo]\nSOFTWARE_NAME=Lumira3D\nBRAND=THVtaXJhIEF1ZGlvIExhYg==\n"
                    "APP_CAPTION=Lumira 3D\nNEW_PROJECT_NAME=NewProject\nAPP_FOLDER=\\Lumira3D\n"
                    "APPPRJ_FOLDER=\\Lumira3D Projects\nPROJECTFILE_EXT=.L3DPrj\n",
                    "[appinfo]\napp_folder=..\\..\\x/./y\\\napprj_folder=/abs/../Documents\n"});
    case FuzzTarget::UpdateList:
      return Seeds({"2.0.0\r\nSetup.exe\r\n;models\r\nLD-P12\r\n3\r\nm/LD-P12.cabinet\r\n1.4.0\r\n",
                    "1.8\nSetup\n\nA\n255\n..\\x.png\n1\nB\n0\nc:/y.rigging\n2\n"});
    default: return Seeds({"12.5", " -0,25 ", "+3", "1e300", "$FF161819", "0x10", "-2147483648"});
  }
}

}  // namespace lumira::test
