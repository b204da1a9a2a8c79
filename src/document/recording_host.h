/*
 * Test doubles for the host interfaces: setters only store their values in public fields, and
 * calls with no result bump public counters or append to a list, so a test can act on an editor
 * and then read what reached the host. Every getter returns its matching field, which the test may
 * set beforehand, such as the modal flag or the position and rotation steps.
 */
#pragma once
// Headless host window for tests of editors and dialogs: settable steps
// and folder, default identity, folders and settings (closed), a status
// label and progress bar that keep what they are given, and a record of
// the calls made.

#include <string>
#include <vector>

#include "document/host_services.h"
#include "engine/progress_reporting.h"
#include "identity/app_folders.h"
#include "identity/app_identity.h"
#include "settings/settings_store.h"

namespace lumira {

class TRecordingStatusLabel final : public IStatusLabel {
public:
  void SetText(const std::string& value) override { text = value; }
  std::string text;
};

class TRecordingProgressBar final : public IProgressBar {
public:
  int Max() const override { return max; }
  void SetMax(int value) override { max = value; }
  int Value() const override { return value; }
  void SetValue(int v) override { value = v; }
  void SetStyleName(const std::string& v) override { styleName = v; }
  // A fresh bar reports a maximum of 100 and a value of 0 until the code under test sets them.
  int max = 100;
  int value = 0;
  std::string styleName;
};

class TRecordingHost final : public IHostServices {
public:
  const TAppIdentity& Identity() const override { return identity; }
  const TAppFolders& Folders() const override { return folders; }
  TSettingsStore& Settings() override { return settings; }
  std::string ActualFolder() const override { return actualFolder; }
  void SetActualFolder(std::string folder) override { actualFolder = std::move(folder); }
  bool IsModalWindowActive() const override { return modalWindowActive; }
  // Each call appends, so repeated and ordered tab switches can be checked.
  void ShowMainTab(TMainTab tab) override { tabsShown.push_back(tab); }
  void DrawCaption() override { ++captionDraws; }
  IStatusLabel& StatusLabel() override { return statusLabel; }
  IProgressBar& ProgressBar() override { return progressBar; }
  float GlobalPosSteps() const override { return posSteps; }
  float GlobalRotSteps() const override { return rotSteps; }
  void RenderButtonNeedsCalc() override { ++renderCalls; }
  void ShowMemoryInfo() override { ++memoryInfoCalls; }
  void UpdateRenderControls() override { ++renderControlsUpdates; }

  TAppIdentity identity;
  TAppFolders folders;
  TSettingsStore settings;
  std::string actualFolder;
  bool modalWindowActive = false;
  // Position and rotation steps start at 1 and 10; a test sets these fields to change the step
  // sizes editors read.
  float posSteps = 1.0f;
  float rotSteps = 10.0f;
  TRecordingStatusLabel statusLabel;
  TRecordingProgressBar progressBar;
  std::vector<TMainTab> tabsShown;
  int captionDraws = 0;
  int renderCalls = 0;
  int memoryInfoCalls = 0;
  int renderControlsUpdates = 0;
};

}  // namespace lumira
