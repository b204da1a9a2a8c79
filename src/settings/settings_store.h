#pragma once
// The main window's settings file object and the seams through which the
// window hands its state over: the first-run values, the application of
// the settings read at the first activation, and the values written back
// when it closes. Single-key writes made as the user changes a setting go
// through the Write... methods, which do nothing while no file is open.

#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "settings/ini_file.h"
#include "settings/pref_settings.h"

namespace lumira {

// Implemented by the main window.
class ISettingsHost {
public:
  virtual ~ISettingsHost() = default;
  // State that the first-run file records (window state, project folder,
  // language, memory share, designed control values).
  virtual TFirstRunValues FirstRunValues() const = 0;
  // Sets the controls and runs their handlers in the order of the file's
  // keys; called while change handlers are still disabled.
  virtual void ApplySettings(const TPrefSettings& settings) = 0;
  // The state to write back when the window closes.
  virtual TCloseSettings CollectCloseSettings() const = 0;
};

// Who writes the automatic saves: the caller at once, or the settings
// object's own thread (the interface thread must not wait on the disk).
enum class TSettingsSaving { OnCaller, InBackground };

class TSettingsStore {
public:
  TSettingsStore() = default;
  TSettingsStore(const TSettingsStore&) = delete;
  TSettingsStore& operator=(const TSettingsStore&) = delete;

  // Creates the file object on `path` with automatic saving; an existing
  // file is loaded as it is now and applied only at the first activation.
  void Open(std::filesystem::path path, TSettingsSaving saving = TSettingsSaving::OnCaller,
            TIniSaver save = SaveIniText);
  bool IsOpen() const { return ini_ != nullptr; }
  // nullptr while closed.
  TMemIniFile* Ini() { return ini_.get(); }
  const TMemIniFile* Ini() const { return ini_.get(); }

  // The first activation: writes the first-run file when none exists on
  // disk, then reads every key and hands the values to the host. Does
  // nothing while closed. `osLanguage` is the read default of Language.
  void FirstActivation(ISettingsHost& host, std::string_view projectFolder,
                       std::string_view osLanguage);

  // Closing: writes the host's values back and frees the file object,
  // once they are on disk.
  void Close(const ISettingsHost& host);
  // Waits until every change is on disk (before the file is read or
  // copied from disk); the last save's status, Ok while closed.
  FileStatus Flush();

  // Single keys written as the user changes a setting.
  void WriteWindowSize(int32_t width, int32_t height);
  void WriteTabIndex(int32_t index);
  void WriteLanguage(std::string_view code);
  void WriteMRU(std::span<const std::string> paths);  // first ten; the rest empty
  void WriteViewTools(bool visible);
  void WriteViewSPLBar(bool visible);
  void WriteViewConfig(bool visible);
  void WriteRenderQuality(int32_t item);
  void WriteContinuousRender(bool on);
  void WriteDefaultFreqBands(int32_t item);
  void WriteMappingColors(int32_t item);
  void WriteColorSteps(int32_t item);
  void WriteGlobalMoveInc(int32_t item);
  void WriteGlobalRotInc(int32_t item);
  void WriteOpacityGrid(double opacity);
  void WriteBackSceneColor(uint32_t argb);
  void WriteMaxMemPercent(double fraction);
  void WriteSPLSummationType(int32_t type);
  void WriteMagResoPoints(int32_t item);

private:
  std::unique_ptr<TMemIniFile> ini_;
};

}  // namespace lumira
