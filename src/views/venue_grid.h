#pragma once
// TVenueGrid: what the viewport shows around the venue: the floor grid
// Grid3DHoriz and the wall grid Grid3DVert of the side and front views,
// the three coloured axis lines with their letters X, Y and Z, and the
// numbers along the venue's length, width and height (children of the
// dummies TextsLengthDummy, TextsWidthDummy, TextsHeightDummy), laid out
// per view, scaled with the zoom and thinned when far out. It also keeps
// the display switches that act on them.
// The nodes live under the parent given to the constructor, which owns
// them.

#include <vector>

#include "scene/grid3d.h"
#include "scene/text3d.h"
#include "views/axis_lines.h"
#include "views/axis_texts.h"
#include "views/display_options.h"
#include "views/view_setup.h"
#include "views/zoom_rules.h"
#include "platform/scene3d/dummy.h"

namespace lumira {

class TVenueGrid {
public:
  static constexpr TAlphaColor kGridLineColor = 0xBB737383u;
  static constexpr float kGridMarks = 5.0f;
  // A grid "hidden" by the switch stays faintly there, so that it still
  // takes part in ray casts.
  static constexpr float kHiddenGridOpacity = 0.01f;

  TVenueGrid(TControl3D& parent, const TVenueSize& venue, const TDisplayOptions& options = {});
  TVenueGrid(const TVenueGrid&) = delete;
  TVenueGrid& operator=(const TVenueGrid&) = delete;

  TGrid3D& Grid3DHoriz() const { return *horiz_; }
  TGrid3D& Grid3DVert() const { return *vert_; }
  TAxisLines& AxisLines() const { return *axisLines_; }
  TText3D& XText() const { return *xText_; }
  TText3D& YText() const { return *yText_; }
  TText3D& ZText() const { return *zText_; }
  TDummy& AxisDummy(TVenueAxis axis) const { return *Axis(axis).Dummy; }
  // TextVenueLengths, TextVenueWidths, TextVenueHeights.
  const std::vector<TText3D*>& AxisTexts(TVenueAxis axis) const { return Axis(axis).Texts; }

  // --- display switches -----------------------------------------------------
  const TDisplayOptions& Options() const { return options_; }
  // "Show Grid Venue" and the Preferences opacity: both run ShowFloorItemClick.
  void SetShowFloor(bool value);
  void SetGridOpacity(float value);
  // "Show Axis Numbers": runs ShowAxisNumbersItemClick for the view shown.
  void SetShowAxisNumbers(bool value, TViewType view);
  // Kept for the zone builders (ApplyZoneEdges) and the throw lines, which
  // read them while drawing.
  void SetShowZoneEdges(bool value) { options_.ShowZoneEdges = value; }
  void SetShowThrowLines(bool value) { options_.ShowThrowLines = value; }
  // Both grids at the opacity of the switch.
  void ShowFloorItemClick();
  void ShowAxisNumbersItemClick(TViewType view);

  // --- grid and numbers -----------------------------------------------------
  double GridSpaceingMeters() const { return gridSpaceingMeters_; }
  double TxtGridSpaceMeters() const { return txtGridSpaceMeters_; }
  // When the value changes: stores it and thins the numbers again.
  void SetTxtGridSpaceMeters(double value);
  // Opacity and spacing of the grids, places and labels of the numbers.
  void DrawGrid(TViewType view, double zoomOut);
  void UpdateGridFrequency(double zoomOut);
  // Every spacing-th number of each axis shown (when numbers are shown).
  void UpdateAxisNumberTexts();
  void ScaleAxisTexts(double zoomOut);
  // After a venue size change: thinning, scale and the per-view turns.
  void RefreshAxisTexts(TViewType view, double zoomOut);
  // The grids and the axis lines a view shows.
  void ShowGridsFor(const TViewSetup& setup);

  // --- venue size -----------------------------------------------------------
  const TVenueSize& Venue() const { return venue_; }
  // New numbers for the axis and the grids resized; the numbers scaled to
  // the zoom.
  void SetVenueLength(int value, double zoomOut);
  void SetVenueHeight(int value, double zoomOut);
  void SetVenueWidth(int value, double zoomOut);

private:
  struct TAxisTexts {
    TDummy* Dummy = nullptr;
    std::vector<TText3D*> Texts;
  };
  const TAxisTexts& Axis(TVenueAxis axis) const { return axes_[static_cast<int>(axis)]; }
  TAxisTexts& Axis(TVenueAxis axis) { return axes_[static_cast<int>(axis)]; }

  TGrid3D* MakeGrid(TControl3D& parent);
  void MakeAxisLetters(TControl3D& parent);
  void CreateAxisTexts(TVenueAxis axis, int venueSize);
  void UpdateAxisNumberTexts(TVenueAxis axis);
  void ScaleAxisTexts(TVenueAxis axis, double zoomOut);
  void PlaceAxisTexts(TVenueAxis axis, double zoomOut);
  void ResizeGrids();
  // One venue size (`size`, the axis' member of venue_) set and its numbers
  // made again.
  void SetVenueSize(TVenueAxis axis, int& size, int value, double zoomOut);
  void TurnEntries(TVenueAxis axis, const TPoint3D& angles);

  TVenueSize venue_;
  TDisplayOptions options_;
  double gridSpaceingMeters_ = 5.0;
  double txtGridSpaceMeters_ = kCreateTextGridSpaceMeters;

  TGrid3D* horiz_ = nullptr;
  TGrid3D* vert_ = nullptr;
  TAxisLines* axisLines_ = nullptr;
  TText3D* xText_ = nullptr;
  TText3D* yText_ = nullptr;
  TText3D* zText_ = nullptr;
  TAxisTexts axes_[3];
};

}  // namespace lumira
