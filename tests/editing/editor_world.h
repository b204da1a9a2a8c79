/*
 * Supplies host services that keep what they are given in public fields and count the calls made
 * on them, plus a world that adds such a host to the document fixture. Context builds an editor
 * context from the fixture's project, space and document and this host. Tests set posSteps and
 * rotSteps before acting, then read renderCalls, captions and the other counters to see what the
 * editors asked for.
 */
#pragma once
// A project, its document and a host window made of fakes: the editor
// context an editor frame or presenter is built from in tests. The host
// records what the editors ask of it.

#include <string>

#include "document/document_fixture.h"
#include "document/editor_context.h"
#include "document/host_services.h"
#include "engine/main_window_services.h"
#include "mainwindow/identity/app_folders.h"
#include "mainwindow/identity/app_identity.h"
#include "mainwindow/settings/settings_store.h"

namespace lumira {

// Keeps the maximum, position and style it is given; the maximum starts at 100.
class TFakeProgressBar final : public IProgressBar {
public:
  int Max() const override { return max; }
  void SetMax(int value) override { max = value; }
  int Value() const override { return value; }
  void SetValue(int v) override { value = v; }
  void SetStyleName(const std::string& v) override { style = v; }
  int max = 100;
  int value = 0;
  std::string style;
};

class TFakeStatusLabel final : public IStatusLabel {
public:
  void SetText(const std::string& value) override { text = value; }
  std::string text;
};

// No modal window is ever reported as active. ShowMainTab keeps only the last tab shown, and each
// notification bumps its own counter.
class TFakeHostServices final : public IHostServices {
public:
  const TAppIdentity& Identity() const override { return identity; }
  const TAppFolders& Folders() const override { return folders; }
  TSettingsStore& Settings() override { return settings; }
  std::string ActualFolder() const override { return actualFolder; }
  void SetActualFolder(std::string folder) override { actualFolder = std::move(folder); }
  bool IsModalWindowActive() const override { return false; }
  void ShowMainTab(TMainTab tab) override { shownTab = tab; }
  void DrawCaption() override { ++captions; }
  IStatusLabel& StatusLabel() override { return statusLabel; }
  IProgressBar& ProgressBar() override { return progressBar; }
  float GlobalPosSteps() const override { return posSteps; }
  float GlobalRotSteps() const override { return rotSteps; }
  void RenderButtonNeedsCalc() override { ++renderCalls; }
  void ShowMemoryInfo() override { ++memoryInfos; }

  TAppIdentity identity;
  TAppFolders folders;
  TSettingsStore settings;
  std::string actualFolder;
  TMainTab shownTab = TMainTab::VenueAndZones;
  int captions = 0;
  TFakeStatusLabel statusLabel;
  TFakeProgressBar progressBar;
  // Default steps, which tests overwrite to choose the Up and Down increments.
  float posSteps = 0.1f;
  float rotSteps = 1.0f;
  int renderCalls = 0;
  int memoryInfos = 0;
};

struct TEditorWorld : TDocumentWorld {
  // Dereferences the fixture's project, so a project must exist when this is called. The context
  // is made anew on every call.
  TEditorContext Context() { return {*project, space, document, host}; }
  TFakeHostServices host;
};

}  // namespace lumira
