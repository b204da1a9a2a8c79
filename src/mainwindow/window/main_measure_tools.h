#pragma once
// TMainMeasureTools: the rubber band of the flat views and the ruler in the
// main window. It owns both tools, the ruler's bar, the transparent overlay
// in front of the scene that draws the band and the ruler's marks, and the
// read-out labels painted over the viewport; it binds the tools to the
// viewport's mouse handlers and keeps the left button's tool in step.

#include <memory>

#include "document/project_document.h"
#include "viewport_tools/area_selection.h"
#include "viewport_tools/ruler_tool.h"

class QWidget;

namespace lumira {

class TAcousticProject;
class TCube;
class TDummy;
class TSelection;
class TViewController;
class TViewport3D;
class TViewportInput;

struct TMainMeasureParts {
  TViewport3D& Viewport;
  TViewportInput& Input;
  TViewController& Views;
  TProjectDocument& Document;
  TSelection& Selection;
};

class TMainMeasureTools {
public:
  explicit TMainMeasureTools(TMainMeasureParts parts);
  ~TMainMeasureTools();
  TMainMeasureTools(const TMainMeasureTools&) = delete;
  TMainMeasureTools& operator=(const TMainMeasureTools&) = delete;

  TAreaSelection& Area() { return area_; }
  TRulerTool& Ruler() { return *ruler_; }
  TCube& RulerCube() { return *rulerCube_; }

  // The ruler button.
  void RulerBClick();
  // The left button's tool changed: the bar stays only in ruler mode.
  void ModeShown();
  // The zoom or the venue changed.
  void UpdateRulerWidth();
  // A pan bar moved the camera: the read-out goes until the next move.
  void HideReadout();

  // The scene objects' handlers call these (through their hooks).
  // Starts a band at the last press point (the window's TheMouseDown).
  bool IfSelectingArea(TShiftState shift);
  void SelectAreaOnMouseMove(TShiftState shift, float x, float y);
  bool RulerOnMouseDown(TControl3D& sender, TShiftState shift, float x, float y, const TVector3D& rayPos,
                        const TVector3D& rayDir);
  void RulerOnMouseMove(TControl3D& sender, float x, float y, const TVector3D& rayPos, const TVector3D& rayDir);

private:
  bool RulerMode() const;
  void EndSelectingArea();
  void Repaint();

  TMainMeasureParts parts_;
  TAreaSelection area_;
  TCube* rulerCube_ = nullptr;     // in the scene tree
  TDummy* layoutDraw3D_ = nullptr;  // in the scene tree
  std::unique_ptr<TRulerTool> ruler_;
  QWidget* readout_ = nullptr;  // a child of the viewport
};

}  // namespace lumira
