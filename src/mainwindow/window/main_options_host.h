#pragma once
// The main window's side of the Preferences window: the results' controls
// it mirrors (colour map, colour steps, maximum level, range, auto-scale),
// the view (grid opacity, scene colour with the colour
// picker, venue size, repaint) and the responses' overlays.

#include "preferences/options_host.h"

namespace lumira {

class TAcousticProject;
class TFloatingWindows;
class TResponseView;
class TResultsView;
class TVenueGrid;
class TViewController;
class TViewport3D;

struct TMainOptionsParts {
  TAcousticProject& Project;
  TResultsView& Results;
  TViewport3D& Viewport;
  TVenueGrid& Grid;
  TViewController& Views;
  TFloatingWindows& Floating;
};

class TMainOptionsHost final : public IMappingMirror, public IViewMirror, public IResponseMirror {
public:
  explicit TMainOptionsHost(TMainOptionsParts parts) : parts_(parts) {}

  // --- IMappingMirror ---------------------------------------------------------
  int CheckedColorMapItem() const override;
  void ColorMapItemClick(int tag) override;
  int ColorStepsIndex() const override;
  void SetColorStepsIndex(int index) override;
  double MaxLevel() const override;
  void MaxLevelChange(double minimum, double value) override;
  void ShowMaxLevel(double value) override;
  double LevelRange() const override;
  void SetLevelRange(double value) override;
  void SetAutoScale(bool on) override;

  // --- IViewMirror ------------------------------------------------------------------
  void DrawGrid(double opacity) override;
  void RepaintViewport() override;
  TAlphaColor SceneColor() const override;
  void SetSceneColor(TAlphaColor color) override;
  std::optional<TAlphaColor> PickColor(TAlphaColor start) override;
  void RecalculateVenue(TVenueDimension axis, int metres) override;

  // --- IResponseMirror ---------------------------------------------------------------
  void RedrawOverlays() override;
  // The response display that draws the overlays (made after this host).
  void SetResponses(TResponseView& responses) { responses_ = &responses; }

private:
  TMainOptionsParts parts_;
  TResponseView* responses_ = nullptr;
};

}  // namespace lumira
