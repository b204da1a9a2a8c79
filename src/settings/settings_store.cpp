/*
 * Owns the main window's settings file object and routes the window's settings traffic into it.
 * Open creates the auto-saving object, optionally with a background saver. FirstActivation writes
 * first-run defaults when no file exists and then hands the values read to the host. Close writes
 * the host's closing values and then destroys the object. Each other write is a single key or a
 * small batch that does nothing while no object exists, and Flush then reports Ok.
 */
#include "settings/settings_store.h"

#include <system_error>

namespace lumira {

using namespace pref;

void TSettingsStore::Open(std::filesystem::path path, TSettingsSaving saving, TIniSaver save) {
  ini_ = std::make_unique<TMemIniFile>(std::move(path), /*autoSave=*/true);
  // Without InBackground, `save` goes unused and the automatic saves run on the caller.
  if (saving == TSettingsSaving::InBackground) ini_->SaveInBackground(std::move(save));
}

FileStatus TSettingsStore::Flush() { return ini_ ? ini_->Flush() : FileStatus::Ok(); }

void TSettingsStore::FirstActivation(ISettingsHost& host, std::string_view projectFolder,
                                     std::string_view osLanguage) {
  if (!ini_) return;
  // Whether a file exists on disk: writes made since opening count, their
  // save maybe still under way (the interface thread waits for no save).
  std::error_code error;
  // The error_code overload of exists does not throw; when the check fails it returns false, and
  // the first-run defaults are written.
  if (!ini_->ChangedSinceLoad() && !std::filesystem::exists(ini_->FileName(), error)) {
    // The returned status is not used here; the read below takes its values from the in-memory
    // object either way.
    WriteDefaultSettings(*ini_, host.FirstRunValues());
  }
  // Reading after the defaults are written makes a first run apply the values just written, not
  // the read fallbacks.
  host.ApplySettings(ReadPrefSettings(*ini_, projectFolder, osLanguage));
}

void TSettingsStore::Close(const ISettingsHost& host) {
  if (!ini_) return;
  WriteCloseSettings(*ini_, host.CollectCloseSettings());
  ini_.reset();  // flushes and joins the writer
}

void TSettingsStore::WriteWindowSize(int32_t width, int32_t height) {
  if (!ini_) return;
  // Width and height are written in one batch so that both keys change together.
  TIniUpdateBatch batch(*ini_);
  ini_->WriteInteger(kMainForm, kWidth, width);
  ini_->WriteInteger(kMainForm, kHeight, height);
}

void TSettingsStore::WriteTabIndex(int32_t index) {
  if (ini_) ini_->WriteInteger(kMainForm, kTabIndex, index);
}

void TSettingsStore::WriteLanguage(std::string_view code) {
  if (ini_) ini_->WriteString(kMainForm, kLanguage, code);
}

void TSettingsStore::WriteMRU(std::span<const std::string> paths) {
  if (!ini_) return;
  TIniUpdateBatch batch(*ini_);
  for (int i = 0; i < kMRUCount; ++i) {
    const auto index = static_cast<size_t>(i);
    // Slots beyond the span are written empty and paths past the tenth are ignored: three paths
    // fill MRUPath1..3 and blank MRUPath4..10.
    ini_->WriteString(kMainForm, MRUKey(i + 1), index < paths.size() ? paths[index] : "");
  }
}

void TSettingsStore::WriteViewTools(bool visible) {
  if (ini_) ini_->WriteBool(kPanels, kViewTools, visible);
}

void TSettingsStore::WriteViewSPLBar(bool visible) {
  if (ini_) ini_->WriteBool(kPanels, kViewSPLBar, visible);
}

void TSettingsStore::WriteViewConfig(bool visible) {
  if (ini_) ini_->WriteBool(kPanels, kViewConfig, visible);
}

void TSettingsStore::WriteRenderQuality(int32_t item) {
  if (ini_) ini_->WriteInteger(kOptions, kRenderQuality, item);
}

void TSettingsStore::WriteContinuousRender(bool on) {
  if (ini_) ini_->WriteBool(kOptions, kContinuousRender, on);
}

void TSettingsStore::WriteDefaultFreqBands(int32_t item) {
  if (ini_) ini_->WriteInteger(kOptions, kDefaultFreqBands, item);
}

void TSettingsStore::WriteMappingColors(int32_t item) {
  if (ini_) ini_->WriteInteger(kOptions, kMappingColors, item);
}

void TSettingsStore::WriteColorSteps(int32_t item) {
  if (ini_) ini_->WriteInteger(kOptions, kColorSteps, item);
}

void TSettingsStore::WriteGlobalMoveInc(int32_t item) {
  if (ini_) ini_->WriteInteger(kOptions, kGlobalMoveInc, item);
}

void TSettingsStore::WriteGlobalRotInc(int32_t item) {
  if (ini_) ini_->WriteInteger(kOptions, kGlobalRotInc, item);
}

void TSettingsStore::WriteOpacityGrid(double opacity) {
  if (ini_) ini_->WriteFloat(kOptions, kOpacityGrid, opacity);
}

void TSettingsStore::WriteBackSceneColor(uint32_t argb) {
  // Stored through ColorToIni so that ReadPrefSettings' ColorFromIni gives back the same ARGB
  // value.
  if (ini_) ini_->WriteInteger(kOptions, kBackSceneColor, ColorToIni(argb));
}

void TSettingsStore::WriteMaxMemPercent(double fraction) {
  if (ini_) ini_->WriteFloat(kOptions, kMaxMemPercent, fraction);
}

void TSettingsStore::WriteSPLSummationType(int32_t type) {
  if (ini_) ini_->WriteInteger(kOptions, kSPLSummationType, type);
}

void TSettingsStore::WriteMagResoPoints(int32_t item) {
  if (ini_) ini_->WriteInteger(kOptions, kMagResoPoints, item);
}

}  // namespace lumira
