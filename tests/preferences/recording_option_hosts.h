/*
 * Stands in for the main window behind the four option interfaces the Preferences window uses.
 * Getters answer from public fields a test sets beforehand, setters write into those same fields,
 * and commands count or append their calls. A test can therefore drive the window and then read
 * back the fields. Hosts hands this one object out as all four hosts.
 */
#pragma once
// The main window's side of the Preferences window for tests: values the
// window mirrors, and a record of what it asks.

#include <optional>
#include <utility>
#include <vector>

#include "preferences/options_host.h"

namespace lumira {

// Records what the window asks of the main window.
class TRecordingHosts final : public IMappingMirror, public IViewMirror, public IResponseMirror, public ILibraryCommands {
public:
  int CheckedColorMapItem() const override { return colorMap; }
  void ColorMapItemClick(int tag) override { colorMapClicks.push_back(tag); }
  int ColorStepsIndex() const override { return steps; }
  void SetColorStepsIndex(int index) override { steps = index; }
  double MaxLevel() const override { return maxLevel; }
  // Keeps the minimum apart from the level, so a test can check both arguments of one change.
  void MaxLevelChange(double minimum, double value) override {
    maxMinimum = minimum;
    maxLevel = value;
  }
  // Writes the same field as MaxLevelChange but leaves maxMinimum as it was.
  void ShowMaxLevel(double value) override { maxLevel = value; }
  double LevelRange() const override { return range; }
  void SetLevelRange(double value) override { range = value; }
  void SetAutoScale(bool on) override { autoScale = on; }

  void DrawGrid(double opacity) override { gridOpacity = opacity; }
  void RepaintViewport() override { ++repaints; }
  TAlphaColor SceneColor() const override { return sceneColor; }
  void SetSceneColor(TAlphaColor color) override { sceneColor = color; }
  // The colour passed in is ignored: the answer is whatever a test put in picked, and it is empty
  // by default.
  std::optional<TAlphaColor> PickColor(TAlphaColor) override { return picked; }
  void RecalculateVenue(TVenueDimension axis, int metres) override { venue.emplace_back(axis, metres); }

  void RedrawOverlays() override { ++overlayRedraws; }

  bool UpdateCheckAvailable() const override { return available; }
  bool UpdatesBusy() const override { return busy; }
  void CheckForUpdates() override { ++checks; }
  void RescanLibrary() override { ++rescans; }

  TOptionsHosts Hosts() { return {*this, *this, *this, *this}; }

  int colorMap = 2, steps = 1;
  std::vector<int> colorMapClicks;
  double maxLevel = 110, maxMinimum = 0, range = 24;
  bool autoScale = false;
  // Stays -1 until DrawGrid is called, so a test can tell a call with opacity 0 from no call at
  // all.
  double gridOpacity = -1;
  int repaints = 0;
  TAlphaColor sceneColor = 0xFF161819u;
  std::optional<TAlphaColor> picked;
  std::vector<std::pair<TVenueDimension, int>> venue;
  int overlayRedraws = 0;
  bool available = true, busy = false;
  int checks = 0, rescans = 0;
};

}  // namespace lumira
