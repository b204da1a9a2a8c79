#pragma once
// TMainMeasureTools: the rubber band of the flat views and the ruler in the
// main window. It owns both tools, the ruler's bar, the transparent overlay
// in front of the scene that draws the band and the ruler's marks, and the
// read-out labels painted over the viewport; it is what the tools and the
// viewport's mouse handlers ask of the window, and keeps the left button's
// tool in step.

#include <memory>

#include "document/project_document.h"
#include "mainwindow/window/viewport_input.h"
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

struct TMainMeasureParts {
  TViewport3D& Viewport;
  TViewportInput& Input;
  TViewController& Views;
  TProjectDocument& Document;
  TSelection& Selection;
};

class TMainMeasureTools final : private IRulerHost, private IAreaSelectionHost, public IAreaRulerTools {
public:
  explicit TMainMeasureTools(TMainMeasureParts parts);
  ~TMainMeasureTools() override;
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

  // --- IAreaRulerTools: the viewport's and the scene objects' handlers
  // Starts a band at the last press point (the window's TheMouseDown).
  bool IfSelectingArea(TShiftState shift) override;
  void SelectAreaOnMouseMove(TShiftState shift, float x, float y) override;
  void RulerMouseUp() override { ruler_->RulerMouseUp(); }
  void EndSelectingArea() override;
  bool RulerOnMouseDown(TControl3D& sender, TShiftState shift, float x, float y, const TVector3D& rayPos,
                        const TVector3D& rayDir);
  void RulerOnMouseMove(TControl3D& sender, float x, float y, const TVector3D& rayPos, const TVector3D& rayDir);

private:
  // --- IRulerHost, IAreaSelectionHost
  void EndInsertion() override;
  void SetObjectsAutoCapture(bool value) override;
  void ScrollToCabinetRow(TCabinet& cabinet) override;
  void Repaint() override;

  bool RulerMode() const;

  TMainMeasureParts parts_;
  TAreaSelection area_;
  TCube* rulerCube_ = nullptr;     // in the scene tree
  TDummy* layoutDraw3D_ = nullptr;  // in the scene tree
  std::unique_ptr<TRulerTool> ruler_;
  QWidget* readout_ = nullptr;  // a child of the viewport
};

}  // namespace lumira
